// Draws small forms with the Win32 renderer into 32-bit bitmaps and reads
// their pixels; runs the native controls in a real window.
//
// With FORMS_WIN_SNAPSHOTS set to a folder, every bitmap a test draws is also
// saved there as NAME.bmp, to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/units.h"
#include "forms/win/window.h"
#include "test_canvas.h"

namespace {

using forms::Colour;
using forms::Control;
using forms::ControlKind;
using forms::Form;
using forms::rgb;
using namespace forms::win;

// Fifteen twips to a pixel on each axis, so the 1440 twips of an inch become 96 pixels. Every
// fixture test draws at this scale, and it is the factor that pixels() and the expected values
// below assume.
constexpr TwipsPerPixel kScale{15, 15};
constexpr int kWidth = 320;
constexpr int kHeight = 240;

constexpr Colour kGround = rgb(10, 20, 30);
constexpr Colour kPanel = rgb(200, 180, 60);
constexpr Colour kPage = rgb(232, 242, 247);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kSolid = rgb(0x20, 0x80, 0xC0);     // test_solid and test_half
constexpr Colour kPatternA = rgb(0xC0, 0x00, 0x40);  // test_pattern, top-left 4 × 3
constexpr Colour kPatternB = rgb(0x00, 0xC0, 0x40);  // test_pattern, the rest of 8 × 6

// Turns pixel values into twips at the fixed factor of kScale. For example, pixels(10, 10, 50, 50)
// gives {150, 150, 750, 750}. Under any other scale the same twips land elsewhere: at 7.5 twips
// per pixel, pixels(10, …) lands at 20 device pixels.
forms::Rect pixels(int left, int top, int width, int height) {
  return {left * 15, top * 15, width * 15, height * 15};
}

// The shared test canvas; with FORMS_WIN_SNAPSHOTS set, saveIfAsked keeps a
// copy of what a test drew.
class Canvas : public testing_win::TestCanvas {
 public:
  using TestCanvas::TestCanvas;
  // An unset or empty FORMS_WIN_SNAPSHOTS writes nothing. Otherwise the file goes into that
  // folder, and a name used twice overwrites the earlier bitmap.
  void saveIfAsked(const std::string& name) const {
    const char* dir = std::getenv("FORMS_WIN_SNAPSHOTS");
    if (dir && *dir) saveBmp(std::string(dir) + "\\" + name + ".bmp");
  }
};

// Accepts pure red and smoothed text edges blended from red over a dark or pale ground. It rejects
// kGround, kPanel, kPage and white, because each of these fails the red, green or blue bound.
bool reddish(Colour c) {
  return forms::redOf(c) > 150 && forms::greenOf(c) < 90 && forms::blueOf(c) < 90;
}

// A form of 320 × 240 pixels on a dark ground, and a renderer for it.
class FormsWin : public ::testing::Test {
 protected:
  // The root spans 320 × 240 pixels (4800 × 3600 twips), matching every canvas render() makes, so
  // the ground covers the whole bitmap.
  FormsWin() : form("Form1") {
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    form.root().backColour = kGround;
  }

  // Controls are added through the form, which sets their parent; a rect is in the parent's twips.
  Control& add(Control& parent, ControlKind kind, const std::string& name, forms::Rect rect) {
    return form.add(parent, kind, name, rect);
  }
  // Without a parent the control goes on the root, above anything added to the root before it.
  Control& add(ControlKind kind, const std::string& name, forms::Rect rect) {
    return add(form.root(), kind, name, rect);
  }

  // Made on first use, then kept for the whole test, so rasterBuilds() and pictureRenders() count
  // across every render of that test. Controls added after the first render are still drawn by it,
  // which the cover tests depend on.
  FormRenderer& renderer() {
    if (!renderer_) renderer_ = std::make_unique<FormRenderer>(form, pictures(), kScale);
    return *renderer_;
  }

  // The whole form drawn into a new canvas.
  std::unique_ptr<Canvas> render(const std::string& snapshot) {
    // Each call draws into a fresh bitmap, so a canvas returned earlier stays as it was and can be
    // compared with sameAs.
    auto canvas = std::make_unique<Canvas>(kWidth, kHeight);
    EXPECT_TRUE(canvas->ok());
    // Drawing canvas->whole() paints the full 320 × 240 client area at the bitmap's origin.
    renderer().draw(canvas->dc(), canvas->whole());
    canvas->saveIfAsked(snapshot);
    return canvas;
  }

  // A function-local static, so one store serves every fixture test in the process. A picture
  // decoded in one test is already in it for the next.
  static PictureStore& pictures() {
    static PictureStore store;
    return store;
  }

  Form form;

 private:
  // Kept private so tests reach it only through renderer(), which builds it on demand.
  std::unique_ptr<FormRenderer> renderer_;
};

// ---------------------------------------------------------------- units

TEST(Units, ControlEdgesAreRoundedFromWindowTwips) {
  // Each case pairs a panel and a child rect in twips with the child's expected edges in window
  // pixels, where the panel's offset is added before rounding.
  struct Case {
    TwipsPerPixel scale;
    forms::Rect panel;
    forms::Rect child;
    RECT expected;
  };
  // First case: left 150/15 = 10, top 300/15 = 20, right (150+1500)/15 = 110, bottom (300+450)/15
  // = 50. Second: left 7/15 ≈ 0.47 rounds to 0, right 29/15 ≈ 1.93 rounds to 2. Third: left 8/15 ≈
  // 0.53 rounds to 1, right 30/15 = 2. Last: right (−600+3225)/15 = 175, bottom (−840+11400)/15 =
  // 704.
  const Case cases[] = {
      {{15, 15}, {0, 0, 3000, 3000}, {150, 300, 1500, 450}, {10, 20, 110, 50}},
      // 7 + 22 twips: each edge rounds from its own position, not from the width.
      {{15, 15}, {7, 7, 3000, 3000}, {0, 0, 22, 22}, {0, 0, 2, 2}},
      {{15, 15}, {8, 0, 3000, 3000}, {0, 0, 22, 15}, {1, 0, 2, 1}},
      // The axes scale on their own.
      {{12, 15}, {0, 0, 3000, 3000}, {120, 150, 240, 300}, {10, 10, 30, 30}},
      // Negative positions round symmetrically.
      {{15, 15}, {0, 0, 3000, 3000}, {-600, -840, 3225, 11400}, {-40, -56, 175, 704}},
  };
  // A new form for every case, so no control from an earlier case shifts this one.
  for (const Case& c : cases) {
    Form form("Form1");
    Control& panel = form.add(form.root(), ControlKind::Panel, "panel", c.panel);
    Control& child = form.add(panel, ControlKind::Label, "child", c.child);
    // pixelRect takes the form as well as the control, so it can add the parent's offset.
    const RECT r = pixelRect(form, child, c.scale);
    // Each expectation streams the input field, so a failure names the twips that went wrong.
    EXPECT_EQ(r.left, c.expected.left) << c.child.left;
    EXPECT_EQ(r.top, c.expected.top) << c.child.top;
    EXPECT_EQ(r.right, c.expected.right) << c.child.width;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.child.height;
  }
}

// A font's height in pixels is its points × 20 twips divided by the vertical twips per pixel,
// given negative as a character height.
TEST(Units, FontHeightIsNegativePointsInPixels) {
  struct Case {
    double points;
    double twipsPerPixelY;
    int height;
  };
  // 9 pt = 180 twips / 15 = 12. 14.25 pt = 285 / 15 = 19. 9 pt at 12 twips gives 15. 56 pt = 1120
  // / 15 ≈ 74.67, which rounds to 75.
  for (const Case& c : {Case{9, 15, -12}, Case{14.25, 15, -19}, Case{15.75, 15, -21},
                        Case{10.5, 15, -14}, Case{9, 12, -15}, Case{56, 15, -75}}) {
    forms::Font font;
    font.points = c.points;
    // Only the vertical scale matters here; the horizontal factor is held at 15.
    EXPECT_EQ(fontHeight(font, {15, c.twipsPerPixelY}), c.height) << c.points;
  }
}

TEST(Units, PointsConvertBothWays) {
  // To twips multiplies each axis by its own factor: 100 × 15 = 1500, 100 × 12 = 1200.
  EXPECT_EQ(toTwips(POINT{100, 50}, {15, 15}), (forms::Point{1500, 750}));
  EXPECT_EQ(toTwips(POINT{100, 50}, {12, 15}), (forms::Point{1200, 750}));
  // Back to pixels rounds to the nearest: 2152/15 ≈ 143.47 gives 143, and 10090/15 ≈ 672.67 gives
  // 673.
  const POINT p = toPixels(forms::Point{2152, 10090}, {15, 15});
  EXPECT_EQ(p.x, 143);
  EXPECT_EQ(p.y, 673);
}

// ---------------------------------------------------------------- pictures

TEST(Pictures, ComeFromResourcesNamedInUpperCase) {
  PictureStore store;
  // resourceName only upper-cases the picture's name into the wide resource name.
  EXPECT_EQ(PictureStore::resourceName("chapter_chart"), L"CHAPTER_CHART");
  // test_pattern is an 8 × 6 resource, a 4 × 3 block in kPatternA with the rest in kPatternB; the
  // drawing tests rely on this layout.
  const Picture* pattern = store.find("test_pattern");
  ASSERT_NE(pattern, nullptr);
  EXPECT_NE(pattern->bitmap.get(), nullptr);
  EXPECT_EQ(pattern->size.cx, 8);
  EXPECT_EQ(pattern->size.cy, 6);
  // A second find returns the same Picture address, so the picture is not decoded again.
  EXPECT_EQ(store.find("test_pattern"), pattern);  // decoded once
  // sizeOf answers without the caller first calling find.
  EXPECT_EQ(store.sizeOf("test_solid").cx, 4);
}

// After a release, sizeOf still reports 8 × 6, and find gives a Picture with a bitmap again.
TEST(Pictures, AReleasedPictureKeepsItsSizeAndDecodesAgain) {
  PictureStore store;
  ASSERT_NE(store.find("test_pattern"), nullptr);
  store.release("test_pattern");
  EXPECT_EQ(store.sizeOf("test_pattern").cx, 8);
  EXPECT_EQ(store.sizeOf("test_pattern").cy, 6);
  const Picture* again = store.find("test_pattern");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->bitmap.get(), nullptr);
  EXPECT_EQ(again->size.cx, 8);
}

