// The change record: after each change of the form, the places, old and new,
// of exactly the controls whose look or place changed, each clipped to its
// parents as it paints; and whether a picture may have left the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "forms/win/form_changes.h"
#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

// The client area in pixels that update and placeOf clip to; it matches the 320 × 240 root, so a
// place is cut only at the form's edges.
constexpr SIZE kClient{kWidth, kHeight};

// Compares left, then top, right and bottom in turn, so two lists holding the same rectangles sort
// alike whatever order update gave them in.
bool lessRect(const RECT& a, const RECT& b) {
  return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
}

std::vector<RECT> sorted(std::vector<RECT> rects) {
  std::sort(rects.begin(), rects.end(), lessRect);
  return rects;
}

// Writes each rectangle as "(left,top,right,bottom) ", so a failed EXPECT_EQ shows both lists; for
// example {0, 0, 320, 240} gives "(0,0,320,240) ", and an empty list gives an empty string.
std::string text(const std::vector<RECT>& rects) {
  std::string out;
  for (const RECT& r : rects) {
    out += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ") ";
  }
  return out;
}

// A bordered frame holding a caption in its corner, a picture that reaches
// past the frame's right edge, and a panel with a see-through caption of its
// own; a line and a native text box beside it, and a caption that nothing
// here changes.
struct Changes {
  // Sizes are in twips at 15 per pixel: the line's ends, 40 * 15 and 60 * 15, are pixels (40, 40)
  // and (60, 60).
  Changes() {
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    frame.border = true;
    frame.backColour = kPanel;
    caption.caption = u"caption";
    picture.picture = "test_pattern";
    deep.caption = u"deep";
    deep.opaque = false;
    line.from = {40 * 15, 40 * 15};
    line.to = {60 * 15, 60 * 15};
    untouched.caption = u"untouched";
  }
  Control& add(Control& parent, ControlKind kind, const std::string& name, forms::Rect rect) {
    return form.add(parent, kind, name, rect);
  }
  // The places each control paints at now, when shown.
  std::vector<RECT> placesOf(const std::vector<const Control*>& controls) const {
    std::vector<RECT> out;
    for (const Control* c : controls)
      if (form.isShown(*c)) out.push_back(placeOf(form, *c, kScale, kClient));
    return out;
  }

  // Members are set up in the order they are declared, so form is built before the add calls below
  // and each parent before its children.
  Form form{"window"};
  Control& frame = add(form.root(), ControlKind::Panel, "frame", pixels(20, 20, 200, 150));
  Control& caption = add(frame, ControlKind::Label, "caption", pixels(0, 0, 60, 16));
  // At 180 plus 40 in a frame 200 wide, the picture reaches 20 pixels past the frame's right edge
  // and is clipped there.
  Control& picture = add(frame, ControlKind::Image, "picture", pixels(180, 30, 40, 30));
  Control& inner = add(frame, ControlKind::Panel, "inner", pixels(10, 60, 120, 70));
  Control& deep = add(inner, ControlKind::Label, "deep", pixels(5, 5, 50, 16));
  // The line's rectangle is empty; its place comes from the from and to points set in the
  // constructor.
  Control& line = add(form.root(), ControlKind::Line, "line", pixels(0, 0, 0, 0));
  Control& box = add(form.root(), ControlKind::TextBox, "box", pixels(240, 20, 60, 20));
  Control& untouched = add(form.root(), ControlKind::Label, "untouched", pixels(240, 200, 70, 16));
};

TEST(FormChanges, EachChangeReportsTheOldAndNewPlacesOfExactlyTheControlsItTouched) {
  using Names = std::vector<std::string>;
  // Moving or hiding the frame touches every control inside it, down to deep through inner.
  const Names frameAndAllOnIt{"frame", "caption", "picture", "inner", "deep"};
  const struct {
    const char* what;
    std::function<void(Changes&)> change;
    Names touched;
  } cases[] = {
      {"a caption", [](Changes& f) { f.caption.caption = u"other"; }, {"caption"}},
      {"a colour deep down", [](Changes& f) { f.deep.foreColour = kRed; }, {"deep"}},
      {"a panel's drawing",
       [](Changes& f) {
         f.inner.drawing.add(forms::TextOp{{15, 15}, u"x", kRed, {}});
       },
       {"inner"}},
      {"another picture", [](Changes& f) { f.picture.picture = "test_solid"; }, {"picture"}},
      {"the frame moved", [](Changes& f) { f.frame.rect.left += 10 * 15; }, frameAndAllOnIt},
      {"the frame hidden", [](Changes& f) { f.frame.visible = false; }, frameAndAllOnIt},
      // The border takes pixels from what the frame's children show: the
      // picture at its edge, the caption in its corner.
      {"the frame's border gone",
       [](Changes& f) { f.frame.border = false; },
       {"frame", "caption", "picture"}},
      {"a line moved", [](Changes& f) { f.line.to.y += 20 * 15; }, {"line"}},
      {"the text box's text (native: it paints itself)",
       [](Changes& f) { f.box.text = u"typed"; },
       {}},
  };
  for (const auto& c : cases) {
    Changes f;
    FormChanges changes;
    // The first update reports the whole client area, so it is taken and marked painted before the
    // change; only the change itself is then compared.
    changes.update(f.form, kScale, kClient);
    changes.painted();
    std::vector<const Control*> touched;
    for (const std::string& name : c.touched) touched.push_back(&f.form(name));
    // Places taken before the change are the old ones. For "the frame hidden" this list is the
    // whole expectation, because hidden controls add no new place.
    std::vector<RECT> expected = f.placesOf(touched);
    c.change(f);
    // New places are added after the old ones. A moved frame therefore expects two places for each
    // of its five controls, and the text box case expects none.
    for (const RECT& now : f.placesOf(touched)) expected.push_back(now);
    const std::vector<RECT> got = sorted(changes.update(f.form, kScale, kClient));
    EXPECT_EQ(text(got), text(sorted(expected))) << c.what;
    for (const Control* control :
         {&f.frame, &f.caption, &f.picture, &f.inner, &f.deep, &f.line, &f.untouched}) {
      const bool isTouched = std::find(touched.begin(), touched.end(), control) != touched.end();
      // A parent counts as changed with a control on it.
      if (isTouched || (control != &f.frame && control != &f.inner)) {
        EXPECT_EQ(changes.changedSincePaint(*control), isTouched)
            << c.what << ": " << control->name;
      }
    }
    // A second update with no change between reports nothing: update keeps the state it compared
    // against.
    EXPECT_TRUE(changes.update(f.form, kScale, kClient).empty()) << c.what << ", then nothing";
  }
}

