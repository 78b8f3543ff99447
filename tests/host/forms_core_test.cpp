#include <gtest/gtest.h>

#include "forms/core/form.h"

namespace forms {
namespace {

class FormTest : public ::testing::Test {
 protected:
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
  EXPECT_FALSE(form.isShown(*inner));
  EXPECT_TRUE(inner->visible);
  EXPECT_EQ(form.hitTest({1050, 1050}), &form.root());
}

TEST_F(FormTest, OriginAddsTheParents) {
  EXPECT_EQ(form.origin(*inner), (Point{1000, 1000}));
}

TEST_F(FormTest, AutoSizedLabelTakesItsCaptionsSize) {
  inner->autoSize = true;
  form.setMeasurer([](const Font&, std::u16string_view text) {
    return Size{static_cast<std::int32_t>(text.size()) * 100, 240};
  });
  form.setCaption(*inner, u"三个字");
  EXPECT_EQ(inner->rect.width, 300);
  form.setCaption(*inner, u"");
  EXPECT_EQ(inner->rect.width, 0);
  EXPECT_EQ(form.hitTest({1000, 1000}), panel);  // an empty label cannot be hit
}

TEST_F(FormTest, LookupByNameAndIndex) {
  Control& second = form.add(form.root(), ControlKind::Label, "Array", {}, 2);
  EXPECT_EQ(&form("Array", 2), &second);
  EXPECT_EQ(form.find("Array", 3), nullptr);
  EXPECT_DEATH(form("Missing"), "no control Missing\\(-1\\)");
  EXPECT_DEATH(form.add(form.root(), ControlKind::Label, "Array", {}, 2),
               "duplicate control Array\\(2\\)");
}

TEST(Drawing, GenerationChangesWithEveryChange) {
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