// A missing or empty name gives a null Picture and a 0 × 0 size, without failing the test.
TEST(Pictures, AMissingPictureIsNone) {
  PictureStore store;
  EXPECT_EQ(store.find("no_such_picture"), nullptr);
  EXPECT_EQ(store.find(""), nullptr);
  EXPECT_EQ(store.sizeOf("no_such_picture").cx, 0);
  EXPECT_EQ(store.sizeOf("no_such_picture").cy, 0);
}

TEST(Pictures, IconIsPackedInFourSizes) {
  // The icon group is resource 1 of the running module; the LoadImageW below loads icon 1 from the
  // same module.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  HGLOBAL loaded = LoadResource(nullptr, found);
  ASSERT_NE(loaded, nullptr);
  // An icon group: a 6-byte header with the count, then 14-byte entries
  // whose first byte is the width (0 for 256).
  const auto* group = static_cast<const BYTE*>(LockResource(loaded));
  ASSERT_NE(group, nullptr);
  ASSERT_GE(SizeofResource(nullptr, found), 6u);
  // The count is the little-endian word in bytes 4 and 5 of the header.
  const int count = group[4] | (group[5] << 8);
  // The resource size must match the header's count exactly: 6 + 14 × count bytes.
  ASSERT_EQ(SizeofResource(nullptr, found), 6u + 14u * count);
  std::vector<int> widths;
  for (int i = 0; i < count; ++i)
    widths.push_back(group[6 + 14 * i] == 0 ? 256 : group[6 + 14 * i]);
  std::sort(widths.begin(), widths.end());
  // Sorted, so the order of the entries in the group does not matter.
  EXPECT_EQ(widths, (std::vector<int>{16, 32, 48, 256}));
  // Asking for the 48-pixel icon checks that the group yields an image at that size.
  HICON large = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0));
  EXPECT_NE(large, nullptr);
  if (large) DestroyIcon(large);
}

TEST_F(FormsWin, AMissingPictureDrawsNothing) {
  // The reference is the bare ground, drawn before any control exists.
  const auto before = render("missing_before");
  Control& image = add(ControlKind::Image, "image", pixels(10, 10, 50, 50));
  // Both a stretched image and an unstretched panel picture are tried with the missing name.
  image.picture = "no_such_picture";
  image.stretch = true;
  Control& panel = add(ControlKind::Panel, "panel", pixels(100, 10, 50, 50));
  // The panel's colour is set to the ground, so only a drawn picture could make the two bitmaps
  // differ.
  panel.backColour = kGround;
  panel.picture = "no_such_picture";
  EXPECT_TRUE(render("missing_after")->sameAs(*before));
}

// ---------------------------------------------------------------- surfaces

TEST_F(FormsWin, PanelShowsItsColourAndItsPictureUnscaledAtTheTopLeft) {
  // The panel sits at (20, 30), 40 × 20 pixels, and the 8 × 6 picture lands at its top-left
  // without scaling.
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 30, 40, 20));
  panel.backColour = kPanel;
  panel.picture = "test_pattern";
  const auto canvas = render("panel_picture");
  // The 4 × 3 top-left block is 12 pixels of kPatternA.
  EXPECT_EQ(canvas->count({20, 30, 24, 33}, kPatternA), 12);
  // Beside it, the next 4 × 3 block and the full 8 × 3 lower half give the 12 + 24 = 36 kPatternB
  // pixels.
  EXPECT_EQ(canvas->count({24, 30, 28, 33}, kPatternB), 12);
  EXPECT_EQ(canvas->count({20, 33, 28, 36}, kPatternB), 24);
  EXPECT_EQ(canvas->at(28, 30), kPanel);  // right of the picture
  EXPECT_EQ(canvas->at(20, 36), kPanel);  // below it
  // The panel's 800 pixels minus the picture's 48 are its colour.
  EXPECT_EQ(canvas->count({20, 30, 60, 50}, kPanel), 40 * 20 - 48);
  // The panel spans x 20 to 59 and y 30 to 49, so x 19 and x 60 lie just outside it.
  EXPECT_EQ(canvas->at(19, 30), kGround);
  EXPECT_EQ(canvas->at(60, 49), kGround);
}

TEST_F(FormsWin, PanelPictureIsClippedToThePanel) {
  // The panel is only 5 × 4, narrower and shorter than the 8 × 6 picture.
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 30, 5, 4));
  panel.picture = "test_pattern";
  const auto canvas = render("panel_picture_clipped");
  // Picture column 4 falls in kPatternB and is the panel's last column; columns 5 to 7 and rows 4
  // and 5 are cut off.
  EXPECT_EQ(canvas->at(24, 31), kPatternB);
  EXPECT_EQ(canvas->at(25, 31), kGround);
  EXPECT_EQ(canvas->at(22, 34), kGround);
}

TEST_F(FormsWin, BorderedPanelKeepsItsChildrenInsideTheBorder) {
  // The panel's border takes the outer pixels, and children are placed and clipped within the
  // client area inside it.
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 20, 60, 30));
  panel.backColour = kPanel;
  panel.border = true;
  // The bar is as large as the whole panel, so only clipping to the client area keeps its red off
  // the border.
  Control& bar = add(panel, ControlKind::Shape, "bar", pixels(0, 0, 60, 30));
  bar.fillStyle = forms::FillStyle::Solid;
  bar.fillColour = kRed;
  bar.borderColour = kRed;
  const auto canvas = render("bordered_panel");
  // x 20, x 79 and y 20 are the panel's outermost columns and row.
  EXPECT_NE(canvas->at(20, 35), kRed);  // the border's edge lines
  EXPECT_NE(canvas->at(79, 35), kRed);
  EXPECT_NE(canvas->at(50, 20), kRed);
  // (22, 22) and (77, 47) lie two pixels in from the corners, past the border.
  EXPECT_EQ(canvas->at(22, 22), kRed);  // the client area inside it
  EXPECT_EQ(canvas->at(77, 47), kRed);
}

// ---------------------------------------------------------------- visibility and clipping

TEST_F(FormsWin, HiddenControlsDrawNothing) {
  const auto before = render("hidden_before");
  // Each of them draws when visible; hidden, not one pixel changes.
  Control& label = add(ControlKind::Label, "label", pixels(10, 10, 60, 20));
  label.caption = u"孩子";
  Control& panel = add(ControlKind::Panel, "panel", pixels(80, 10, 60, 40));
  Control& shape = add(ControlKind::Shape, "shape", pixels(150, 10, 40, 40));
  shape.fillStyle = forms::FillStyle::Solid;
  shape.fillColour = kRed;
  Control& image = add(ControlKind::Image, "image", pixels(200, 10, 40, 40));
  image.picture = "test_solid";
  image.stretch = true;
  // A line ignores its rect; its from and to are twips in its parent, here y 1200 twips = 80
  // pixels, from x 0 to 300 pixels.
  Control& line = add(ControlKind::Line, "line", {});
  line.from = {0, 1200};
  line.to = {4500, 1200};
  line.borderColour = kWhite;
  // host shows a visible child hidden by its parent's visibility: inner alone is not hidden.
  Control& host = add(ControlKind::Panel, "host", pixels(10, 100, 100, 100));
  Control& inner = add(host, ControlKind::Label, "inner", pixels(10, 10, 50, 20));
  inner.backColour = kRed;

  const auto shown = render("hidden_shown");
  // With all of them visible, something drew.
  EXPECT_FALSE(shown->sameAs(*before));
  // Hiding one control at a time, the others still draw, so the result must still differ from the
  // bare ground. A control whose visibility took others with it would fail here.
  for (Control* c : {&label, &panel, &shape, &image, &line}) {
    c->visible = false;
    const auto canvas = render("hidden_" + c->name);
    EXPECT_FALSE(canvas->sameAs(*before)) << c->name << " hid more than itself";
    c->visible = true;
  }
  // The loop hides host too, and clears all of them, so the bare-ground comparison below covers
  // every control.
  for (Control* c : {&label, &panel, &shape, &image, &line, &host}) c->visible = false;
  host.visible = false;
  inner.visible = true;  // shown only while its parent is
  // inner is visible yet draws nothing, because its parent host is hidden.
  EXPECT_TRUE(render("hidden_all")->sameAs(*before));
}

