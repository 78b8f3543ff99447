// The reader's model in a frameless window that covers a whole screen at a
// given dpi, with the book's texts and pictures from the test program's
// resources: where Windows tests of the reader's drawing start. The model
// stands on the start screen; a test moves it on (enterChapterScreen, ...).
#pragma once

#include <windows.h>

#include <ostream>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/units.h"
#include "reader/core/reader_host.h"
#include "reader/core/reader_model.h"
#include "reader/core/window_layout.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/resource_content.h"
#include "tests/win/test_canvas.h"

namespace testing_win {

// A screen of device pixels, showing each design pixel (15 twips) as `scale`
// device pixels.
struct TestScreen {
  const char* name;
  int width;
  int height;
  double scale;
};

// How a test names the screen it runs on.
inline void PrintTo(const TestScreen& screen, std::ostream* out) {
  *out << screen.name;
}

inline constexpr TestScreen kScreenAt96Dpi{"1024x768_96dpi", 1024, 768, 1.0};
inline constexpr TestScreen kScreenAt192Dpi{"3840x2160_192dpi", 3840, 2160, 2.0};

// A window with no frame: its client area is the outer rectangle the model
// asks for.
class FramelessHost : public pelorin::ReaderHost {
 public:
  bool confirmExit() override { return true; }
  void requestClose() override {}
  forms::Point windowPosition() override { return {}; }
  forms::Size setWindowBounds(const forms::Rect& outer) override {
    return {outer.width, outer.height};
  }
};

class ReaderOnScreen {
 public:
  explicit ReaderOnScreen(const TestScreen& screen)
      : screen_(screen),
        scale_(forms::win::twipsPerPixelFor(screen.scale)),
        content_(GetModuleHandleW(nullptr)),
        model_(host_, content_, classifier_,
               pelorin::designScreen(screen.width, screen.height, screen.height, screen.scale)),
        pictures_(GetModuleHandleW(nullptr)) {
    const forms::Point client = forms::win::toTwips(POINT{screen.width, screen.height}, scale_);
    forms::Form& form = model_.form();
    form.root().rect = {0, 0, client.x, client.y};
    form.setMeasurer(forms::win::makeTextMeasurer(scale_));
  }
  ReaderOnScreen(const ReaderOnScreen&) = delete;
  ReaderOnScreen& operator=(const ReaderOnScreen&) = delete;

  pelorin::ReaderModel& model() { return model_; }
  forms::Form& form() { return model_.form(); }
  forms::win::PictureStore& pictures() { return pictures_; }
  const forms::win::TwipsPerPixel& scale() const { return scale_; }
  const TestScreen& screen() const { return screen_; }
  RECT whole() const { return {0, 0, screen_.width, screen_.height}; }

  // Where a control paints, in client pixels.
  RECT pixelsOf(const forms::Control& control) const {
    return forms::win::pixelRect(model_.form(), control, scale_);
  }

  // The whole client area as a renderer that has painted nothing before
  // draws it: the frame any way of painting must end on.
  void drawWhole(TestCanvas& canvas) {
    forms::win::FormRenderer whole(model_.form(), pictures_, scale_);
    whole.draw(canvas.dc(), canvas.whole());
    GdiFlush();
  }

 private:
  TestScreen screen_;
  forms::win::TwipsPerPixel scale_;
  FramelessHost host_;
  pelorin::ResourceContent content_;
  pelorin::Cp936CharClassifier classifier_;
  pelorin::ReaderModel model_;
  forms::win::PictureStore pictures_;
};

}  // namespace testing_win
