// The record of the place the user stopped reading: its file format, the
// records the reader ignores, and the way back to the page left.
#include <gtest/gtest.h>

#include <memory>

#include "reader/core/reading_record.h"
#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

// Each record, formatted and parsed again, must come back equal. The fixed string shows the
// layout: a tag, format version 1, then chapter, entry, position and colour in the order of the
// record's fields. A record such as {0, 0, 0, 2} keeps only a colour.
TEST(ReadingRecordFormat, RoundTrip) {
  for (const ReadingRecord& record : {ReadingRecord{3, 2, 1432, 0}, ReadingRecord{17, 6, 1, 3},
                                      ReadingRecord{0, 0, 0, 2}, ReadingRecord{16, 4, 0, 1}}) {
    const std::string bytes = formatReadingRecord(record);
    EXPECT_EQ(parseReadingRecord(bytes), record) << bytes;
  }
  EXPECT_EQ(formatReadingRecord({3, 2, 1432, 0}), "PELORIN-POSITION 1 3 2 1432 0\n");
}

// parseReadingRecord gives no record for anything but exactly one well-formed line. The cases
// cover the version, the tag, the field count, number spelling and spacing, and the ranges: 65536
// lies past the longest text and colour 4 past the swatches.
TEST(ReadingRecordFormat, BadBytesAreNoRecord) {
  const std::string good = formatReadingRecord({3, 2, 1432, 0});
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The NUL case passes a length of 31, so the std::string keeps the bytes after the embedded NUL.
  for (const Case& k : {
           Case{"empty", ""},
           Case{"truncated", good.substr(0, good.size() - 3)},
           Case{"without its line end", good.substr(0, good.size() - 1)},
           Case{"garbage", "\x89PNG\r\n\x1a\n\xff\xfe garbage\n"},
           Case{"a future version", "PELORIN-POSITION 2 3 2 1432 0\n"},
           Case{"another tag", "PELORIN-POSITIONS 1 3 2 1432 0\n"},
           Case{"a field missing", "PELORIN-POSITION 1 3 2 1432\n"},
           Case{"a field more", "PELORIN-POSITION 1 3 2 1432 0 7\n"},
           Case{"a negative position", "PELORIN-POSITION 1 3 2 -1432 0\n"},
           Case{"a position past any text", "PELORIN-POSITION 1 3 2 65536 0\n"},
           Case{"a huge number", "PELORIN-POSITION 1 3 2 99999999999999999999 0\n"},
           Case{"a leading zero", "PELORIN-POSITION 1 03 2 1432 0\n"},
           Case{"two blanks", "PELORIN-POSITION 1 3  2 1432 0\n"},
           Case{"a colour with no swatch", "PELORIN-POSITION 1 3 2 1432 4\n"},
           Case{"an entry without a chapter", "PELORIN-POSITION 1 0 2 0 0\n"},
           Case{"a position without a place", "PELORIN-POSITION 1 0 0 5 0\n"},
           Case{"two records", good + good},
           Case{"a NUL inside", std::string("PELORIN-POSITION 1 3\0 2 1432 0\n", 31)},
       }) {
    EXPECT_EQ(parseReadingRecord(k.bytes), std::nullopt) << k.what;
  }
}

// Chapter 3, entry 2 (text 302) is three full pages and five characters.
class ReadingPlaceTest : public ::testing::Test, public ReaderFixture {
 protected:
  // One page holds 21 * 34 = 714 full-width characters, the same count fullWidthText uses.
  static constexpr std::int32_t kPage = 21 * 34;
  // Text 302 becomes 3 * 714 + 5 = 2147 characters, so the entry fills four pages and the last
  // holds five characters.
  void SetUp() override { content.texts[302] = fullWidthText(3, 5); }