TEST_F(FormsWin, EmptyTransparentLabelIsAHotSpotThatDrawsNothing) {
  const auto before = render("hotspot_before");
  // A label with no caption and no opaque fill has nothing to paint.
  Control& spot = add(ControlKind::Label, "spot", pixels(10, 10, 60, 20));
  spot.opaque = false;
  // An image with no picture, even if stretched, has nothing to scale.
  Control& image = add(ControlKind::Image, "area", pixels(100, 10, 60, 20));
  image.stretch = true;
  EXPECT_TRUE(render("hotspot_after")->sameAs(*before));
}

TEST_F(FormsWin, ChildrenAreClippedToTheirParent) {
  // The panel spans (20, 20) to (120, 100).
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 20, 100, 80));
  panel.backColour = kPanel;
  // The label, at (80, 60) in the panel, starts at (100, 80) in the window and would reach (160,
  // 120). Only its 20 × 20 inside the panel shows.
  Control& label = add(panel, ControlKind::Label, "label", pixels(80, 60, 60, 40));
  label.backColour = kRed;
  // −300 twips = −20 pixels and 1800 = 120 pixels in the panel, so in the window the line runs
  // from x 0 to x 140, at y 20 + 150/15 = 30.
  Control& line = add(panel, ControlKind::Line, "line", {});
  line.from = {-300, 150};  // from 20 pixels left of the panel to 20 right of it
  line.to = {1800, 150};
  line.borderColour = kWhite;
  const auto canvas = render("clipped");
  EXPECT_EQ(canvas->count({100, 80, 120, 100}, kRed), 20 * 20);  // inside the panel
  EXPECT_EQ(canvas->count({120, 80, 160, 120}, kRed), 0);        // beyond its right edge
  EXPECT_EQ(canvas->count({100, 100, 120, 120}, kRed), 0);       // below it
  // Of the panel's 100 columns in rows 28 to 32, more than 90 are white, so the line is drawn
  // nearly all the way across the panel.
  EXPECT_GT(canvas->count({20, 28, 120, 33}, kWhite), 90);
  EXPECT_EQ(canvas->count({0, 28, 20, 33}, kWhite), 0);
  EXPECT_EQ(canvas->count({120, 28, 140, 33}, kWhite), 0);
}

TEST_F(FormsWin, LaterChildrenLieAbove) {
  // Both are root children; their overlap is (30, 30) to (50, 50).
  Control& below = add(ControlKind::Label, "below", pixels(10, 10, 40, 40));
  below.backColour = kRed;
  Control& above = add(ControlKind::Label, "above", pixels(30, 30, 40, 40));
  above.backColour = kWhite;
  auto canvas = render("stacking");
  // (40, 40) lies in the overlap, and the label added second wins.
  EXPECT_EQ(canvas->at(40, 40), kWhite);
}

// ---------------------------------------------------------------- persistent drawing

class PersistentPanel : public FormsWin {
 protected:
  // page is bound in the initializer list, which is safe because the FormsWin base, and with it
  // form, is built first. The page spans (140, 100) to (300, 220) in the window.
  PersistentPanel() : page(add(ControlKind::Panel, "page", pixels(140, 100, 160, 120))) {
    page.backColour = kPage;
    page.persistent = true;
    // 150 twips = 10 pixels and 120 twips = 8 pixels, so the text starts at (150, 108) in the
    // window.
    text.at = {150, 120};  // 10, 8 pixels
    text.text = u"红字";
    text.colour = kRed;
    text.font.points = 14.25;
    text.font.bold = true;
    // Polygon points are already in pixels, relative to the page, so no twips conversion applies.
    triangle.pixels = {{100, 20}, {150, 20}, {125, 70}};
    triangle.pen = kWhite;
    triangle.brush = kWhite;
  }

  // Where the text op's glyphs may lie, in client pixels.
  RECT textBox() {
    // The rendered size comes from GDI at the same scale the renderer uses, so the box follows the
    // font actually chosen.
    GdiTextMeasurer measurer(kScale);
    const SIZE size = measurer.measurePixels(text.font, text.text);
    // The box is anchored at the op's window position, 140 + 10 and 100 + 8.
    return {150, 108, 150 + size.cx, 108 + size.cy};
  }

  Control& page;
  forms::TextOp text;
  forms::PolygonOp triangle;
};

TEST_F(PersistentPanel, RedTextLandsAtItsPositionAndNowhereElse) {
  // The triangle is white, so it cannot add reddish pixels.
  page.drawing.add(text);
  page.drawing.add(triangle);
  const auto canvas = render("persistent_text");
  const RECT box = textBox();
  EXPECT_GT(canvas->count(box, reddish), 40);
  // Every reddish pixel of the canvas falls inside the measured box, so the text drew nowhere
  // else.
  EXPECT_EQ(canvas->count(canvas->whole(), reddish), canvas->count(box, reddish));
  // The glyphs start near the op's position, not merely somewhere in the box.
  EXPECT_GT(canvas->count({box.left, box.top, box.left + 10, box.bottom}, reddish), 0);
}

TEST_F(PersistentPanel, PolygonIsFilledWithItsBrush) {
  // Pen and brush are both white, so outline and fill share a colour.
  page.drawing.add(triangle);
  const auto canvas = render("persistent_polygon");
  // Corners at (240, 120), (290, 120) and (265, 170) in the client area.
  EXPECT_EQ(canvas->count({255, 125, 275, 135}, kWhite), 20 * 10);
  EXPECT_EQ(canvas->at(265, 165), kWhite);
  EXPECT_EQ(canvas->at(240, 120), kWhite);  // the outline
  // At y 160 the triangle is only about 20 pixels wide around x 265, so x 245 and x 285 lie
  // outside it.
  EXPECT_EQ(canvas->at(245, 160), kPage);   // beside the apex
  EXPECT_EQ(canvas->at(285, 160), kPage);
  // y 115 is above the triangle's top edge at y 120.
  EXPECT_EQ(canvas->at(265, 115), kPage);
}

// New content is painted straight; painted a second time unchanged, it is
// kept in a raster, and from then on copied until something changes.
TEST_F(PersistentPanel, RasterIsMadeWhenTheSameContentIsPaintedAgain) {
  // The triangle is the page's only content, and page is the only persistent control.
  page.drawing.add(triangle);
  render("raster_new");
  // The first paint of any content builds no raster.
  EXPECT_EQ(renderer().rasterBuilds(), 0u) << "new content is painted straight";
  render("raster_again");
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
  // Two more paints of unchanged content are both copied, so the count stays at one.
  render("raster_copied");
  render("raster_copied");
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
}

// Each change of what the raster holds paints the panel straight once, with
// the new look, and makes the raster anew on the next paint; the raster then
// shows the same pixels.
TEST_F(PersistentPanel, EveryChangeOfTheContentIsShownAndKeptAnew) {
  // make alters one thing the raster depends on; check tests the straight paint for the new look.
  struct Change {
    const char* name;
    std::function<void()> make;
    std::function<void(const Canvas&)> check;
  };
  // The changes build on one another: the colour change is still in force when the drawing is
  // cleared, so (265, 130), inside the former triangle, shows kPanel.
  const std::vector<Change> changes{
      {"text", [this] { page.drawing.add(text); },
       [&](const Canvas& c) { EXPECT_GT(c.count(textBox(), reddish), 40); }},
      {"colour", [this] { page.backColour = kPanel; },
       [](const Canvas& c) { EXPECT_EQ(c.at(145, 105), kPanel); }},
      {"size", [this] { page.rect.height -= 300; },
       [](const Canvas& c) { EXPECT_EQ(c.at(145, 205), kGround); }},
      {"picture", [this] { page.picture = "test_pattern"; },
       [](const Canvas& c) { EXPECT_EQ(c.at(140, 100), kPatternA); }},
      {"cleared", [this] { page.drawing.clear(); },
       [&](const Canvas& c) {
         EXPECT_EQ(c.count(textBox(), reddish), 0);
         EXPECT_EQ(c.at(265, 130), kPanel);
       }},
  };
  page.drawing.add(triangle);
  // The first paint of the triangle is straight; the second is kept, building the first raster.
  render("raster_start");
  render("raster_start_kept");
  // The build count from here on advances by exactly one per change.
  std::uint64_t builds = renderer().rasterBuilds();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make();
    const auto straight = render(std::string("raster_") + change.name);
    // The straight paint of new content builds nothing.
    EXPECT_EQ(renderer().rasterBuilds(), builds);
    change.check(*straight);
    const auto kept = render(std::string("raster_") + change.name + "_kept");
    // The count is pre-incremented, so each change must add exactly one build.
    EXPECT_EQ(renderer().rasterBuilds(), ++builds);
    // The raster copy matches the straight paint pixel for pixel.
    EXPECT_TRUE(kept->sameAs(*straight));
  }

  // Moving the panel, or hiding and showing it, reuses the raster.
  page.rect.left -= 1500;
  page.visible = false;
  // Rendered hidden, then shown again in its new place, with the raster untouched throughout.
  render("raster_hidden");
  page.visible = true;
  const auto moved = render("raster_moved");
  EXPECT_EQ(renderer().rasterBuilds(), builds);
  // The picture's top-left now lands at (40, 100).
  EXPECT_EQ(moved->at(40, 100), kPatternA);
}

