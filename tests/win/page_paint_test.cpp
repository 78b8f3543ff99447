// A page turned or recoloured in the reader's window is painted partly
// straight onto the window (the page's new text, with its ground), partly
// through the double buffer (the controls on the page that change, or that
// show the ground), and the controls that stay keep their pixels. Whatever
// the page's ground showed before, what the window shows after the paint
// must be the page as the renderer draws it whole: a piece of ground left
// out, a line cut short by the next one, a control painted over with the
// page or kept when it changed would each differ.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"
#include "forms/win/new_text_painter.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/units.h"
#include "reader/core/reader_model.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/resource_content.h"
#include "tests/win/reader_on_screen.h"
#include "tests/win/test_canvas.h"

namespace {

using namespace pelorin;
using testing_win::TestCanvas;

// The screen in design pixels (15 twips each), shown at 96, 120 and 192 dpi.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

class PagePaint : public ::testing::TestWithParam<double> {
 protected:
  PagePaint()
      : scale_{GetParam(), GetParam()},
        width_(static_cast<int>(kScreenWidth * 15 / GetParam())),
        height_(static_cast<int>(kScreenHeight * 15 / GetParam())),
        content_(GetModuleHandleW(nullptr)),
        model_(host_, content_, classifier_, ScreenMetrics{}),
        pictures_(GetModuleHandleW(nullptr)) {
    forms::Form& form = model_.form();
    form.root().rect = {0, 0, kScreenWidth * 15, kScreenHeight * 15};
    form.setMeasurer(forms::win::makeTextMeasurer(scale_));
    model_.enterChapterScreen();
    model_.selectChapter(2);
    model_.openArticle(1);
  }

  RECT pageArea() const {
    return forms::win::pixelRect(model_.form(), model_.controls().reader.page, scale_);
  }