  // A second run of the reader over the same book, started with `record`.
  std::unique_ptr<ReaderModel> nextRun(const ReadingRecord& record, bool* restored = nullptr) {
    // Each run gets the same content and classifier but its own host, so the second run's calls
    // never mix with those recorded on host.
    auto run = std::make_unique<ReaderModel>(nextHost, content, classifier, ScreenMetrics{});
    // restoreReadingRecord reports whether the record fit the book; callers that pass no flag
    // ignore the result.
    const bool ok = run->restoreReadingRecord(record);
    if (restored) *restored = ok;
    return run;
  }
  // Reads chapter 3, entry 2 to page 3 and ends the run.
  ReadingRecord readToPage3() {
    // The chapter screen starts on chapter 2, entry 1, so one nextChapter and one nextEntry reach
    // chapter 3, entry 2.
    model.enterChapterScreen();
    model.nextChapter();
    model.nextEntry();
    model.openSelectedEntry();
    // Two page turns from page 1 leave page 3 showing before the record is taken.
    model.nextPage();
    model.nextPage();
    return model.readingRecord();
  }

  FakeHost nextHost;
};

TEST_F(ReadingPlaceTest, TheNextRunMarksTheEntryAndOpensThePageLeft) {
  const ReadingRecord record = readToPage3();
  // The position is 1-based: 2 * 714 + 1 = 1429 is the first character of page 3. Colour 2 is what
  // a run that never changed colour records.
  EXPECT_EQ(record, (ReadingRecord{3, 2, 2 * kPage + 1, 2}));

  bool restored = false;
  std::unique_ptr<ReaderModel> run = nextRun(record, &restored);
  ASSERT_TRUE(restored);
  EXPECT_FALSE(run->controls().chapters.screen.visible) << "the start screen as always";
  run->enterChapterScreen();
  EXPECT_EQ(run->selectedChapter(), 3);
  EXPECT_EQ(run->selectedEntry(), 2);
  EXPECT_EQ(run->controls().chapters.entryMarker.rect.top, 1980 - 220)
      << "the marker beside entry 2";
  EXPECT_EQ(run->highlightedChapter(), 3);
  // Enter on the chapter screen opens the selected entry, and this first opening goes straight to
  // page 3.
  run->keyDown(kKeyEnter);
  EXPECT_EQ(run->currentPage(), 3);
  EXPECT_EQ(run->controls().reader.pageNumber.caption, u"3");
  EXPECT_TRUE(run->controls().reader.previousPageButton.visible) << "the previous page is there";
  EXPECT_TRUE(run->controls().reader.nextPageButton.visible) << "page 4 follows";
  run->previousPage();
  EXPECT_EQ(run->currentPage(), 2);
  // Page 2 of text 302 starts with a full-width character, so its first text operation prints it.
  EXPECT_EQ(std::get<forms::TextOp>(run->controls().reader.page.drawing.ops().front()).text, u"书");
}

TEST_F(ReadingPlaceTest, APositionInsideAPageOpensThatPage) {
  // The page is the position divided by 714, rounded up: 714 stays on page 1, 715 starts page 2,
  // 1433 lies on page 3, and 2147, the last character, lies on page 4.
  for (const auto& [position, page] :
       {std::pair{1, 1}, {kPage, 1}, {kPage + 1, 2}, {2 * kPage + 3, 3}, {3 * kPage + 5, 4}}) {
    std::unique_ptr<ReaderModel> run = nextRun({3, 2, position, 2});
    run->enterChapterScreen();
    run->openSelectedEntry();
    EXPECT_EQ(run->currentPage(), page) << "position " << position;
  }
}

// The remembered page applies only when the remembered entry is the first article opened in the
// run.
TEST_F(ReadingPlaceTest, OnlyTheFirstOpeningOfThatEntryResumes) {
  std::unique_ptr<ReaderModel> run = nextRun({3, 2, 2 * kPage + 1, 2});
  run->enterChapterScreen();
  run->openArticle(1);  // another entry first: page 1, as always
  EXPECT_EQ(run->currentPage(), 1);
  run->nextArticle();  // entry 2, but no longer the first opening
  EXPECT_EQ(run->selectedEntry(), 2);
  EXPECT_EQ(run->currentPage(), 1);
}

