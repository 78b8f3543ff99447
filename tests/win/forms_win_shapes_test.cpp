// Shapes and lines: fills, circles, borders and line fills.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

// Each kind is drawn in a fresh form: the rectangle reaches its corner, the oval spans the full
// width of its middle row but not the corner, and the circle, 30 wide and centred at 130, spans
// only 115 to 145 and so misses x = 108.
TEST_F(FormsWin, ShapesFillTheirOutline) {
  // A 60 × 30 rectangle at (100, 100): centre (130, 115).
  struct Case {
    forms::ShapeKind kind;
    bool centre, nearCorner, leftOfCircle;
  };
  const Case cases[] = {
      {forms::ShapeKind::Rectangle, true, true, true},
      {forms::ShapeKind::Oval, true, false, true},
      {forms::ShapeKind::Circle, true, false, false},
  };
  for (const Case& c : cases) {
    Form form("window");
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
    // Each kind's picture is saved under the number of its enumerator.
    canvas.saveIfAsked("shape_" + std::to_string(static_cast<int>(c.kind)));
    const int kind = static_cast<int>(c.kind);
    EXPECT_EQ(canvas.at(130, 115) == kRed, c.centre) << kind;
    EXPECT_EQ(canvas.at(102, 102) == kRed, c.nearCorner) << kind;
    EXPECT_EQ(canvas.at(108, 115) == kRed, c.leftOfCircle) << kind;
    // Some part of the white border lies within a pixel of the rectangle.
    EXPECT_EQ(canvas.count({99, 99, 161, 131}, kWhite) > 0, true) << kind;
    // No red reaches left of x = 100 or right of x = 160.
    EXPECT_EQ(
        canvas.count({0, 0, 100, kHeight}, kRed) + canvas.count({160, 0, kWidth, kHeight}, kRed), 0)
        << kind;
  }
}

// The circle's diameter is the shorter side, 30, centred at (130, 115); the ends of its middle row
// and column are checked, with ground a few pixels beyond.
TEST_F(FormsWin, CircleIsTheLargestCircleCentredInTheRectangle) {
  Control& shape = add(ControlKind::Shape, "shape", pixels(100, 100, 60, 30));
  shape.shape = forms::ShapeKind::Circle;
  shape.fillStyle = forms::FillStyle::Solid;
  shape.fillColour = kRed;
  shape.borderColour = kRed;
  const auto canvas = render("circle");
  EXPECT_EQ(canvas->at(116, 115), kRed);  // left end of the middle row
  EXPECT_EQ(canvas->at(143, 115), kRed);  // right end
  EXPECT_EQ(canvas->at(113, 115), kGround);
  EXPECT_EQ(canvas->at(146, 115), kGround);
  EXPECT_EQ(canvas->at(130, 101), kRed);  // top and bottom of the middle column
  EXPECT_EQ(canvas->at(130, 128), kRed);
}

TEST_F(FormsWin, ShapeBorderHasItsWidthInside) {
  Control& shape = add(ControlKind::Shape, "shape", pixels(100, 100, 40, 40));
  shape.borderWidth = 3;
  shape.borderColour = kWhite;
  const auto canvas = render("border_width");
  // A width of 3 paints exactly pixels 100 to 102 of row 120, inside the rectangle, while x = 99
  // outside it stays ground.
  EXPECT_EQ(canvas->count({100, 120, 103, 121}, kWhite), 3);
  EXPECT_EQ(canvas->at(103, 120), kGround);  // a transparent fill shows the ground
  EXPECT_EQ(canvas->at(120, 120), kGround);
  EXPECT_EQ(canvas->at(99, 120), kGround);
}

TEST_F(FormsWin, HorizontalLineFillLeavesGapsBetweenItsLines) {
  Control& bar = add(ControlKind::Shape, "bar", pixels(100, 100, 30, 40));
  bar.fillStyle = forms::FillStyle::HorizontalLines;
  bar.fillColour = kRed;
  bar.borderColour = kRed;
  const auto canvas = render("hatch");
  // One column from y = 102 to 138, 36 pixels, stays clear of the red border rows at top and
  // bottom.
  const int lines = canvas->count({115, 102, 116, 138}, kRed);
  const int gaps = canvas->count({115, 102, 116, 138}, kGround);
  EXPECT_GT(lines, 2);
  EXPECT_GT(gaps, 2 * lines);
  EXPECT_EQ(lines + gaps, 36);
}

TEST_F(FormsWin, LineRunsBetweenItsPointsInItsParent) {
  Control& panel = add(ControlKind::Panel, "panel", pixels(40, 40, 200, 150));
  panel.backColour = kPanel;
  Control& line = add(panel, ControlKind::Line, "line", {});
  line.from = {1500, 450};  // (100, 30) in the panel, (140, 70) in the window
  line.to = {1500, 1500};   // (100, 100) in the panel
  line.borderWidth = 2;
  line.borderColour = kWhite;
  const auto canvas = render("line");
  // Row 100 crosses the vertical line once, in two pixels.
  EXPECT_EQ(canvas->count({130, 100, 150, 101}, kWhite), 2);  // two pixels wide
  // It runs from its first point to its second; the round ends of a 2-pixel
  // pen reach one pixel further.
  EXPECT_EQ(canvas->count({139, 70, 142, 140}, kWhite), 2 * 70);
  // Rows above 69 and from 142 down stay clear.
  EXPECT_EQ(canvas->count({130, 60, 150, 69}, kWhite), 0);
  EXPECT_EQ(canvas->count({130, 142, 150, 160}, kWhite), 0);
}

}  // namespace