  // Magenta over the page's ground and text, where a paint must write every
  // pixel; the controls on the page keep what they showed, as on a window.
  void wipePageAroundItsControls(TestCanvas& window) {
    const int saved = SaveDC(window.dc());
    for (const forms::Control* control : model_.controls().reader.page.children) {
      if (!control->visible) continue;
      const RECT r = forms::win::pixelRect(model_.form(), *control, scale_);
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
    forms::win::FormRenderer whole(model_.form(), pictures_, scale_);
    whole.draw(canvas.dc(), canvas.whole());
    GdiFlush();
  }

  const forms::win::TwipsPerPixel scale_;
  const int width_;  // the client area in device pixels
  const int height_;
  testing_win::FramelessHost host_;
  ResourceContent content_;
  Cp936CharClassifier classifier_;
  ReaderModel model_;
  forms::win::PictureStore pictures_;
};

TEST_P(PagePaint, AChangedPageShowsThePageDrawnWholeWhateverWasThereBefore) {
  forms::win::FormRenderer renderer(model_.form(), pictures_, scale_);
  renderer.setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  TestCanvas window(width_, height_);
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
    bool straight;  // a new text, or the text on new paper, goes straight to the window
  } changes[] = {
      {"to page 2 over page 1", [&] { model_.nextPage(); }, false, true},
      {"to page 3 over magenta", [&] { model_.nextPage(); }, true, true},
      {"back to page 2 over page 3", [&] { model_.previousPage(); }, false, true},
      // The previous-page button goes, and the next-page button, which
      // overlaps its right edge, shows the paper there again.
      {"back to page 1 over page 2", [&] { model_.previousPage(); }, false, true},
      {"to page 2 over page 1 again", [&] { model_.nextPage(); }, false, true},
      // The swatches keep their pixels; the swatches' frame, the captions and
      // the buttons show the new paper around them.
      {"grey paper over pale blue", [&] { model_.changePageColour(0); }, false, true},
      {"page 3 on grey over magenta", [&] { model_.nextPage(); }, true, true},
      {"green paper over magenta", [&] { model_.changePageColour(1); }, true, true},
  };
  for (const auto& change : changes) {
    change.change();
    renderer.refresh();
    if (change.wipe) wipePageAroundItsControls(window);
    const std::uint64_t straightBefore = renderer.straightPaints();
    renderer.paint(window.dc(), pageArea());
    GdiFlush();
    EXPECT_EQ(renderer.straightPaints(), straightBefore + (change.straight ? 1 : 0)) << change.what;
    TestCanvas expected(width_, height_);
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

// Paging through a whole article and back, each page painted over the one
// before, as a reader pages: every page is the page drawn whole.
TEST_P(PagePaint, ThroughAnArticleAndBackEveryPageIsThePageDrawnWhole) {
  forms::win::FormRenderer renderer(model_.form(), pictures_, scale_);
  renderer.setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  TestCanvas window(width_, height_);
  TestCanvas expected(width_, height_);
  ASSERT_TRUE(window.ok() && expected.ok());
  renderer.refresh();
  renderer.paint(window.dc(), window.whole());
  const ReaderScreen& reader = model_.controls().reader;
  int page = 1;
  bool forward = true;
  for (int step = 0; step < 40 && (forward || page > 1); ++step) {
    if (forward && !reader.nextPageButton.visible) forward = false;
    if (forward) {
      model_.nextPage();
      ++page;
    } else {
      model_.previousPage();
      --page;
    }
    renderer.refresh();
    renderer.paint(window.dc(), pageArea());
    GdiFlush();
    drawWhole(expected);
    const RECT area = pageArea();
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        differing += window.at(x, y) != expected.at(x, y);
    EXPECT_EQ(differing, 0) << "page " << page << (forward ? " forward" : " back");
  }
  EXPECT_EQ(page, 1);
}

// A window that hands its messages to a renderer, as the programs' windows do.
LRESULT CALLBACK rendererWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* renderer =
      reinterpret_cast<forms::win::FormRenderer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (renderer) {
    if (const std::optional<LRESULT> handled = renderer->handleMessage(message, wParam, lParam))
      return *handled;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct RendererWindow {
  RendererWindow(forms::win::FormRenderer& renderer, SIZE size) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = rendererWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PagePaintTestWindow";
    RegisterClassExW(&windowClass);  // fails harmlessly when a test before registered it
    handle = CreateWindowExW(0, windowClass.lpszClassName, L"page", WS_POPUP | WS_CLIPCHILDREN, 0,
                             0, size.cx, size.cy, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!handle) return;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&renderer));
    renderer.attach(handle);
  }
  RendererWindow(const RendererWindow&) = delete;
  RendererWindow& operator=(const RendererWindow&) = delete;
  ~RendererWindow() {
    if (handle) DestroyWindow(handle);
  }
  // What the window shows of its client area.
  void copyTo(TestCanvas& canvas) const {
    HDC dc = GetDC(handle);
    ASSERT_NE(dc, nullptr);
    BitBlt(canvas.dc(), 0, 0, canvas.width(), canvas.height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(handle, dc);
    GdiFlush();
  }
  HWND handle = nullptr;
};

// A key's answer is on the window when refresh() returns, nothing of it left
// to a WM_PAINT, and it is the page as drawn whole.
TEST_P(PagePaint, PaintedAtOnceTheWindowShowsThePageWhenRefreshReturns) {
  forms::win::FormRenderer renderer(model_.form(), pictures_, scale_);
  renderer.setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  renderer.setPaintAtOnce(true);
  RendererWindow window(renderer, {width_, height_});
  ASSERT_NE(window.handle, nullptr);
  renderer.refresh();  // the window is not shown yet: left to WM_PAINT
  ShowWindow(window.handle, SW_SHOWNA);
  UpdateWindow(window.handle);

  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"to page 2", [&] { model_.nextPage(); }},
      {"to page 3", [&] { model_.nextPage(); }},
      {"back to page 2", [&] { model_.previousPage(); }},
      {"back to page 1", [&] { model_.previousPage(); }},
      {"grey paper", [&] { model_.changePageColour(0); }},
  };
  TestCanvas shown(width_, height_);
  TestCanvas expected(width_, height_);
  ASSERT_TRUE(shown.ok() && expected.ok());
  for (const auto& change : changes) {
    change.change();
    renderer.refresh();
    EXPECT_FALSE(GetUpdateRect(window.handle, nullptr, FALSE)) << change.what;
    window.copyTo(shown);
    drawWhole(expected);
    int differing = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) differing += shown.at(x, y) != expected.at(x, y);
    EXPECT_EQ(differing, 0) << change.what;
  }
}