// What lies under an opaque panel that covers the whole area being drawn is
// not painted: here the persistent page is not even drawn.
TEST_F(PersistentPanel, LayersUnderAControlCoveringTheAreaAreNotPainted) {
  page.drawing.add(text);
  page.drawing.add(triangle);
  Canvas canvas(kWidth, kHeight);
  // This first paint is straight, so no raster exists yet.
  renderer().draw(canvas.dc(), {0, 0, kWidth, kHeight});  // the page painted once
  // The cover spans (130, 90) to (230, 190) and is opaque, being a panel with a colour.
  Control& cover = add(ControlKind::Panel, "cover", pixels(130, 90, 100, 100));
  cover.backColour = kPanel;
  // draw paints the given form area at the device context's origin, so form (150, 110) lands at
  // canvas (0, 0). The area lies wholly inside the cover.
  renderer().draw(canvas.dc(), {150, 110, 200, 160});
  // The whole 50 × 50 patch shows only the cover's colour.
  EXPECT_EQ(canvas.count({0, 0, 50, 50}, kPanel), 50 * 50);
  EXPECT_EQ(renderer().rasterBuilds(), 0u) << "the page under the cover is not painted";
  // An area the cover leaves partly open shows the page beside it: the same
  // content painted again, now kept.
  renderer().draw(canvas.dc(), {200, 110, 260, 160});
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
  // Canvas (10, 10) is form (210, 120), still under the cover; canvas (45, 40) is form (245, 150),
  // past it on the page.
  EXPECT_EQ(canvas.at(10, 10), kPanel);
  EXPECT_EQ(canvas.at(45, 40), kPage);
  // A transparent label covers nothing.
  cover.visible = false;
  // The label spans the same rect as the hidden cover, but has no caption and no fill.
  Control& label = add(ControlKind::Label, "label", pixels(130, 90, 100, 100));
  label.opaque = false;
  renderer().draw(canvas.dc(), {150, 110, 200, 160});
  EXPECT_EQ(renderer().rasterBuilds(), 1u) << "copied from the raster";
  // Canvas (40, 40) is form (190, 150), on the page under the transparent label.
  EXPECT_EQ(canvas.at(40, 40), kPage);
}

TEST_F(PersistentPanel, DrawingOfAPanelThatIsNotPersistentIsDrawnEachTime) {
  // With persistence off, the drawing is replayed on every paint and never kept.
  page.persistent = false;
  page.drawing.add(triangle);
  const auto canvas = render("not_persistent");
  EXPECT_EQ(canvas->at(265, 130), kWhite);
  EXPECT_EQ(renderer().rasterBuilds(), 0u);
}

TEST_F(FormsWin, PersistentWindowKeepsItsDrawingUnderItsChildren) {
  // The root itself keeps a drawing, which lies beneath every child control.
  form.root().persistent = true;
  forms::TextOp title;
  // 3000 and 1005 twips are (200, 67) pixels.
  title.at = {3000, 1005};
  title.text = u"Pelorin";
  title.colour = kRed;
  title.font.points = 20;
  form.root().drawing.add(title);
  // The opaque white label over (250, 60) to (320, 120) hides any text that runs under it.
  Control& cover = add(ControlKind::Label, "cover", pixels(250, 60, 70, 60));
  cover.backColour = kWhite;
  const auto canvas = render("window_drawing");
  // The second render builds the root's raster; the first canvas is the straight paint.
  render("window_drawing_again");
  EXPECT_GT(canvas->count({200, 67, 250, 110}, reddish), 20);
  // The cover stays wholly white, so the title does not draw over a child.
  EXPECT_EQ(canvas->count({250, 60, 320, 120}, kWhite), 70 * 60);
  // All the red lies left of the cover, between its top and bottom edges.
  EXPECT_EQ(canvas->count(canvas->whole(), reddish), canvas->count({200, 67, 250, 110}, reddish));
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
}

// ---------------------------------------------------------------- images

TEST_F(FormsWin, StretchedImageCoversItsControlWithoutFadedEdges) {
  // Odd sizes, 61 × 43, keep the scale from being a whole number in either direction.
  Control& image = add(ControlKind::Image, "image", pixels(20, 120, 61, 43));
  image.picture = "test_solid";
  image.stretch = true;
  const auto canvas = render("stretched");
  // Every pixel of the rect is the solid colour, so no blended edges are left.
  EXPECT_EQ(canvas->count({20, 120, 81, 163}, kSolid), 61 * 43);
  // A box one pixel larger on each side holds the same count, so nothing spills outside.
  EXPECT_EQ(canvas->count({19, 119, 82, 164}, kSolid), 61 * 43);  // and no further
}

TEST_F(FormsWin, StretchedPictureIsScaledOnlyWhenItsSizeChanges) {
  // test_half has an opaque left half and a clear right half, as the counts below show.
  Control& image = add(ControlKind::Image, "image", pixels(20, 20, 60, 40));
  image.picture = "test_half";
  image.stretch = true;
  render("scaled_once");
  render("scaled_once");
  // Two renders at one size scale the picture once.
  EXPECT_EQ(renderer().pictureRenders(), 1);
  // 150 twips = 10 pixels, so the image moves to x 30.
  image.rect.left += 150;  // moved: the same raster
  render("scaled_moved");
  EXPECT_EQ(renderer().pictureRenders(), 1);
  // The width grows from 60 to 70 pixels, so the picture must be scaled again.
  image.rect.width += 150;
  const auto canvas = render("scaled_wider");
  EXPECT_EQ(renderer().pictureRenders(), 2);
  // The opaque half now covers x 30 to 64. The checked 22 columns stop short of the seam at x 65,
  // and the clear half's check starts after it.
  EXPECT_EQ(canvas->count({30, 20, 52, 60}, kSolid), 22 * 40);    // the opaque half, now 35 wide
  EXPECT_EQ(canvas->count({78, 20, 100, 60}, kGround), 22 * 40);  // and the clear one
}

TEST_F(FormsWin, StretchedImageKeepsItsTransparency) {
  // At 40 pixels the seam is at x 120; four columns either side of it are left unchecked.
  Control& image = add(ControlKind::Image, "image", pixels(100, 100, 40, 40));
  image.picture = "test_half";
  image.stretch = true;
  const auto canvas = render("stretched_alpha");
  EXPECT_EQ(canvas->count({100, 100, 116, 140}, kSolid), 16 * 40);   // opaque left part
  EXPECT_EQ(canvas->count({124, 100, 140, 140}, kGround), 16 * 40);  // transparent right part
}

TEST_F(FormsWin, UnstretchedImageShowsItsPictureAtItsOwnSize) {
  // The 40 × 40 image is larger than the 8 × 6 picture, which is neither stretched nor centred.
  Control& image = add(ControlKind::Image, "image", pixels(50, 50, 40, 40));
  image.picture = "test_pattern";
  const auto canvas = render("unstretched");
  EXPECT_EQ(canvas->count({50, 50, 54, 53}, kPatternA), 12);
  EXPECT_EQ(canvas->count({50, 50, 58, 56}, kPatternB), 36);
  // Outside the picture's 48 pixels the image draws nothing, and the ground shows.
  EXPECT_EQ(canvas->count({50, 50, 90, 90}, kGround), 40 * 40 - 48);
}

