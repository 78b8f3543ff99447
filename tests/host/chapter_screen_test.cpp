// The chapter screen: entering it, choosing chapters with their pointer
// triangle and table of contents, the entry marker, and the way back.
#include <gtest/gtest.h>

#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::PolygonOp;

// Every test starts with the chapter screen already entered, so what is checked first is the state
// just after entry.
class ChapterScreenTest : public ::testing::Test, public ReaderFixture {
 protected:
  void SetUp() override { model.enterChapterScreen(); }
  // Counts the buttons 1 to 17 that carry a picture. A picture marks a highlighted chapter, so a
  // correct screen gives exactly one, or none after leaving.
  int highlightedButtons() {
    int n = 0;
    for (int i = 1; i <= 17; ++i) n += !controls().chapters.buttons[i].picture.empty();
    return n;
  }
  // The chart must hold a single white triangle whose first two corners are fixed. Only the third
  // corner, the apex that points at the chapter, changes, so that is the one returned.
  forms::Point apex() {
    const auto& ops = controls().chapters.chart.drawing.ops();
    EXPECT_EQ(ops.size(), 1u);
    const auto& polygon = std::get<PolygonOp>(ops.back());
    EXPECT_EQ(polygon.pixels[0], (forms::Point{544, 139}));
    EXPECT_EQ(polygon.pixels[1], (forms::Point{545, 217}));
    EXPECT_EQ(polygon.pen, 0x00FFFFFFu);
    EXPECT_EQ(polygon.brush, 0x00FFFFFFu);
    return polygon.pixels[2];
  }
};

TEST_F(ChapterScreenTest, EnteringSavesThePositionFillsTheScreenAndSelectsChapter2) {
  // Entering saves the start window's position so that the way back can restore it, as the return
  // test checks.
  EXPECT_EQ(model.savedWindowPosition(), (forms::Point{1000, 2000}));
  EXPECT_EQ(host.bounds, (forms::Rect{0, 0, 15360, 11520}));
  EXPECT_TRUE(controls().chapters.screen.visible);
  EXPECT_EQ(controls().chapters.screen.rect, (forms::Rect{0, 0, 15120, 10950}));
  // Centred, then 280 twips lower: (15120 - 15360) / 2 and (10950 - 11520) / 2 + 280.
  EXPECT_EQ(controls().chapters.chart.rect.left, -120);
  EXPECT_EQ(controls().chapters.chart.rect.top, -5);
  EXPECT_EQ(model.selectedChapter(), 2);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_EQ(controls().chapters.buttons[2].picture, "chapter_02_selected");
  EXPECT_EQ(model.highlightedChapter(), 2);
  EXPECT_EQ(highlightedButtons(), 1);
  EXPECT_EQ(controls().chapters.heading.caption, chapterInfo(2)->heading);
  // Chapter 2 has five entries, so captions 1 to 5 are filled and 6 to 15 are empty.
  for (int i = 1; i <= 15; ++i)
    EXPECT_EQ(controls().chapters.entries[i].caption.empty(), i > 5) << i;
  // Top 980 is the marker's place beside entry 1. The return and key tests expect it again after
  // the entry goes back to 1.
  EXPECT_EQ(controls().chapters.entryMarker.rect.top, 980);
  EXPECT_EQ(controls().chapters.listBorder.from.y, 3240);
}

TEST_F(ChapterScreenTest, TriangleApexAndLineFollowTheChapter) {
  struct Case {
    int chapter;
    forms::Point apex;
    int lineTop;
  };
  // The list border's top takes only three values among these chapters (3240, 3330, 3500), while
  // its bottom stays at 3600.
  for (const Case& k :
       {Case{3, {299, 172}, 3240}, Case{2, {299, 111}, 3240}, Case{4, {169, 280}, 3330},
        Case{8, {299, 350}, 3330}, Case{9, {425, 350}, 3500}, Case{12, {299, 560}, 3500},
        Case{13, {51, 659}, 3500}, Case{17, {458, 659}, 3500}}) {
    model.selectChapter(k.chapter);
    EXPECT_EQ(apex(), k.apex) << "chapter " << k.chapter;
    EXPECT_EQ(controls().chapters.listBorder.from.y, k.lineTop) << "chapter " << k.chapter;
    EXPECT_EQ(controls().chapters.listBorder.to.y, 3600);
    // Each new selection moves the highlight instead of adding a second one.
    EXPECT_EQ(highlightedButtons(), 1);
  }
}

TEST_F(ChapterScreenTest, AShorterChapterLeavesNoCaptionsOfALongerOne) {
  model.selectChapter(7);
  model.nextEntry();
  EXPECT_EQ(model.selectedEntry(), 2);
  // Changing chapter resets the entry to 1, even though entry 2 was chosen in chapter 7.
  model.selectChapter(3);
  EXPECT_EQ(model.selectedEntry(), 1);
  for (int i = 1; i <= 15; ++i)
    EXPECT_EQ(controls().chapters.entries[i].caption.empty(), i > 3) << i;
  EXPECT_EQ(controls().chapters.entries[4].rect.width, 0);  // an empty entry shrinks to nothing
}

