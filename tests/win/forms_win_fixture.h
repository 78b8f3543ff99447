// What the tests of the Win32 form library share: a form of 320 × 240
// pixels on a dark ground with a renderer for it, a canvas to draw it into,
// and the colours of the test pictures.
//
// With FORMS_WIN_SNAPSHOTS set to a folder, every bitmap a test draws is also
// saved there as NAME.bmp, to look at.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"
#include "forms/win/picture_store.h"
#include "forms/win/units.h"
#include "tests/win/test_canvas.h"

namespace testing_win {

using forms::Colour;
using forms::Control;
using forms::ControlKind;
using forms::Form;
using forms::rgb;
using namespace forms::win;

inline constexpr TwipsPerPixel kScale{15, 15};
inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

inline constexpr Colour kGround = rgb(10, 20, 30);
inline constexpr Colour kPanel = rgb(200, 180, 60);
inline constexpr Colour kPage = rgb(232, 242, 247);
inline constexpr Colour kRed = rgb(255, 0, 0);
inline constexpr Colour kWhite = rgb(255, 255, 255);
inline constexpr Colour kSolid = rgb(0x20, 0x80, 0xC0);     // test_solid and test_half
inline constexpr Colour kPatternA = rgb(0xC0, 0x00, 0x40);  // test_pattern, top-left 4 × 3
inline constexpr Colour kPatternB = rgb(0x00, 0xC0, 0x40);  // test_pattern, the rest of 8 × 6

inline forms::Rect pixels(int left, int top, int width, int height) {
  return {left * 15, top * 15, width * 15, height * 15};
}

// The shared test canvas; with FORMS_WIN_SNAPSHOTS set, saveIfAsked keeps a
// copy of what a test drew.
class Canvas : public testing_win::TestCanvas {
 public:
  using TestCanvas::TestCanvas;
  void saveIfAsked(const std::string& name) const {
    const char* dir = std::getenv("FORMS_WIN_SNAPSHOTS");
    if (dir && *dir) saveBmp(std::string(dir) + "\\" + name + ".bmp");
  }
};

inline bool reddish(Colour c) {
  return forms::redOf(c) > 150 && forms::greenOf(c) < 90 && forms::blueOf(c) < 90;
}

// A form of 320 × 240 pixels on a dark ground, and a renderer for it.
class FormsWin : public ::testing::Test {
 protected:
  FormsWin() : form("window") {
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    form.root().backColour = kGround;
  }

  Control& add(Control& parent, ControlKind kind, const std::string& name, forms::Rect rect) {
    return form.add(parent, kind, name, rect);
  }
  Control& add(ControlKind kind, const std::string& name, forms::Rect rect) {
    return add(form.root(), kind, name, rect);
  }

  FormRenderer& renderer() {
    if (!renderer_) renderer_ = std::make_unique<FormRenderer>(form, pictures(), kScale);
    return *renderer_;
  }

  // The whole form drawn into a new canvas.
  std::unique_ptr<Canvas> render(const std::string& snapshot) {
    auto canvas = std::make_unique<Canvas>(kWidth, kHeight);
    EXPECT_TRUE(canvas->ok());
    renderer().draw(canvas->dc(), canvas->whole());
    canvas->saveIfAsked(snapshot);
    return canvas;
  }

  static PictureStore& pictures() {
    static PictureStore store;
    return store;
  }

  Form form;

 private:
  std::unique_ptr<FormRenderer> renderer_;
};

}  // namespace testing_win