// On a display scaled past 100 %, a picture is made from its version drawn at
// twice the size where the program has one (test_pattern_2x has a yellow
// corner that test_pattern lacks); without one, the picture is enlarged.
TEST(ScaledPictures, ComeFromTheDoubledDrawingWhereThereIsOne) {
  // kDoubledCorner is the colour the doubled drawing's corner has when copied unscaled.
  constexpr Colour kDoubledCorner = rgb(0xF0, 0xF0, 0x00);
  struct Case {
    const char* name;
    TwipsPerPixel scale;
    const char* picture;
    RECT shown;   // where the picture lands, in device pixels
    RECT corner;  // its bottom-right corner
    bool yellow;  // the doubled drawing's corner shows there
  };
  // At 7.5 twips per pixel, 150 twips is 20 device pixels, and an 8 × 6 picture shows as 16 × 12.
  // At 10 twips it is 15 pixels and 12 × 9. The 4 × 4 test_solid shows as 8 × 8.
  const Case cases[] = {
      {"at 100 %", {15, 15}, "test_pattern", {10, 10, 18, 16}, {16, 14, 18, 16}, false},
      {"at 200 %", {7.5, 7.5}, "test_pattern", {20, 20, 36, 32}, {34, 30, 36, 32}, true},
      {"at 150 %", {10, 10}, "test_pattern", {15, 15, 27, 24}, {25, 22, 27, 24}, true},
      {"at 200 %, none doubled",
       {7.5, 7.5},
       "test_solid",
       {20, 20, 28, 28},
       {26, 26, 28, 28},
       false},
  };
  // One store serves all four cases, so a picture decoded at one scale is looked up again at the
  // next.
  PictureStore store;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form("Form1");
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    form.root().backColour = kGround;
    Control& image = form.add(form.root(), ControlKind::Image, "image", pixels(10, 10, 40, 40));
    image.picture = c.picture;
    // Each case builds its own renderer with its own scale over the shared store.
    FormRenderer renderer(form, store, c.scale);
    Canvas canvas(kWidth, kHeight);
    renderer.draw(canvas.dc(), canvas.whole());
    const int width = c.shown.right - c.shown.left;
    const int height = c.shown.bottom - c.shown.top;
    // The picture covers its whole scaled rect, leaving no ground within it.
    EXPECT_EQ(canvas.count(c.shown, kGround), 0) << "the picture fills its scaled size";
    // The picture is the only thing drawn, so ground covers everything else.
    EXPECT_EQ(canvas.count(canvas.whole(), kGround), kWidth * kHeight - width * height);
    int yellowish = 0;
    // The corner box is 2 × 2, the picture's last two columns and rows.
    for (LONG y = c.corner.top; y < c.corner.bottom; ++y) {
      for (LONG x = c.corner.left; x < c.corner.right; ++x) {
        const Colour p = canvas.at(x, y);
        // The bounds test for yellow-like pixels loosely, so a corner that was resampled at 150 %
        // still counts.
        if (GetRValue(p) > 0x80 && GetGValue(p) > 0x80 && GetBValue(p) < 0x60) ++yellowish;
      }
    }
    EXPECT_EQ(yellowish > 0, c.yellow);
    // Only at exactly 200 % is the doubled drawing copied unscaled, so all four corner pixels keep
    // its exact colour.
    if (c.scale.x == 7.5 && c.yellow) {
      EXPECT_EQ(canvas.count(c.corner, kDoubledCorner), 4) << "copied pixel for pixel";
    }
  }
}

// ---------------------------------------------------------------- shapes and lines

TEST_F(FormsWin, ShapesFillTheirOutline) {
  // A 60 × 30 rectangle at (100, 100): centre (130, 115).
  struct Case {
    // Each flag says whether that point should be filled red for this kind.
    forms::ShapeKind kind;
    bool centre, nearCorner, leftOfCircle;
  };
  // (102, 102) lies inside the rectangle but outside any rounded outline. (108, 115) lies inside
  // the 60-wide oval but left of the 30-wide circle, which spans x 115 to 145.
  const Case cases[] = {
      {forms::ShapeKind::Rectangle, true, true, true},
      {forms::ShapeKind::Oval, true, false, true},
      {forms::ShapeKind::Circle, true, false, false},
  };
  for (const Case& c : cases) {
    // A new form per case, drawn into its own canvas, so shapes never overlap.
    Form form("Form1");
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    form.root().backColour = kGround;
    Control& shape = form.add(form.root(), ControlKind::Shape, "shape", pixels(100, 100, 60, 30));
    shape.shape = c.kind;
    shape.fillStyle = forms::FillStyle::Solid;
    shape.fillColour = kRed;
    shape.borderColour = kWhite;
    FormRenderer renderer(form, pictures(), kScale);
    Canvas canvas(kWidth, kHeight);
    renderer.draw(canvas.dc(), canvas.whole());
    // The snapshot name uses the kind's number, since the case has no name.
    canvas.saveIfAsked("shape_" + std::to_string(static_cast<int>(c.kind)));
    const int kind = static_cast<int>(c.kind);
    EXPECT_EQ(canvas.at(130, 115) == kRed, c.centre) << kind;
    EXPECT_EQ(canvas.at(102, 102) == kRed, c.nearCorner) << kind;
    EXPECT_EQ(canvas.at(108, 115) == kRed, c.leftOfCircle) << kind;
    // The white outline shows somewhere in a box one pixel larger than the rect.
    EXPECT_EQ(canvas.count({99, 99, 161, 131}, kWhite) > 0, true) << kind;
    // No red lies left of x 100 or right of x 159.
    EXPECT_EQ(
        canvas.count({0, 0, 100, kHeight}, kRed) + canvas.count({160, 0, kWidth, kHeight}, kRed), 0)
        << kind;
  }
}

TEST_F(FormsWin, CircleIsTheLargestCircleCentredInTheRectangle) {
  // A 60 × 30 rectangle at (100, 100), with its centre at (130, 115).
  Control& shape = add(ControlKind::Shape, "shape", pixels(100, 100, 60, 30));
  shape.shape = forms::ShapeKind::Circle;
  shape.fillStyle = forms::FillStyle::Solid;
  shape.fillColour = kRed;
  shape.borderColour = kRed;
  const auto canvas = render("circle");
  // The circle's diameter is the smaller side, 30, so across the middle row it spans about x 115
  // to 145.
  EXPECT_EQ(canvas->at(116, 115), kRed);  // left end of the middle row
  EXPECT_EQ(canvas->at(143, 115), kRed);  // right end
  EXPECT_EQ(canvas->at(113, 115), kGround);
  EXPECT_EQ(canvas->at(146, 115), kGround);
  // Vertically it fills nearly the whole 30 pixels, from y 100 to 130.
  EXPECT_EQ(canvas->at(130, 101), kRed);  // top and bottom of the middle column
  EXPECT_EQ(canvas->at(130, 128), kRed);
}

TEST_F(FormsWin, ShapeBorderHasItsWidthInside) {
  Control& shape = add(ControlKind::Shape, "shape", pixels(100, 100, 40, 40));
  // The width is in pixels, and the pen is drawn inward from the rect's edge.
  shape.borderWidth = 3;
  shape.borderColour = kWhite;
  const auto canvas = render("border_width");
  // The left edge at row 120 is exactly x 100 to 102: three pixels, all inside.
  EXPECT_EQ(canvas->count({100, 120, 103, 121}, kWhite), 3);
  EXPECT_EQ(canvas->at(103, 120), kGround);  // a transparent fill shows the ground
  EXPECT_EQ(canvas->at(120, 120), kGround);
  EXPECT_EQ(canvas->at(99, 120), kGround);
}

// The shape spans (100, 100) to (130, 140).
TEST_F(FormsWin, HorizontalLineFillLeavesGapsBetweenItsLines) {
  Control& bar = add(ControlKind::Shape, "bar", pixels(100, 100, 30, 40));
  bar.fillStyle = forms::FillStyle::HorizontalLines;
  bar.fillColour = kRed;
  bar.borderColour = kRed;
  const auto canvas = render("hatch");
  // Column 115 from y 102 to 137, clear of the top and bottom borders, is 36 pixels.
  const int lines = canvas->count({115, 102, 116, 138}, kRed);
  const int gaps = canvas->count({115, 102, 116, 138}, kGround);
  EXPECT_GT(lines, 2);
  // The fill's lines are thin enough that gaps outnumber them more than twice over.
  EXPECT_GT(gaps, 2 * lines);
  // Every pixel of the column is either a line or the ground, with no blended shades.
  EXPECT_EQ(lines + gaps, 36);
}

TEST_F(FormsWin, LineRunsBetweenItsPointsInItsParent) {
  // The panel's origin is (40, 40) in the window.
  Control& panel = add(ControlKind::Panel, "panel", pixels(40, 40, 200, 150));
  panel.backColour = kPanel;
  Control& line = add(panel, ControlKind::Line, "line", {});
  line.from = {1500, 450};  // (100, 30) in the panel, (140, 70) in the window
  // Both points share x 100, so the line is vertical from y 30 to y 100 in the panel.
  line.to = {1500, 1500};   // (100, 100) in the panel
  line.borderWidth = 2;
  line.borderColour = kWhite;
  const auto canvas = render("line");
  // The 2-pixel pen covers columns 139 and 140 at row 100.
  EXPECT_EQ(canvas->count({130, 100, 150, 101}, kWhite), 2);  // two pixels wide
  // It runs from its first point to its second; the round ends of a 2-pixel
  // pen reach one pixel further.
  EXPECT_EQ(canvas->count({139, 70, 142, 140}, kWhite), 2 * 70);
  // Rows 60 to 68 above the start stay clear, despite the pen's rounded ends.
  EXPECT_EQ(canvas->count({130, 60, 150, 69}, kWhite), 0);
  EXPECT_EQ(canvas->count({130, 142, 150, 160}, kWhite), 0);
}

// ---------------------------------------------------------------- labels

