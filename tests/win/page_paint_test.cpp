// A page turned in the reader's window is painted partly straight onto the
// window (the page's new text, with its ground), partly through the double
// buffer (the controls on the page that change), and the controls that stay
// keep their pixels; a page recoloured goes through the buffer. Whatever the page's ground showed
// before, what the window shows after the paint must be the page as the renderer draws it whole: a
// piece of ground left out, a line cut short by the next one, a control painted over with the page
// or kept when it changed would each differ.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"
#include "forms/win/new_text_painter.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/units.h"
#include "reader/core/reader_model.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/resource_content.h"
#include "tests/win/test_canvas.h"

namespace {

using namespace pelorin;
using testing_win::TestCanvas;

constexpr forms::win::TwipsPerPixel kScale{15, 15};
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

class WholeScreenHost : public ReaderHost {
 public:
  bool confirmExit() override { return true; }
  void requestClose() override {}
  forms::Point windowPosition() override { return {}; }
  forms::Size setWindowBounds(const forms::Rect& outer) override {
    return {outer.width, outer.height};
  }
};

class PagePaint : public ::testing::Test {
 protected:
  PagePaint()
      : content_(GetModuleHandleW(nullptr)),
        model_(host_, content_, classifier_, ScreenMetrics{}),
        pictures_(GetModuleHandleW(nullptr)) {
    forms::Form& form = model_.form();
    form.root().rect = {0, 0, kScreenWidth * 15, kScreenHeight * 15};
    form.setMeasurer(forms::win::makeTextMeasurer(kScale));
    model_.enterChapterScreen();
    model_.selectChapter(2);
    model_.openArticle(1);
  }

  RECT pageArea() const {
    return forms::win::pixelRect(model_.form(), model_.controls().reader.page, kScale);
  }

  // Magenta over the page's ground and text, where a paint must write every
  // pixel; the controls on the page keep what they showed, as on a window.
  void wipePageAroundItsControls(TestCanvas& window) {
    const int saved = SaveDC(window.dc());
    for (const forms::Control* control : model_.controls().reader.page.children) {
      if (!control->visible) continue;
      const RECT r = forms::win::pixelRect(model_.form(), *control, kScale);
      ExcludeClipRect(window.dc(), r.left, r.top, r.right, r.bottom);
    }
    const RECT page = pageArea();
    SetBkColor(window.dc(), RGB(255, 0, 255));
    ExtTextOutW(window.dc(), 0, 0, ETO_OPAQUE, &page, nullptr, 0, nullptr);
    RestoreDC(window.dc(), saved);
  }

  // The screen as a renderer that paints nothing but whole pictures of the
  // form draws it.
  void drawWhole(TestCanvas& canvas) {
    forms::win::FormRenderer whole(model_.form(), pictures_, kScale);
    whole.draw(canvas.dc(), canvas.whole());
    GdiFlush();
  }

  WholeScreenHost host_;
  ResourceContent content_;
  Cp936CharClassifier classifier_;
  ReaderModel model_;
  forms::win::PictureStore pictures_;
};

TEST_F(PagePaint, AChangedPageShowsThePageDrawnWholeWhateverWasThereBefore) {
  forms::win::FormRenderer renderer(model_.form(), pictures_, kScale);
  renderer.setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  TestCanvas window(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(window.ok());
  renderer.refresh();
  renderer.paint(window.dc(), window.whole());
  // Each change is painted on a window showing something else: the page
  // before, or nothing but magenta, so that only pixels the paint writes
  // come out right.
  const struct {
    const char* what;
    std::function<void()> change;
    bool wipe;
    bool straight;  // a new text on the same paper goes straight to the window
  } changes[] = {
      {"to page 2 over page 1", [&] { model_.nextPage(); }, false, true},
      {"to page 3 over magenta", [&] { model_.nextPage(); }, true, true},
      {"back to page 2 over page 3", [&] { model_.previousPage(); }, false, true},
      {"grey paper over pale blue", [&] { model_.changePageColour(0); }, false, false},
      {"page 3 on grey over magenta", [&] { model_.nextPage(); }, true, true},
  };
  for (const auto& change : changes) {
    change.change();
    renderer.refresh();
    if (change.wipe) wipePageAroundItsControls(window);
    const std::uint64_t straightBefore = renderer.straightPaints();
    renderer.paint(window.dc(), pageArea());
    GdiFlush();
    EXPECT_EQ(renderer.straightPaints(), straightBefore + (change.straight ? 1 : 0)) << change.what;
    TestCanvas expected(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(expected.ok());
    drawWhole(expected);
    const RECT page = pageArea();
    int differing = 0;
    for (int y = page.top; y < page.bottom; ++y)
      for (int x = page.left; x < page.right; ++x)
        differing += window.at(x, y) != expected.at(x, y);
    EXPECT_EQ(differing, 0) << change.what;
  }
}

}  // namespace
