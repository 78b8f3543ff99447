// Labels: opaque and transparent, centred and wrapped; and measuring text
// for auto-sized labels.
#include <gtest/gtest.h>
#include <windows.h>

#include "forms/win/text_measurer.h"
#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

TEST_F(FormsWin, OpaqueLabelFillsItsRectangleTransparentOneOnlyDrawsText) {
  Control& opaque = add(ControlKind::Label, "opaque", pixels(10, 10, 100, 30));
  opaque.backColour = kPanel;
  opaque.foreColour = kRed;
  opaque.caption = u"介绍";
  Control& clear = add(ControlKind::Label, "clear", pixels(10, 60, 100, 30));
  clear.opaque = false;
  clear.foreColour = kRed;
  clear.caption = u"介绍";
  const auto canvas = render("labels");
  // Smoothed text blends its red into what lies under it: every pixel of a
  // label is its ground, or red over that ground.
  const auto redOver = [](Colour ground) {
    return [ground](Colour c) {
      return c != ground && forms::redOf(c) >= forms::redOf(ground) &&
             forms::greenOf(c) <= forms::greenOf(ground) &&
             forms::blueOf(c) <= forms::blueOf(ground);
    };
  };
  const RECT opaqueArea{10, 10, 110, 40};
  const int opaqueText = canvas->count(opaqueArea, redOver(kPanel));
  EXPECT_GT(opaqueText, 20);
  // The label is 100 × 30 pixels, 3000 in all, and each one must be panel colour or red text over
  // it.
  EXPECT_EQ(canvas->count(opaqueArea, kPanel) + opaqueText, 3000);
  const RECT clearArea{10, 60, 110, 90};
  const int clearText = canvas->count(clearArea, redOver(kGround));
  EXPECT_GT(clearText, 20);
  EXPECT_EQ(canvas->count(clearArea, kPanel), 0);
  EXPECT_EQ(canvas->count(clearArea, kGround) + clearText, 3000);
}

TEST_F(FormsWin, CentredLabelHasEqualMarginsLeftAndRight) {
  Control& label = add(ControlKind::Label, "label", pixels(20, 20, 200, 30));
  label.opaque = false;
  label.foreColour = kWhite;
  label.caption = u"点击进入";
  // Scans columns 20 to 219 over rows 20 to 49 for any pixel with red above 128; white text passes
  // and the ground, with red 10, does not. Gives (-1, -1) when no ink is found.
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
  EXPECT_LT(leftFirst - 20, 5);
  label.centred = true;
  const auto [first, last] = inkColumns(*render("label_centred"));
  ASSERT_GT(first, 0);
  // Centred: the margin at the left, first - 20, is within 3 pixels of the margin at the right,
  // 219 - last.
  EXPECT_NEAR(first - 20, 219 - last, 3);
  // Centring moves the text as a whole; its width in ink stays the same as when it is
  // left-aligned.
  EXPECT_EQ(last - first, leftLast - leftFirst);
}

TEST_F(FormsWin, LabelWrapsItsCaptionInsideItsWidth) {
  // Thirteen characters of 12 pixels do not fit 100 pixels: a wrapping label
  // goes on to a second line, any other keeps one line, cut at its edge.
  Control& label = add(ControlKind::Label, "label", pixels(20, 20, 100, 60));
  label.opaque = false;
  label.foreColour = kWhite;
  label.caption = u"孩子的命运从此改变了孩子的";
  auto secondLine = [&](const Canvas& canvas) {
    // Rows 38 to 79 lie below the first line of text.
    return canvas.count({20, 38, 120, 80}, [](Colour c) { return forms::redOf(c) > 128; });
  };
  label.wordWrap = true;
  EXPECT_GT(secondLine(*render("wrapped")), 10);
  label.wordWrap = false;
  const auto oneLine = render("one_line");
  EXPECT_EQ(secondLine(*oneLine), 0);
  // Unwrapped, the text still has ink in the last 20 columns inside the label and none from 120
  // onward.
  EXPECT_GT(oneLine->count({100, 20, 120, 38}, [](Colour c) { return forms::redOf(c) > 128; }), 10);
  EXPECT_EQ(oneLine->count({120, 20, 200, 38}, [](Colour c) { return forms::redOf(c) > 128; }), 0);
}

// ---------------------------------------------------------------- measuring

TEST(Measurer, WidthGrowsWithTheTextAndTheFont) {
  GdiTextMeasurer measurer(kScale);
  forms::Font font;
  const forms::Size one = measurer.measure(font, u"育");
  const forms::Size two = measurer.measure(font, u"育儿");
  const forms::Size three = measurer.measure(font, u"育儿经");
  EXPECT_GT(one.width, 0);
  EXPECT_GT(two.width, one.width);
  EXPECT_GT(three.width, two.width);
  EXPECT_EQ(one.height, two.height);
  // The measurer works in whole pixels of 15 twips, so every width is a multiple of 15.
  EXPECT_EQ(one.width % 15, 0);  // whole pixels, in twips
  forms::Font big = font;
  big.points = 18;
  EXPECT_GT(measurer.measure(big, u"育儿").width, two.width);
  EXPECT_GT(measurer.measure(big, u"育儿").height, two.height);
  // "\r\n" splits the text: the width is that of the longer line and the height is that of two
  // lines.
  const forms::Size lines = measurer.measure(font, u"育儿经\r\n育");
  EXPECT_EQ(lines.width, three.width);
  EXPECT_EQ(lines.height, 2 * one.height);
}

TEST(Measurer, SizesAnAutoSizedLabel) {
  Form form("window");
  form.setMeasurer(makeTextMeasurer(kScale));
  // The label starts at 15 × 15 twips, one pixel. setCaption, with autoSize set, resizes it
  // through the measurer given to the form.
  Control& label = form.add(form.root(), ControlKind::Label, "label", {0, 0, 15, 15});
  label.autoSize = true;
  form.setCaption(label, u"软件介绍");
  GdiTextMeasurer measurer(kScale);
  const SIZE pixels = measurer.measurePixels(label.font, u"软件介绍");
  EXPECT_GT(pixels.cx, 30);
  // The measurer gives whole pixels; the rectangle holds the same size in twips, 15 for each
  // pixel.
  EXPECT_EQ(label.rect.width, pixels.cx * 15);
  EXPECT_EQ(label.rect.height, pixels.cy * 15);
}

}  // namespace