// Without any earlier state, update reports the whole client area. forget() drops that state, so
// the next update acts like the first.
TEST(FormChanges, TheFirstUpdateAndOneAfterForgetReportTheWholeClientArea) {
  Changes f;
  Form& form = f.form;
  FormChanges changes;
  const RECT whole{0, 0, kWidth, kHeight};
  EXPECT_EQ(text(changes.update(form, kScale, kClient)), text({whole}));
  EXPECT_TRUE(changes.update(form, kScale, kClient).empty());
  changes.forget();
  EXPECT_EQ(text(changes.update(form, kScale, kClient)), text({whole}));
}

TEST(FormChanges, AControlAddedAfterwardsIsReportedAndTheOthersStillCompared) {
  Changes f;
  Form& form = f.form;
  Control& caption = f.caption;
  FormChanges changes;
  changes.update(form, kScale, kClient);
  Control& added = f.add(f.frame, ControlKind::Label, "added", pixels(70, 4, 40, 16));
  caption.caption = u"changed too";
  // The added control has no old place and is reported once. The caption keeps its rectangle, so
  // its old and new places are equal and appear twice.
  const std::vector<RECT> expected =
      sorted({placeOf(form, added, kScale, kClient), placeOf(form, caption, kScale, kClient),
              placeOf(form, caption, kScale, kClient)});
  EXPECT_EQ(text(sorted(changes.update(form, kScale, kClient))), text(expected));
  EXPECT_TRUE(changes.update(form, kScale, kClient).empty());
  added.caption = u"new";
  // The added control is now compared too: its change gives its old and its new place, two
  // rectangles.
  EXPECT_EQ(changes.update(form, kScale, kClient).size(), 2u) << "the added one is compared too";
}

TEST(FormChanges, PicturesCanHaveLeftTheScreenOnlyWhenPlacesOrCoversChanged) {
  const struct {
    const char* what;
    std::function<void(Changes&)> change;
    bool moved;
  } cases[] = {
      {"a caption", [](Changes& f) { f.caption.caption = u"other"; }, false},
      {"a panel's drawing",
       [](Changes& f) {
         f.inner.drawing.add(forms::TextOp{{15, 15}, u"x", kRed, {}});
       },
       false},
      {"a see-through caption moved", [](Changes& f) { f.deep.rect.top += 15; }, false},
      {"an opaque caption moved", [](Changes& f) { f.caption.rect.top += 15; }, true},
      {"a caption made see-through", [](Changes& f) { f.caption.opaque = false; }, true},
      {"the picture hidden", [](Changes& f) { f.picture.visible = false; }, true},
      {"its frame moved", [](Changes& f) { f.frame.rect.top += 30; }, true},
      {"another picture", [](Changes& f) { f.picture.picture = "test_solid"; }, true},
      {"a panel without pictures hidden", [](Changes& f) { f.inner.visible = false; }, true},
      {"an opaque caption hidden", [](Changes& f) { f.untouched.visible = false; }, true},
  };
  for (const auto& c : cases) {
    Changes f;
    FormChanges changes;
    changes.update(f.form, kScale, kClient);
    // The first update counts every picture as possibly moved.
    EXPECT_TRUE(changes.picturesMoved()) << "the first update: " << c.what;
    changes.update(f.form, kScale, kClient);
    // A second update with no change clears the flag, so picturesMoved speaks only of the latest
    // update.
    EXPECT_FALSE(changes.picturesMoved()) << "nothing changed: " << c.what;
    c.change(f);
    changes.update(f.form, kScale, kClient);
    EXPECT_EQ(changes.picturesMoved(), c.moved) << c.what;
  }
}

}  // namespace