TEST_F(FormsWin, OpaqueLabelFillsItsRectangleTransparentOneOnlyDrawsText) {
  // The opaque label spans (10, 10) to (110, 40) in kPanel.
  Control& opaque = add(ControlKind::Label, "opaque", pixels(10, 10, 100, 30));
  opaque.backColour = kPanel;
  opaque.foreColour = kRed;
  opaque.caption = u"介绍";
  // The transparent label lies below it at y 60, over the bare ground.
  Control& clear = add(ControlKind::Label, "clear", pixels(10, 60, 100, 30));
  clear.opaque = false;
  clear.foreColour = kRed;
  clear.caption = u"介绍";
  const auto canvas = render("labels");
  // Smoothed text blends its red into what lies under it: every pixel of a
  // label is its ground, or red over that ground.
  const auto redOver = [](Colour ground) {
    // red may rise and green and blue may only fall, relative to the given ground, which matches
    // red text smoothed over it.
    return [ground](Colour c) {
      return c != ground && forms::redOf(c) >= forms::redOf(ground) &&
             forms::greenOf(c) <= forms::greenOf(ground) &&
             forms::blueOf(c) <= forms::blueOf(ground);
    };
  };
  const RECT opaqueArea{10, 10, 110, 40};
  const int opaqueText = canvas->count(opaqueArea, redOver(kPanel));
  EXPECT_GT(opaqueText, 20);
  // The opaque label's 100 × 30 = 3000 pixels are all either its colour or text over it.
  EXPECT_EQ(canvas->count(opaqueArea, kPanel) + opaqueText, 3000);
  const RECT clearArea{10, 60, 110, 90};
  const int clearText = canvas->count(clearArea, redOver(kGround));
  EXPECT_GT(clearText, 20);
  // The transparent label paints none of its own back colour; its default kPanel back colour is
  // what this count would find if it filled.
  EXPECT_EQ(canvas->count(clearArea, kPanel), 0);
  EXPECT_EQ(canvas->count(clearArea, kGround) + clearText, 3000);
}

TEST_F(FormsWin, CentredLabelHasEqualMarginsLeftAndRight) {
  // The label spans x 20 to 219, and white ink passes the redOf test below.
  Control& label = add(ControlKind::Label, "label", pixels(20, 20, 200, 30));
  label.opaque = false;
  label.foreColour = kWhite;
  label.caption = u"点击进入";
  // inkColumns returns the first and last columns holding bright ink, or −1 for both when there is
  // none.
  auto inkColumns = [](const Canvas& canvas) {
    int first = -1;
    int last = -1;
    for (int x = 20; x < 220; ++x) {
      if (canvas.count({x, 20, x + 1, 50}, [](Colour c) { return forms::redOf(c) > 128; }) > 0) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return std::pair{first, last};
  };
  const auto [leftFirst, leftLast] = inkColumns(*render("label_left"));
  // Left-aligned, the ink starts within five pixels of the label's left edge.
  EXPECT_LT(leftFirst - 20, 5);
  label.centred = true;
  const auto [first, last] = inkColumns(*render("label_centred"));
  ASSERT_GT(first, 0);
  // The left and right margins match within three pixels.
  EXPECT_NEAR(first - 20, 219 - last, 3);
  // Centring only shifts the text, so the ink keeps the same width.
  EXPECT_EQ(last - first, leftLast - leftFirst);
}

TEST_F(FormsWin, LabelWrapsItsCaptionInsideItsWidth) {
  // Thirteen characters of 12 pixels do not fit 100 pixels: a wrapping label
  // goes on to a second line, any other keeps one line, cut at its edge.
  Control& label = add(ControlKind::Label, "label", pixels(20, 20, 100, 60));
  label.opaque = false;
  label.foreColour = kWhite;
  // The caption runs past the 100-pixel width: thirteen characters at 12 pixels each is 156
  // pixels.
  label.caption = u"孩子的命运从此改变了孩子的";
  auto secondLine = [&](const Canvas& canvas) {
    // The second line's region starts 18 pixels below the label's top.
    return canvas.count({20, 38, 120, 80}, [](Colour c) { return forms::redOf(c) > 128; });
  };
  label.wordWrap = true;
  EXPECT_GT(secondLine(*render("wrapped")), 10);
  label.wordWrap = false;
  const auto oneLine = render("one_line");
  EXPECT_EQ(secondLine(*oneLine), 0);
  // Unwrapped, the ink reaches the label's right edge at x 119 and stops there.
  EXPECT_GT(oneLine->count({100, 20, 120, 38}, [](Colour c) { return forms::redOf(c) > 128; }), 10);
  EXPECT_EQ(oneLine->count({120, 20, 200, 38}, [](Colour c) { return forms::redOf(c) > 128; }), 0);
}

// ---------------------------------------------------------------- measuring

TEST(Measurer, WidthGrowsWithTheTextAndTheFont) {
  GdiTextMeasurer measurer(kScale);
  forms::Font font;
  // All three use the default font, so only the text length differs.
  const forms::Size one = measurer.measure(font, u"育");
  const forms::Size two = measurer.measure(font, u"育儿");
  const forms::Size three = measurer.measure(font, u"育儿经");
  EXPECT_GT(one.width, 0);
  EXPECT_GT(two.width, one.width);
  EXPECT_GT(three.width, two.width);
  EXPECT_EQ(one.height, two.height);
  // A measure in twips is a pixel count × 15, so its width divides by 15.
  EXPECT_EQ(one.width % 15, 0);  // whole pixels, in twips
  forms::Font big = font;
  big.points = 18;
  EXPECT_GT(measurer.measure(big, u"育儿").width, two.width);
  EXPECT_GT(measurer.measure(big, u"育儿").height, two.height);
  // A CR LF starts a new line: the width is the widest line, and the height is two line heights.
  const forms::Size lines = measurer.measure(font, u"育儿经\r\n育");
  EXPECT_EQ(lines.width, three.width);
  EXPECT_EQ(lines.height, 2 * one.height);
}

TEST(Measurer, SizesAnAutoSizedLabel) {
  Form form("Form1");
  // Through the measurer the form can size controls from their text.
  form.setMeasurer(makeTextMeasurer(kScale));
  // The label starts at 15 × 15 twips, one pixel, so any growth comes from auto-sizing.
  Control& label = form.add(form.root(), ControlKind::Label, "label", {0, 0, 15, 15});
  label.autoSize = true;
  // setCaption, not a plain assignment, is what triggers auto-sizing.
  form.setCaption(label, u"软件介绍");
  GdiTextMeasurer measurer(kScale);
  const SIZE pixels = measurer.measurePixels(label.font, u"软件介绍");
  EXPECT_GT(pixels.cx, 30);
  // The new rect is the GDI pixel size × 15 twips.
  EXPECT_EQ(label.rect.width, pixels.cx * 15);
  EXPECT_EQ(label.rect.height, pixels.cy * 15);
}

// ---------------------------------------------------------------- painting a window

TEST_F(FormsWin, PaintComposesTheDirtyRectangleInPlace) {
  // A label covering the whole form, so any painted pixel is kPanel.
  Control& label = add(ControlKind::Label, "label", pixels(0, 0, kWidth, kHeight));
  label.backColour = kPanel;
  // The window stands in as a red bitmap, so anything not painted stays red.
  Canvas window(kWidth, kHeight, kRed);
  // paint, unlike draw, writes the dirty rect at its own place in the device context.
  renderer().paint(window.dc(), {10, 20, 50, 60});
  window.saveIfAsked("paint_dirty");
  EXPECT_EQ(window.count({10, 20, 50, 60}, kPanel), 40 * 40);
  // The whole canvas has no kPanel outside the 40 × 40 rect.
  EXPECT_EQ(window.count(window.whole(), kPanel), 40 * 40);
  // A dirty rectangle reaching past the client area is cut to it.
  renderer().paint(window.dc(), {300, 220, 400, 400});
  // The rect is cut to x 300 to 320 and y 220 to 240.
  EXPECT_EQ(window.count({300, 220, 320, 240}, kPanel), 20 * 20);
}

// ---------------------------------------------------------------- the window base

// A window that notes every message it is given, with its handle as the
// object saw it then.
class RecordingWindow : public Window {
 public:
  // handle is what handle() returned when the message arrived.
  struct Seen {
    UINT message;
    HWND handle;
  };
  bool open() {
    // Both windows share this class name, so the second create must cope with a class that is
    // already registered.
    return create(GetModuleHandleW(nullptr), {.name = L"FormsWinRecording"},
                  {.style = WS_POPUP, .left = 0, .top = 0, .width = 40, .height = 30});
  }
  bool saw(UINT message) const {
    return std::any_of(seen.begin(), seen.end(),
                       [&](const Seen& s) { return s.message == message; });
  }
  std::vector<Seen> seen;

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The record is made before the base handles the message, so WM_NCDESTROY is noted with the
    // handle still set.
    seen.push_back({message, handle()});
    return Window::handleMessage(message, wParam, lParam);
  }
};

