// The reader's window reads which modifiers are held only for the keys that
// modifiersMatter names. Every other key must do the same on every screen
// with Ctrl and Shift held as without: otherwise leaving them out would
// change what the key does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/core/reader_keys.h"
#include "tests/host/reader_walk_support.h"

namespace pelorin::testing {
namespace {

// A model of its own, with the shared classifier: hundreds are made.
struct Reader {
  Reader() : model(host, content, sharedClassifier(), ScreenMetrics{}) {
    content.texts[201] = fullWidthText(2, 10);  // three pages
  }
  FakeHost host;
  FakeContent content;
  ReaderModel model;
};

struct Place {
  const char* name;
  std::function<void(Reader&)> reach;
};

std::vector<Place> places() {
  const auto article = [](Reader& r) {
    r.model.enterChapterScreen();
    r.model.openArticle(1);
  };
  return {
      {"start screen", [](Reader&) {}},
      {"start screen with its focus marks", [](Reader& r) { r.model.keyDown(kKeyTab); }},
      {"introduction", [](Reader& r) { r.model.introduction(); }},
      {"chapter screen", [](Reader& r) { r.model.enterChapterScreen(); }},
      {"an article's first page", article},
      {"an article's second page",
       [article](Reader& r) {
         article(r);
         r.model.keyDown(kKeyPageDown);
       }},
      {"minimised reader",
       [article](Reader& r) {
         article(r);
         r.model.minimiseReader();
       }},
      {"find with results",
       [](Reader& r) {
         r.model.enterChapterScreen();
         r.model.openFind();
         r.model.findTextChanged(u"篇");
       }},
  };
}

// The difference Ctrl and Shift make to `key` at `place`; empty when none.
std::string differenceModifiersMake(const Place& place, int key) {
  Reader plain;
  Reader held;
  place.reach(plain);
  place.reach(held);
  plain.model.keyDown(key, false, false);
  held.model.keyDown(key, true, true);
  const ModelState without = snapshot(plain.model, plain.host);
  ModelState with = snapshot(held.model, held.host);
  // The same control of each model, for the comparison and its names.
  for (std::size_t i = 0; i < with.controls.size() && i < without.controls.size(); ++i)
    with.controls[i].control = without.controls[i].control;
  std::string differs = difference(without, with, plain.model.controls());
  if (plain.model.focusMarkRect() != held.model.focusMarkRect())
    differs += differs.empty() ? "focus mark" : "; focus mark";
  return differs;
}

TEST(ReaderModifierKeys, EveryOtherKeyDoesTheSameWithCtrlAndShiftHeld) {
  for (const Place& place : places()) {
    for (int key = 1; key < 255; ++key) {
      if (modifiersMatter(key)) continue;
      EXPECT_EQ(differenceModifiersMake(place, key), "")
          << "key " << key << " at the " << place.name;
    }
  }
}

// The comparison above sees what a modifier changes.
TEST(ReaderModifierKeys, CtrlFAndShiftTabDifferFromFAndTab) {
  ASSERT_TRUE(modifiersMatter('F'));
  ASSERT_TRUE(modifiersMatter(kKeyTab));
  const std::vector<Place> all = places();
  EXPECT_NE(differenceModifiersMake(all[3], 'F'), "") << "Ctrl+F opens find";
  EXPECT_NE(differenceModifiersMake(all[1], kKeyTab), "") << "Shift+Tab moves the mark back";
}

}  // namespace
}  // namespace pelorin::testing