TEST_F(ChapterScreenTest, MarkerStandsBesideTheSelectedEntry) {
  model.selectChapter(7);
  for (int i = 0; i < 6; ++i) model.nextEntry();
  EXPECT_EQ(model.selectedEntry(), 7);
  // Entry 7 puts the marker at top 5645, compared with 980 for entry 1.
  EXPECT_EQ(controls().chapters.entryMarker.rect.top, 5645);
  EXPECT_EQ(controls().chapters.entryMarker.rect.left, -240);
}

TEST_F(ChapterScreenTest, EntryKeysStopAtTheTopAndWrapAtTheBottom) {
  // Up at entry 1 stays at entry 1, with no wrap to the last entry.
  model.keyDown(kKeyUp);
  EXPECT_EQ(model.selectedEntry(), 1);
  for (int i = 0; i < 4; ++i) model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 5);
  // Down from entry 5, chapter 2's last, wraps to entry 1, and the marker goes back with it.
  model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_EQ(controls().chapters.entryMarker.rect.top, 980);
}

TEST_F(ChapterScreenTest, ChapterKeysStayWithinChapters2To17) {
  // Left from chapter 2 stays put, and right from 17 stays put too, so chapter 1 (the title box)
  // and 18 are never reached.
  model.keyDown(kKeyLeft);
  EXPECT_EQ(model.selectedChapter(), 2);
  model.keyDown(kKeyRight);
  EXPECT_EQ(model.selectedChapter(), 3);
  model.selectChapter(17);
  model.keyDown(kKeyRight);
  EXPECT_EQ(model.selectedChapter(), 17);
  model.keyDown(kKeyLeft);
  EXPECT_EQ(model.selectedChapter(), 16);
}

TEST_F(ChapterScreenTest, ClickingTheTitleBoxOrTheSelectedChapterChangesNothing) {
  model.nextEntry();
  // The drawing generation is saved so that any redraw of the chart, even of the same triangle,
  // would show up as a change.
  const auto generation = controls().chapters.chart.drawing.generation();
  // Button 1 is the title box and button 2 is the chapter already selected, so neither click may
  // reset the entry or redraw.
  clickOn(controls().chapters.buttons[1]);
  clickOn(controls().chapters.buttons[2]);
  EXPECT_EQ(model.selectedChapter(), 2);
  EXPECT_EQ(model.selectedEntry(), 2);
  EXPECT_EQ(controls().chapters.chart.drawing.generation(), generation);
  clickOn(controls().chapters.buttons[9]);
  EXPECT_EQ(model.selectedChapter(), 9);
}

TEST_F(ChapterScreenTest, ReturningAndEnteringAgainStartsOverAtChapter2) {
  model.selectChapter(9);
  model.nextEntry();
  clickOn(controls().chapters.backHotSpot);  // back
  EXPECT_FALSE(controls().chapters.screen.visible);
  // The window returns to the saved position and keeps the full size it took on entry.
  EXPECT_EQ(host.bounds, (forms::Rect{1000, 2000, 15360, 11520}));
  EXPECT_EQ(highlightedButtons(), 0);
  EXPECT_EQ(model.highlightedChapter(), 0);

  host.bounds.left = 3000;  // the user moves the start window
  model.enterChapterScreen();
  // The position is read again on each entry, so the moved window's new left edge is the one
  // saved.
  EXPECT_EQ(model.savedWindowPosition(), (forms::Point{3000, 2000}));
  EXPECT_EQ(model.selectedChapter(), 2);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_EQ(highlightedButtons(), 1);
  EXPECT_EQ(controls().chapters.entryMarker.rect.top, 980);
}

TEST_F(ChapterScreenTest, HoverTurnsAnEntryRedAndTheListBackgroundTurnsAllBlue) {
  forms::Control& entry = controls().chapters.entries[2];
  const forms::Point o = model.form().origin(entry);
  // A point 10 units inside the entry's origin counts as hovering over that entry.
  model.mouseMove({o.x + 10, o.y + 10});
  // 0x000000FF is red in this colour layout, and 0x00FF0000 below is blue.
  EXPECT_EQ(entry.foreColour, 0x000000FFu);
  const forms::Point list = model.form().origin(controls().chapters.list);
  // Hovering the list background, away from any entry, turns all 15 entries blue, including the
  // one that was red.
  model.mouseMove({list.x + 6000, list.y + 7000});
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(controls().chapters.entries[i].foreColour, 0x00FF0000u);
}

TEST_F(ChapterScreenTest, ClickingAnEntryOpensIt) {
  model.selectChapter(16);
  // Entries count from 1 but captions from 0: entry 4 of chapter 16 opens text 1604 and shows
  // captions[3].
  clickOn(controls().chapters.entries[4]);
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_EQ(model.articleText(), content.texts[1604]);
  EXPECT_EQ(controls().reader.title.caption, chapterInfo(16)->captions[3]);
}

TEST_F(ChapterScreenTest, EntriesBeyondTheBookShowTheNotice) {
  model.selectChapter(13);
  // Entry 5 of chapter 13 is one of the entries outside the book, so it opens the notice text 103
  // while the title still shows its own caption.
  clickOn(controls().chapters.entries[5]);
  EXPECT_EQ(model.articleText(), content.texts[103]);
  EXPECT_EQ(controls().reader.title.caption, chapterInfo(13)->captions[4]);
}

}  // namespace
}  // namespace pelorin::testing