TEST(WindowBase, TheObjectHearsEveryMessageFromCreationToTheLast) {
  RecordingWindow window;
  ASSERT_TRUE(window.open());
  const HWND handle = window.handle();
  ASSERT_NE(handle, nullptr);
  ASSERT_FALSE(window.seen.empty());
  // WM_NCCREATE is the first message a new window receives, and handle() already gives the window
  // by then.
  EXPECT_EQ(window.seen.front().message, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(window.seen.front().handle, handle) << "the handle is known from the first message";
  EXPECT_TRUE(window.saw(WM_CREATE));
  // WM_NULL goes to the base handler, which returns 0 for it.
  EXPECT_EQ(SendMessageW(handle, WM_NULL, 0, 0), 0);
  EXPECT_EQ(window.seen.back().message, static_cast<UINT>(WM_NULL));

  // A second window of the same class: the class is registered once.
  RecordingWindow second;
  ASSERT_TRUE(second.open());
  EXPECT_NE(second.handle(), handle);

  // Destroying through Win32 rather than through the object still clears handle() and leaves the
  // second window alone.
  ASSERT_TRUE(DestroyWindow(handle));
  EXPECT_TRUE(window.saw(WM_DESTROY));
  EXPECT_EQ(window.seen.back().message, static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(window.handle(), nullptr);
  EXPECT_NE(second.handle(), nullptr);
}

// Leaving the block destroys the object and, with it, the window.
TEST(WindowBase, AnObjectThatGoesTakesItsWindowWithIt) {
  HWND handle = nullptr;
  {
    RecordingWindow window;
    ASSERT_TRUE(window.open());
    handle = window.handle();
  }
  // IsWindow rejects the handle, so the window is gone.
  EXPECT_FALSE(IsWindow(handle));
}

TEST(WindowBase, MousePointIsSignedClientPixels) {
  const struct {
    int x, y;
  } points[] = {{0, 0}, {17, 230}, {-1, -1}, {-300, 45}, {1023, -767}, {32767, -32768}};
  for (const auto& p : points) {
    // Sign extension of each word turns 0xFFFF back into −1 rather than 65535.
    const POINT got = mousePoint(MAKELPARAM(p.x, p.y));
    EXPECT_EQ(got.x, p.x) << p.x << "," << p.y;
    EXPECT_EQ(got.y, p.y) << p.x << "," << p.y;
  }
}

// The pump handles what waits and leaves a quit among it for the message
// loop, which ends on it with its code.
TEST(WindowBase, ThePumpLeavesTheQuitToTheLoop) {
  RecordingWindow window;
  ASSERT_TRUE(window.open());
  // The posted WM_APP sits ahead of the quit in the queue.
  PostMessageW(window.handle(), WM_APP, 0, 0);
  PostQuitMessage(7);
  // The pump handles WM_APP, then meets the quit and puts it back rather than ending.
  processPendingMessages();
  EXPECT_TRUE(window.saw(WM_APP));
  MSG waiting;
  // PM_NOREMOVE leaves the quit in place for runMessageLoop.
  ASSERT_TRUE(PeekMessageW(&waiting, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
      << "the quit is posted again";
  PostMessageW(window.handle(), WM_APP + 1, 0, 0);
  // The loop handles WM_APP + 1, posted ahead of it, then ends with the quit's code, 7.
  EXPECT_EQ(runMessageLoop(-1), 7);
  EXPECT_TRUE(window.saw(WM_APP + 1)) << "what waits before the quit is handled";
  MSG left;
  // PM_REMOVE here would remove a quit left behind; finding none shows the loop took it.
  EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is taken";
}

// ---------------------------------------------------------------- native controls

// A real top-level window showing a form; the controls whose native
// windows told it something are noted.
class FormTestWindow : public Window {
 public:
  bool open() {
    // WS_CLIPCHILDREN keeps the window's own painting from drawing over its child windows, which
    // the screen test relies on.
    return create(GetModuleHandleW(nullptr), {.name = L"FormsWinTest"},
                  {.style = WS_POPUP | WS_CLIPCHILDREN,
                   .title = L"forms",
                   .left = 0,
                   .top = 0,
                   .width = kWidth,
                   .height = kHeight});
  }
  using Window::showForm;
  std::vector<Control*> notified;

 private:
  // Only notifications that reach nativeControlNotified are recorded; the notification code is
  // ignored.
  void nativeControlNotified(Control& control, WORD) override { notified.push_back(&control); }
};

// The window with the renderer attached.
class NativeControlsTest : public FormsWin {
 protected:
  void SetUp() override {
    // The window must exist before the renderer is attached to it.
    ASSERT_TRUE(testWindow.open());
    window = testWindow.handle();

    // The panel spans (10, 10) to (310, 210) in the window, and every native control but the
    // button lies inside it.
    panel = &add(ControlKind::Panel, "Picture1", pixels(10, 10, 300, 200));
    edit = &add(*panel, ControlKind::TextBox, "Text1", pixels(20, 20, 200, 24));
    edit->text = u"C:\\Program Files\\Pelorin";
    accept = &add(*panel, ControlKind::OptionButton, "Option1", pixels(20, 60, 200, 20));
    accept->caption = u"我同意";
    decline = &add(*panel, ControlKind::OptionButton, "Option2", pixels(20, 84, 200, 20));
    decline->caption = u"我不同意";
    decline->checked = true;
    // The colour lets controlColour be checked against a known value.
    decline->backColour = rgb(0xAF, 0xCF, 0xA6);
    launch = &add(*panel, ControlKind::CheckBox, "Check1", pixels(20, 110, 200, 20));
    launch->caption = u"运行";
    launch->checked = true;
    agreement = &add(*panel, ControlKind::TextBox, "Text2", pixels(20, 140, 200, 50));
    agreement->multiLine = true;
    agreement->readOnly = true;
    agreement->verticalScroll = true;
    agreement->text = u"第一行\r\n第二行";
    // The button is a root child, outside the panel, so hiding the panel leaves it shown.
    go = &add(ControlKind::Button, "Command1", pixels(220, 212, 90, 24));
    go->caption = u"安装";

    // attach, showForm, showing the window, refresh and a pump must come in this order. That way
    // the native windows exist and are painted before a test runs, and no update region is left
    // over.
    renderer().attach(window);
    testWindow.showForm(&renderer());
    ShowWindow(window, SW_SHOWNOACTIVATE);
    renderer().refresh();
    pump();
  }

  void TearDown() override {
    // The form is taken off the window before the window is destroyed.
    testWindow.showForm(nullptr);
    if (window) DestroyWindow(window);
  }

  static void pump() { processPendingMessages(); }

  static bool hasStyle(HWND w, DWORD style) {
    // All bits of style must be set for a match, so combined styles can be checked at once.
    return (static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)) & style) == style;
  }

  static std::wstring textOf(HWND w) {
    wchar_t buffer[256] = {};
    // Text longer than 255 characters is cut; the texts here are short.
    GetWindowTextW(w, buffer, 256);
    return buffer;
  }

  HWND window = nullptr;
  Control* panel = nullptr;
  Control* edit = nullptr;
  Control* accept = nullptr;
  Control* decline = nullptr;
  Control* launch = nullptr;
  Control* agreement = nullptr;
  Control* go = nullptr;
  FormTestWindow testWindow;
  // A reference into testWindow, which is declared first and so is built before this binds to it.
  std::vector<Control*>& notified = testWindow.notified;
};

// A refresh has the window repaint the places, before and after, of what
// changed, and nothing when nothing did.
TEST_F(NativeControlsTest, RefreshRepaintsWhereTheFormChanged) {
  Control& label = add(*panel, ControlKind::Label, "Label1", pixels(230, 20, 60, 30));
  // After this refresh and pump, nothing is waiting to be repainted.
  renderer().refresh();
  pump();
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));

  label.caption = u"新";
  renderer().refresh();
  // The label sits at (230, 20) in the panel, which is (240, 30) to (300, 60) in the window.
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  EXPECT_EQ(dirty.left, 240);
  EXPECT_EQ(dirty.top, 30);
  EXPECT_EQ(dirty.right, 300);
  EXPECT_EQ(dirty.bottom, 60);
  pump();

  // 60 pixels down gives y 90 to 120. The dirty rect covers old and new places, from y 30 to 120.
  label.rect.top += 60 * 15;  // moved: its old place and its new one
  renderer().refresh();
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  EXPECT_EQ(dirty.top, 30);
  EXPECT_EQ(dirty.bottom, 120);
  pump();

  // A change to the panel's drawing dirties the whole panel, from x 10 to 310.
  panel->drawing.add(forms::PolygonOp{{{0, 0}, {5, 0}, {0, 5}}, kRed, kRed});
  renderer().refresh();
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  EXPECT_EQ(dirty.left, 10);
  EXPECT_EQ(dirty.right, 310);
  pump();

  // Refreshing with nothing changed leaves no update region.
  renderer().refresh();
  EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));
}