// A window shown again has all of itself to paint: a change made before its
// WM_PAINT joins that paint. A part made invalid behind the renderer's back
// (another window uncovering it) does not hold the changes up: they show at
// once, and the WM_PAINT paints that part. Either way the window ends up
// showing the page drawn whole.
TEST_P(PagePaint, PaintedAtOnceOrWithTheWindowsOwnPaintTheWindowEndsShowingThePage) {
  forms::win::FormRenderer renderer(model_.form(), pictures_, scale_);
  renderer.setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  renderer.setPaintAtOnce(true);
  RendererWindow window(renderer, {width_, height_});
  ASSERT_NE(window.handle, nullptr);
  renderer.refresh();
  ShowWindow(window.handle, SW_SHOWNA);
  UpdateWindow(window.handle);
  TestCanvas shown(width_, height_);
  TestCanvas expected(width_, height_);
  ASSERT_TRUE(shown.ok() && expected.ok());
  const auto differing = [&](const RECT& area) {
    window.copyTo(shown);
    drawWhole(expected);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) count += shown.at(x, y) != expected.at(x, y);
    return count;
  };
  const RECT whole{0, 0, width_, height_};

  ShowWindow(window.handle, SW_HIDE);
  ShowWindow(window.handle, SW_SHOWNA);
  ASSERT_TRUE(GetUpdateRect(window.handle, nullptr, FALSE)) << "shown again, it has to paint";
  model_.nextPage();
  renderer.refresh();
  EXPECT_TRUE(GetUpdateRect(window.handle, nullptr, FALSE)) << "the change waits for WM_PAINT";
  UpdateWindow(window.handle);
  EXPECT_EQ(differing(whole), 0) << "page 2 after WM_PAINT";

  RECT corner{0, 0, width_ / 4, height_ / 4};
  InvalidateRect(window.handle, &corner, FALSE);
  model_.nextPage();
  renderer.refresh();
  EXPECT_EQ(differing(pageArea()), 0) << "page 3 shows at once";
  UpdateWindow(window.handle);
  EXPECT_FALSE(GetUpdateRect(window.handle, nullptr, FALSE));
  EXPECT_EQ(differing(whole), 0) << "page 3 after WM_PAINT";

  model_.previousPage();
  renderer.refresh();
  EXPECT_FALSE(GetUpdateRect(window.handle, nullptr, FALSE)) << "back to page 2, at once";
  EXPECT_EQ(differing(whole), 0) << "back to page 2";
}

// Two controls on a page that overlap: the outline drawn last shows the
// filled box under it through its inside. When the box goes as a new text
// comes, the outline stays as it was, but what shows through it changes: the
// paper, not the box kept from the last frame.
TEST(PagePaintOverlap, AControlOverAnotherThatGoesShowsThePaperWhereItWas) {
  constexpr forms::win::TwipsPerPixel kDesign{15, 15};
  forms::Form form("window");
  form.root().rect = {0, 0, 200 * 15, 150 * 15};
  forms::Control& page = form.add(form.root(), forms::ControlKind::Panel, "page",
                                  {10 * 15, 10 * 15, 180 * 15, 130 * 15});
  page.backColour = RGB(250, 245, 230);
  page.persistent = true;
  forms::Control& box =
      form.add(page, forms::ControlKind::Shape, "box", {20 * 15, 90 * 15, 40 * 15, 20 * 15});
  box.fillStyle = forms::FillStyle::Solid;
  box.fillColour = RGB(200, 0, 0);
  forms::Control& outline =
      form.add(page, forms::ControlKind::Shape, "outline", {50 * 15, 85 * 15, 40 * 15, 30 * 15});
  outline.borderColour = RGB(0, 0, 200);
  const auto writeText = [&](const char16_t* text) {
    page.drawing.clear();
    forms::TextOp op;
    op.at = {10 * 15, 10 * 15};
    op.text = text;
    op.font.points = 12;
    page.drawing.add(op);
  };
  forms::win::PictureStore pictures;
  forms::win::FormRenderer renderer(form, pictures, kDesign);
  renderer.setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  TestCanvas window(200, 150);
  TestCanvas expected(200, 150);
  ASSERT_TRUE(window.ok() && expected.ok());
  writeText(u"一");
  renderer.refresh();
  renderer.paint(window.dc(), window.whole());
  const RECT pagePixels = forms::win::pixelRect(form, page, kDesign);
  for (const char16_t* text : {u"二", u"三"}) {
    writeText(text);
    if (text[0] == u'三') box.visible = false;
    renderer.refresh();
    const std::uint64_t straightBefore = renderer.straightPaints();
    renderer.paint(window.dc(), pagePixels);
    GdiFlush();
    EXPECT_EQ(renderer.straightPaints(), straightBefore + 1);
    forms::win::FormRenderer whole(form, pictures, kDesign);
    whole.draw(expected.dc(), expected.whole());
    GdiFlush();
    int differing = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) differing += window.at(x, y) != expected.at(x, y);
    EXPECT_EQ(differing, 0) << "with the text " << static_cast<int>(text[0]);
  }
}

// At 120 and 192 dpi the next-page button's left edge overlaps the
// previous-page button by one or two columns.
INSTANTIATE_TEST_SUITE_P(Dpi, PagePaint, ::testing::Values(15.0, 12.0, 7.5));

}  // namespace
