// Panels and their pictures, what hides and clips a control, which control
// lies above, and painting a window's dirty rectangle in place.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

// The 8 × 6 picture sits unscaled at the panel's top-left: colour A in its top-left 4 × 3, B in
// the other 36 pixels, and the panel colour in the remaining 40 × 20 − 48.
TEST_F(FormsWin, PanelShowsItsColourAndItsPictureUnscaledAtTheTopLeft) {
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 30, 40, 20));
  panel.backColour = kPanel;
  panel.picture = "test_pattern";
  const auto canvas = render("panel_picture");
  EXPECT_EQ(canvas->count({20, 30, 24, 33}, kPatternA), 12);
  EXPECT_EQ(canvas->count({24, 30, 28, 33}, kPatternB), 12);
  EXPECT_EQ(canvas->count({20, 33, 28, 36}, kPatternB), 24);
  EXPECT_EQ(canvas->at(28, 30), kPanel);  // right of the picture
  EXPECT_EQ(canvas->at(20, 36), kPanel);  // below it
  EXPECT_EQ(canvas->count({20, 30, 60, 50}, kPanel), 40 * 20 - 48);
  EXPECT_EQ(canvas->at(19, 30), kGround);
  EXPECT_EQ(canvas->at(60, 49), kGround);
}

// The panel, 5 × 4, is smaller than the picture: pixel (24, 31) inside it shows the picture, while
// x = 25 and y = 34 lie outside and show the ground.
TEST_F(FormsWin, PanelPictureIsClippedToThePanel) {
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 30, 5, 4));
  panel.picture = "test_pattern";
  const auto canvas = render("panel_picture_clipped");
  EXPECT_EQ(canvas->at(24, 31), kPatternB);
  EXPECT_EQ(canvas->at(25, 31), kGround);
  EXPECT_EQ(canvas->at(22, 34), kGround);
}

TEST_F(FormsWin, BorderedPanelKeepsItsChildrenInsideTheBorder) {
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 20, 60, 30));
  panel.backColour = kPanel;
  panel.border = true;
  // The bar is as large as the panel, yet it starts at (22, 22) and leaves the edge rows at 20 and
  // 79 alone, so the child's origin lies inside the border.
  Control& bar = add(panel, ControlKind::Shape, "bar", pixels(0, 0, 60, 30));
  bar.fillStyle = forms::FillStyle::Solid;
  bar.fillColour = kRed;
  bar.borderColour = kRed;
  const auto canvas = render("bordered_panel");
  EXPECT_NE(canvas->at(20, 35), kRed);  // the border's edge lines
  EXPECT_NE(canvas->at(79, 35), kRed);
  EXPECT_NE(canvas->at(50, 20), kRed);
  EXPECT_EQ(canvas->at(22, 22), kRed);  // the client area inside it
  EXPECT_EQ(canvas->at(77, 47), kRed);
}

// ---------------------------------------------------------------- visibility and clipping

TEST_F(FormsWin, HiddenControlsDrawNothing) {
  // This render is taken before any control is added.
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
  Control& line = add(ControlKind::Line, "line", {});
  line.from = {0, 1200};
  line.to = {4500, 1200};
  line.borderColour = kWhite;
  Control& host = add(ControlKind::Panel, "host", pixels(10, 100, 100, 100));
  Control& inner = add(host, ControlKind::Label, "inner", pixels(10, 10, 50, 20));
  inner.backColour = kRed;

  const auto shown = render("hidden_shown");
  EXPECT_FALSE(shown->sameAs(*before));
  // With one control hidden the others still draw, so the canvas still differs from the empty one.
  for (Control* c : {&label, &panel, &shape, &image, &line}) {
    c->visible = false;
    const auto canvas = render("hidden_" + c->name);
    EXPECT_FALSE(canvas->sameAs(*before)) << c->name << " hid more than itself";
    c->visible = true;
  }
  for (Control* c : {&label, &panel, &shape, &image, &line, &host}) c->visible = false;
  host.visible = false;
  inner.visible = true;  // shown only while its parent is
  EXPECT_TRUE(render("hidden_all")->sameAs(*before));
}

TEST_F(FormsWin, EmptyTransparentLabelIsAHotSpotThatDrawsNothing) {
  const auto before = render("hotspot_before");
  Control& spot = add(ControlKind::Label, "spot", pixels(10, 10, 60, 20));
  spot.opaque = false;
  Control& image = add(ControlKind::Image, "area", pixels(100, 10, 60, 20));
  image.stretch = true;
  EXPECT_TRUE(render("hotspot_after")->sameAs(*before));
}

// The label would reach 160 across and 120 down but is cut at the panel's edges at 120 and 100;
// the line, at window y = 30, would run from 0 to 140 but shows only from 20 to 120.
TEST_F(FormsWin, ChildrenAreClippedToTheirParent) {
  Control& panel = add(ControlKind::Panel, "panel", pixels(20, 20, 100, 80));
  panel.backColour = kPanel;
  Control& label = add(panel, ControlKind::Label, "label", pixels(80, 60, 60, 40));
  label.backColour = kRed;
  Control& line = add(panel, ControlKind::Line, "line", {});
  line.from = {-300, 150};  // from 20 pixels left of the panel to 20 right of it
  line.to = {1800, 150};
  line.borderColour = kWhite;
  const auto canvas = render("clipped");
  EXPECT_EQ(canvas->count({100, 80, 120, 100}, kRed), 20 * 20);  // inside the panel
  EXPECT_EQ(canvas->count({120, 80, 160, 120}, kRed), 0);        // beyond its right edge
  EXPECT_EQ(canvas->count({100, 100, 120, 120}, kRed), 0);       // below it
  EXPECT_GT(canvas->count({20, 28, 120, 33}, kWhite), 90);
  EXPECT_EQ(canvas->count({0, 28, 20, 33}, kWhite), 0);
  EXPECT_EQ(canvas->count({120, 28, 140, 33}, kWhite), 0);
}

// Where the labels overlap, from 30 to 50, the one added later shows.
TEST_F(FormsWin, LaterChildrenLieAbove) {
  Control& below = add(ControlKind::Label, "below", pixels(10, 10, 40, 40));
  below.backColour = kRed;
  Control& above = add(ControlKind::Label, "above", pixels(30, 30, 40, 40));
  above.backColour = kWhite;
  auto canvas = render("stacking");
  EXPECT_EQ(canvas->at(40, 40), kWhite);
}

// The canvas starts red, so a panel count of exactly 40 × 40 over the whole window proves nothing
// outside the dirty rectangle was painted.
TEST_F(FormsWin, PaintComposesTheDirtyRectangleInPlace) {
  Control& label = add(ControlKind::Label, "label", pixels(0, 0, kWidth, kHeight));
  label.backColour = kPanel;
  Canvas window(kWidth, kHeight, kRed);
  renderer().paint(window.dc(), {10, 20, 50, 60});
  window.saveIfAsked("paint_dirty");
  EXPECT_EQ(window.count({10, 20, 50, 60}, kPanel), 40 * 40);
  EXPECT_EQ(window.count(window.whole(), kPanel), 40 * 40);
  // A dirty rectangle reaching past the client area is cut to it.
  renderer().paint(window.dc(), {300, 220, 400, 400});
  // Only the 20 × 20 part inside the client area is painted.
  EXPECT_EQ(window.count({300, 220, 320, 240}, kPanel), 20 * 20);
}

}  // namespace
