// Twips to pixels: control edges, font heights and points.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

// Checks the conversions from twips, the form's unit, to device pixels: a control's rectangle in
// window pixels, a font's height, and points in both directions. Each case is traced by hand from
// its twips and scale.
TEST(Units, ControlEdgesAreRoundedFromWindowTwips) {
  struct Case {
    TwipsPerPixel scale;
    forms::Rect panel;
    forms::Rect child;
    RECT expected;
  };
  // In the second case the child's right edge is at 7 + 22 = 29 twips, and 29 / 15 rounds to pixel
  // 2. Its left edge is at 7 twips, and 7 / 15 rounds to pixel 0. Rounding the width alone, 22 /
  // 15, would have given 1.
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
  for (const Case& c : cases) {
    Form form("window");
    Control& panel = form.add(form.root(), ControlKind::Panel, "panel", c.panel);
    Control& child = form.add(panel, ControlKind::Label, "child", c.child);
    // The expected edges are in window pixels, with the panel's offset already added, not relative
    // to the panel.
    const RECT r = pixelRect(form, child, c.scale);
    EXPECT_EQ(r.left, c.expected.left) << c.child.left;
    EXPECT_EQ(r.top, c.expected.top) << c.child.top;
    EXPECT_EQ(r.right, c.expected.right) << c.child.width;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.child.height;
  }
}

TEST(Units, FontHeightIsNegativePointsInPixels) {
  struct Case {
    double points;
    double twipsPerPixelY;
    int height;
  };
  // Each height is the point size times 20 twips, divided by the vertical scale. For example, 56
  // points gives 1120 twips, and 1120 / 15 = 74.67, which rounds to 75.
  for (const Case& c : {Case{9, 15, -12}, Case{14.25, 15, -19}, Case{15.75, 15, -21},
                        Case{10.5, 15, -14}, Case{9, 12, -15}, Case{56, 15, -75}}) {
    forms::Font font;
    font.points = c.points;
    // Only the vertical scale varies; the horizontal 15 must not affect the height.
    EXPECT_EQ(fontHeight(font, {15, c.twipsPerPixelY}), c.height) << c.points;
  }
}

TEST(Units, PointsConvertBothWays) {
  EXPECT_EQ(toTwips(POINT{100, 50}, {15, 15}), (forms::Point{1500, 750}));
  EXPECT_EQ(toTwips(POINT{100, 50}, {12, 15}), (forms::Point{1200, 750}));
  // Pixels round to the nearest: 2152 / 15 = 143.47 gives 143, and 10090 / 15 = 672.67 gives 673.
  const POINT p = toPixels(forms::Point{2152, 10090}, {15, 15});
  EXPECT_EQ(p.x, 143);
  EXPECT_EQ(p.y, 673);
}

}  // namespace