TEST_F(ReadingPlaceTest, TheIntroductionLeavesTheRememberedPlaceWaiting) {
  // The record's colour applies at start. An introduction opened first neither uses up the resume
  // nor changes what closeReader writes back, so the remembered entry still opens on page 3
  // afterwards.
  std::unique_ptr<ReaderModel> run = nextRun({3, 2, 2 * kPage + 1, 0});
  run->introduction();
  EXPECT_EQ(run->selectedChapter(), 2) << "the introduction lies over chapter 2";
  EXPECT_EQ(run->controls().reader.page.backColour, 0x00E0E0E0u) << "the remembered page colour";
  run->closeReader();
  EXPECT_EQ(run->readingRecord(), (ReadingRecord{3, 2, 2 * kPage + 1, 0}))
      << "a run that only looked at the introduction keeps the place";
  run->enterChapterScreen();
  EXPECT_EQ(run->selectedChapter(), 3);
  run->openSelectedEntry();
  EXPECT_EQ(run->currentPage(), 3);
}

// Leaving from the chapter screen without opening an article records position 0, meaning no page.
// Chapter 9, entry 2 and colour 0 still come back in the next run.
TEST_F(ReadingPlaceTest, TheChapterScreenAloneIsRememberedWithoutAPage) {
  model.enterChapterScreen();
  model.selectChapter(9);
  model.nextEntry();
  model.changePageColour(0);
  EXPECT_EQ(model.readingRecord(), (ReadingRecord{9, 2, 0, 0}));
  std::unique_ptr<ReaderModel> run = nextRun(model.readingRecord());
  run->enterChapterScreen();
  EXPECT_EQ(run->selectedChapter(), 9);
  EXPECT_EQ(run->selectedEntry(), 2);
  EXPECT_EQ(run->controls().reader.page.backColour, 0x00E0E0E0u);
}

TEST_F(ReadingPlaceTest, ARecordNotInTheBookIsIgnored) {
  // end is 2147, the last character of text 302.
  const std::int32_t end = 3 * kPage + 5;
  struct Case {
    const char* what;
    ReadingRecord record;
  };
  // Each refused record leaves the run like a fresh one: the page keeps kPaper, and the chapter
  // screen shows chapter 2, entry 1.
  for (const Case& k : {
           Case{"a position past the text's end", {3, 2, end + 1, 0}},
           Case{"chapter 1, which has no entries", {1, 1, 1, 0}},
           Case{"a chapter past the last", {18, 1, 1, 0}},
           Case{"an entry the chapter lacks", {3, 4, 0, 0}},
           Case{"entry 0 of a chapter", {3, 0, 0, 0}},
       }) {
    bool restored = true;
    std::unique_ptr<ReaderModel> run = nextRun(k.record, &restored);
    EXPECT_FALSE(restored) << k.what;
    EXPECT_EQ(run->controls().reader.page.backColour, kPaper) << k.what;
    run->enterChapterScreen();
    EXPECT_EQ(run->selectedChapter(), 2) << k.what;
    EXPECT_EQ(run->selectedEntry(), 1) << k.what;
  }
  // The last character of the text still opens.
  bool restored = false;
  // 2147 itself lies inside the text, so only end + 1 is refused.
  nextRun({3, 2, end, 0}, &restored);
  EXPECT_TRUE(restored);
}

TEST_F(ReadingPlaceTest, AnEntryWhoseTextIsMissingIsIgnored) {
  // With text 302 gone, the record names an entry the content cannot supply, so restoring fails
  // even at position 1.
  content.texts.erase(302);
  bool restored = true;
  nextRun({3, 2, 1, 0}, &restored);
  EXPECT_FALSE(restored);
}

}  // namespace
}  // namespace pelorin::testing
