/*
 * Checks the forms core. A Form keeps a tree of controls placed relative to their parents and
 * hit-tests it with children clipped to their parents, passing over hidden controls and shapes. It
 * also sizes auto-size labels through a text measurer and looks controls up by name and index. The
 * caption tests cover the choice to put off measuring labels on hidden screens until
 * fitShownCaptions runs after they show. A Drawing's generation marks each change.
 */
#include <gtest/gtest.h>

#include "forms/core/form.h"

namespace forms {
namespace {

class FormTest : public ::testing::Test {
 protected:
  // Rectangles are left, top, width and height relative to the parent. On the form, the panel
  // spans 100..1100, inner spans 1000..1500 and the shape spans 100..500; top, added last, lies
  // over the panel.
  FormTest() {
    panel = &form.add(form.root(), ControlKind::Panel, "Panel", {100, 100, 1000, 1000});
    inner = &form.add(*panel, ControlKind::Label, "Inner", {900, 900, 500, 500});
    shape = &form.add(*panel, ControlKind::Shape, "Shape", {0, 0, 400, 400});
    top = &form.add(form.root(), ControlKind::Image, "Top", {0, 0, 300, 300});
  }
  Form form{"window"};
  Control* panel;
  Control* inner;
  Control* shape;
  Control* top;
};

// Later siblings lie above earlier ones, and the root answers wherever no other control takes the
// point.
TEST_F(FormTest, HitTestFindsTheTopmostControlThatTakesTheMouse) {
  EXPECT_EQ(form.hitTest({150, 150}), top);    // the image lies over the panel
  EXPECT_EQ(form.hitTest({350, 350}), panel);  // shapes never take the mouse
  EXPECT_EQ(form.hitTest({1050, 1050}), inner);
  EXPECT_EQ(form.hitTest({5000, 5000}), &form.root());
}

TEST_F(FormTest, ChildrenAreClippedToTheirParent) {
  // Inside the label's own rectangle but outside the panel that holds it.
  EXPECT_EQ(form.hitTest({1300, 1300}), &form.root());
}

TEST_F(FormTest, HiddenControlsAndTheirChildrenAreNotHit) {
  panel->visible = false;
  // isShown follows the chain of parents, while visible is the control's own flag.
  EXPECT_FALSE(form.isShown(*inner));
  EXPECT_TRUE(inner->visible);
  EXPECT_EQ(form.hitTest({1050, 1050}), &form.root());
}

TEST_F(FormTest, OriginAddsTheParents) {
  EXPECT_EQ(form.origin(*inner), (Point{1000, 1000}));
}

TEST_F(FormTest, AutoSizedLabelTakesItsCaptionsSize) {
  inner->autoSize = true;
  // The measurer gives 100 twips per character and a fixed height, so "三个字" measures 300 wide.
  form.setMeasurer([](const Font&, std::u16string_view text) {
    return Size{static_cast<std::int32_t>(text.size()) * 100, 240};
  });
  form.setCaption(*inner, u"三个字");
  EXPECT_EQ(inner->rect.width, 300);
  form.setCaption(*inner, u"");
  EXPECT_EQ(inner->rect.width, 0);
  EXPECT_EQ(form.hitTest({1000, 1000}), panel);  // an empty label cannot be hit
}

// A form with a screen of two labels that size themselves, one of them
// wrapping, and a measurer that counts what it is asked.
struct TwoScreens {
  explicit TwoScreens(bool screenShown) {
    screen.visible = screenShown;
    for (Control* label : {&plain, &wrapping}) {
      label->autoSize = true;
      label->font.points = 12;
    }
    wrapping.wordWrap = true;
    plain.caption = u"五个汉字啊";
    wrapping.caption = u"一行放不下的一段说明文字";
  }
  TextMeasurer measurer() {
    // Width is 90 per character and height is 25 per point; measured counts each call.
    return [this](const Font& font, std::u16string_view text) {
      ++measured;
      return Size{static_cast<std::int32_t>(text.size()) * 90,
                  static_cast<std::int32_t>(font.points * 25)};
    };
  }
  Form form{"window"};
  Control& screen = form.add(form.root(), ControlKind::Panel, "Screen", {0, 0, 9000, 9000});
  Control& plain = form.add(screen, ControlKind::Label, "Plain", {100, 100, 10, 10});
  Control& wrapping = form.add(screen, ControlKind::Label, "Wrapping", {100, 900, 400, 10});
  int measured = 0;
};

TEST(FormCaptions, AHiddenScreenIsMeasuredWhenFirstShownAsIfShownAtStart) {
  TwoScreens atStart(true);
  // setMeasurer measures the labels itself (see the last caption test), so the choice is made
  // before the measurer is set.
  atStart.form.measureHiddenCaptionsWhenShown();
  atStart.form.setMeasurer(atStart.measurer());

  TwoScreens later(false);
  later.form.measureHiddenCaptionsWhenShown();
  later.form.setMeasurer(later.measurer());
  EXPECT_EQ(later.measured, 0) << "a hidden screen's captions are not measured at start";
  EXPECT_EQ(later.plain.rect, (Rect{100, 100, 10, 10}));

  later.screen.visible = true;
  later.form.fitShownCaptions();
  // One call per label. The wrapping label's twelve characters measure 1080 wide, which at its
  // width of 400 makes three lines of 300.
  EXPECT_EQ(later.measured, 2);
  EXPECT_EQ(later.plain.rect, atStart.plain.rect);
  EXPECT_EQ(later.wrapping.rect, atStart.wrapping.rect);
  EXPECT_EQ(later.wrapping.rect.height, 3 * 300) << "wraps to three lines of 12-point text";

  later.form.fitShownCaptions();
  EXPECT_EQ(later.measured, 2) << "each label is measured once";
}

TEST(FormCaptions, AHiddenLabelIsMeasuredAtOnceWhenItsCaptionOrFontIsSet) {
  // The program reads a label's size right after setting its caption, to
  // place what stands beside it.
  TwoScreens f(false);
  f.form.measureHiddenCaptionsWhenShown();
  f.form.setMeasurer(f.measurer());
  f.form.setCaption(f.plain, u"三个字");
  // Three characters at 90 each.
  EXPECT_EQ(f.plain.rect.width, 270);
  Font larger = f.wrapping.font;
  larger.points = 24;
  f.form.setFont(f.wrapping, larger);
  // The larger font doubles the line height to 600, while the width of 1080 still wraps to three
  // lines.
  EXPECT_EQ(f.wrapping.rect.height, 3 * 600);

  f.screen.visible = true;
  const int before = f.measured;
  f.form.fitShownCaptions();
  EXPECT_EQ(f.measured, before) << "nothing is left to measure";
}

TEST(FormCaptions, ANewMeasurerReachesHiddenLabelsMeasuredBefore) {
  // After a change of display a screen measured on the old one and hidden
  // now takes the new sizes when it shows again.
  TwoScreens f(true);
  f.form.measureHiddenCaptionsWhenShown();
  f.form.setMeasurer(f.measurer());
  f.screen.visible = false;
  // This measurer gives 200 per character, so plain measures 5 × 200 = 1000 once shown.
  f.form.setMeasurer([](const Font&, std::u16string_view text) {
    return Size{static_cast<std::int32_t>(text.size()) * 200, 400};
  });
  EXPECT_EQ(f.plain.rect.width, 450) << "not measured while hidden";
  f.screen.visible = true;
  f.form.fitShownCaptions();
  EXPECT_EQ(f.plain.rect.width, 1000);
}

TEST(FormCaptions, WithoutTheChoiceEveryLabelIsMeasuredAtOnce) {
  TwoScreens f(false);
  f.form.setMeasurer(f.measurer());
  // One call per label, even though the screen is hidden.
  EXPECT_EQ(f.measured, 2);
  EXPECT_EQ(f.plain.rect.width, 450);
}

TEST_F(FormTest, LookupByNameAndIndex) {
  Control& second = form.add(form.root(), ControlKind::Label, "Array", {}, 2);
  EXPECT_EQ(&form("Array", 2), &second);
  EXPECT_EQ(form.find("Array", 3), nullptr);
  // A name alone means index −1, as the message shows. Both the lookup of a missing control and a
  // duplicate name-and-index pair end the process.
  EXPECT_DEATH(form("Missing"), "no control Missing\\(-1\\)");
  EXPECT_DEATH(form.add(form.root(), ControlKind::Label, "Array", {}, 2),
               "duplicate control Array\\(2\\)");
}

TEST(Drawing, GenerationChangesWithEveryChange) {
  // The generation is only compared for inequality; it moves on with each add and each clear.
  Drawing drawing;
  const auto before = drawing.generation();
  drawing.add(TextOp{{1, 2}, u"字", 0xFF, {}});
  EXPECT_NE(drawing.generation(), before);
  const auto afterAdd = drawing.generation();
  drawing.clear();
  EXPECT_NE(drawing.generation(), afterAdd);
  EXPECT_TRUE(drawing.ops().empty());
}

}  // namespace
}  // namespace forms