// A control reaching past its panel's edges is painted only inside the panel,
// and only there does its change need repainting: the panel's neighbours are
// left alone.
TEST_F(NativeControlsTest, RefreshKeepsToWhatTheParentsShow) {
  // At (−40, 150) and 400 × 80 in the panel, the label reaches from x −30 to 370 and y 160 to 240
  // in the window.
  Control& bleeding = add(*panel, ControlKind::Label, "Label1", pixels(-40, 150, 400, 80));
  renderer().refresh();
  pump();
  bleeding.backColour = kRed;
  renderer().refresh();
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  // The dirty rect is only the part within the panel, ending at its right edge x 310 and bottom
  // edge y 210.
  const RECT insidePanel{10, 160, 310, 210};
  EXPECT_TRUE(EqualRect(&dirty, &insidePanel))
      << dirty.left << "," << dirty.top << "," << dirty.right << "," << dirty.bottom;
  pump();

  // 300 pixels down puts the label at y 310 in the window, past the panel's bottom at 210.
  bleeding.rect.top = 300 * 15;  // wholly below the panel: nothing of it shows
  renderer().refresh();
  pump();
  bleeding.backColour = kWhite;
  renderer().refresh();
  EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));
}

TEST_F(NativeControlsTest, EachNativeControlIsAChildWindowShowingItsState) {
  // nativeWindow gives the child window made for the control.
  HWND editWindow = renderer().nativeWindow(*edit);
  ASSERT_NE(editWindow, nullptr);
  EXPECT_EQ(GetParent(editWindow), window);
  wchar_t className[32] = {};
  GetClassNameW(editWindow, className, 32);
  // The class name is compared without case.
  EXPECT_EQ(_wcsicmp(className, L"Edit"), 0);
  EXPECT_TRUE(hasStyle(editWindow, WS_VISIBLE));
  EXPECT_TRUE(hasStyle(editWindow, ES_AUTOHSCROLL));
  EXPECT_EQ(textOf(editWindow), L"C:\\Program Files\\Pelorin");
  RECT r{};
  GetWindowRect(editWindow, &r);
  // Screen coordinates are mapped into the parent's client area; the text box at (20, 20) in the
  // panel lands at (30, 30).
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 230);
  EXPECT_EQ(r.bottom, 54);

  HWND agreementWindow = renderer().nativeWindow(*agreement);
  EXPECT_TRUE(hasStyle(agreementWindow, ES_MULTILINE | ES_READONLY | WS_VSCROLL));
  EXPECT_EQ(textOf(agreementWindow), L"第一行\r\n第二行");

  HWND declineWindow = renderer().nativeWindow(*decline);
  // The style's type bits make it an automatic radio button, so a click checks it.
  EXPECT_EQ(GetWindowLongW(declineWindow, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
  // Checked states come from the model: decline is checked and accept is not.
  EXPECT_EQ(SendMessageW(declineWindow, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(renderer().nativeWindow(*accept), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(GetWindowLongW(renderer().nativeWindow(*launch), GWL_STYLE) & BS_TYPEMASK,
            BS_AUTOCHECKBOX);
  EXPECT_EQ(textOf(renderer().nativeWindow(*go)), L"安装");
  // Nothing the renderer did itself came back as the user's doing.
  EXPECT_TRUE(notified.empty());
}

TEST_F(NativeControlsTest, ChildWindowHidesAndShowsWithItsParent) {
  HWND editWindow = renderer().nativeWindow(*edit);
  // Hiding the panel hides its native children, while the button on the root stays visible.
  panel->visible = false;
  renderer().refresh();
  EXPECT_FALSE(hasStyle(editWindow, WS_VISIBLE));
  EXPECT_FALSE(hasStyle(renderer().nativeWindow(*decline), WS_VISIBLE));
  EXPECT_TRUE(hasStyle(renderer().nativeWindow(*go), WS_VISIBLE));
  panel->visible = true;
  // Showing the panel again leaves the edit hidden by its own flag, while its neighbours reappear.
  edit->visible = false;
  renderer().refresh();
  EXPECT_FALSE(hasStyle(editWindow, WS_VISIBLE));
  EXPECT_TRUE(hasStyle(renderer().nativeWindow(*decline), WS_VISIBLE));
  edit->visible = true;
  renderer().refresh();
  EXPECT_TRUE(hasStyle(editWindow, WS_VISIBLE));
}

TEST_F(NativeControlsTest, TypedTextFlowsBackToTheControl) {
  HWND editWindow = renderer().nativeWindow(*edit);
  // SetWindowTextW sends EN_CHANGE to the parent, just as typing does.
  SetWindowTextW(editWindow, L"D:\\书");  // as typing would: EN_CHANGE follows
  pump();
  // The model's text now holds what the window shows.
  EXPECT_EQ(edit->text, u"D:\\书");
  ASSERT_FALSE(notified.empty());
  EXPECT_EQ(notified.back(), edit);
  // And the model's own change reaches the window, without a notification.
  notified.clear();
  // A model change reaches the window on the next refresh.
  edit->text = u"E:\\";
  renderer().refresh();
  EXPECT_EQ(textOf(editWindow), L"E:\\");
  // That update must not loop back as a notification.
  EXPECT_TRUE(notified.empty());
}

TEST_F(NativeControlsTest, ClickedOptionButtonChecksItselfAndClearsItsNeighbour) {
  // BM_CLICK acts as a user click; the radio-button style does the checking, and the pump lets the
  // renderer read it back.
  SendMessageW(renderer().nativeWindow(*accept), BM_CLICK, 0, 0);
  pump();
  EXPECT_TRUE(accept->checked);
  EXPECT_FALSE(decline->checked);
  // launch is a check box, not an option button, so clicking accept leaves it checked.
  EXPECT_TRUE(launch->checked);  // another kind of control is no neighbour
  ASSERT_FALSE(notified.empty());
  EXPECT_EQ(notified.back(), accept);

  // The automatic check box flips from checked to clear on a click.
  SendMessageW(renderer().nativeWindow(*launch), BM_CLICK, 0, 0);
  pump();
  EXPECT_FALSE(launch->checked);
}

TEST_F(NativeControlsTest, OptionButtonsAndCheckBoxesGetTheirBackColour) {
  Canvas canvas(4, 4);
  // controlColour returns a brush of the control's back colour and sets the device context's
  // background to match.
  HBRUSH brush = renderer().controlColour(canvas.dc(), renderer().nativeWindow(*decline));
  ASSERT_NE(brush, nullptr);
  LOGBRUSH described{};
  GetObjectW(brush, sizeof(described), &described);
  // The brush is solid, so its colour shows in the described lbColor.
  EXPECT_EQ(described.lbColor, decline->backColour);
  EXPECT_EQ(GetBkColor(canvas.dc()), decline->backColour);
  // The button and the main window get nullptr, which leaves their colours alone.
  EXPECT_EQ(renderer().controlColour(canvas.dc(), renderer().nativeWindow(*go)), nullptr);
  EXPECT_EQ(renderer().controlColour(canvas.dc(), window), nullptr);
}

TEST_F(NativeControlsTest, WindowPaintsTheFormAroundItsChildWindows) {
  panel->backColour = kPanel;
  // An empty text box shows only its own ground at the two points sampled.
  edit->text.clear();  // the two points inside the box show its ground, not its text
  renderer().refresh();
  // RDW_UPDATENOW with RDW_ALLCHILDREN paints the window and its children before the call returns.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  pump();
  // What the screen shows of the window, through the screen's device context.
  Canvas screen(kWidth, kHeight);
  // The screen's device context is read at the window's client origin, so the capture needs the
  // window shown uncovered on screen.
  HDC screenDc = GetDC(nullptr);
  ASSERT_NE(screenDc, nullptr);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  BitBlt(screen.dc(), 0, 0, kWidth, kHeight, screenDc, origin.x, origin.y, SRCCOPY);
  ReleaseDC(nullptr, screenDc);
  screen.saveIfAsked("native_window");
  // (5, 5) lies outside the panel, which begins at (10, 10).
  EXPECT_EQ(screen.at(5, 5), kGround);
  EXPECT_EQ(screen.at(300, 100), kPanel);
  // The text box ends at x 230, so x 250 shows the panel around it.
  EXPECT_EQ(screen.at(250, 35), kPanel);  // right of the text box
  // Both points inside the box are its ground, so they are equal and neither shows the panel.
  EXPECT_NE(screen.at(120, 40), kPanel);  // inside the text box: the box's own ground
  EXPECT_EQ(screen.at(120, 40), screen.at(200, 40));
}

TEST_F(NativeControlsTest, ChildWindowIsCutToThePartInsideItsParents) {
  // At x 250 the 200-pixel box runs to 450, but the panel is only 300 pixels wide.
  edit->rect.left = pixels(250, 0, 0, 0).left;  // 250..450 in a panel 300 wide
  renderer().refresh();
  HWND editWindow = renderer().nativeWindow(*edit);
  RECT region{};
  // The region is one rectangle, the 50 pixels from 250 to 300 that lie inside the panel.
  ASSERT_EQ(GetWindowRgnBox(editWindow, &region), SIMPLEREGION);
  EXPECT_EQ(region.right - region.left, 50);
  // At x 400 no part lies within the panel, so the window is hidden rather than cut to nothing.
  edit->rect.left = pixels(400, 0, 0, 0).left;  // wholly outside: hidden
  renderer().refresh();
  EXPECT_FALSE(hasStyle(editWindow, WS_VISIBLE));
}

}  // namespace
