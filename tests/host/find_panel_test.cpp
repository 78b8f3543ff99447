// The find panel of the reader: opening and closing it, its results, the
// keys that move through them, and a result opened on the page of its match
// with the match marked.
#include <gtest/gtest.h>

#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::PolygonOp;
using forms::TextOp;

// Every test starts on the chapter screen with two articles holding "奶瓶", so a search for it lists
// chapter 3 entry 2 before chapter 5 entry 1.
class FindPanelTest : public ::testing::Test, public ReaderFixture {
 protected:
  // Cells on one page: 21 lines of 34 full-width characters.
  static constexpr int kPage = 21 * 34;
  void SetUp() override {
    // Chapter 3, entry 2: "奶瓶" at the start of page 3; chapter 5,
    // entry 1: "奶瓶" on page 1.
    content.texts[302] = fullWidthText(2) + u"奶瓶" + fullWidthText(0, 10);
    // The match stands inside highlight brackets after four blanks; the result row's context below
    // shows neither.
    content.texts[501] = u"    洗【奶瓶】要用开水。";
    // Ctrl+F does nothing on the start screen, so the fixture moves to the chapter screen first.
    model.enterChapterScreen();
  }
  // Each change of the find box's text searches again and refreshes the result rows, as the empty
  // query below shows.
  void type(const std::u16string& text) { model.findTextChanged(text); }
  // The marked cells of the page: the pale grounds drawn under characters.
  int markedCells() {
    int n = 0;
    // Each marked character gets one polygon ground on the reader's page drawing, so the number of
    // polygon ops is the number of marked cells; a two-character match marks 2.
    for (const forms::DrawOp& op : controls().reader.page.drawing.ops())
      n += std::holds_alternative<PolygonOp>(op);
    return n;
  }
};

TEST_F(FindPanelTest, CtrlFOpensThePanelOverTheChapterScreenAndTheReaderOnly) {
  // A fixture that skips SetUp's enterChapterScreen is still on the start screen.
  ReaderFixture fresh;
  fresh.model.keyDown(kKeyF, true);
  EXPECT_FALSE(fresh.model.findOpen()) << "not on the start screen";

  model.keyDown(kKeyF);  // F alone is no command
  EXPECT_FALSE(model.findOpen());
  // Ctrl+F: the true second argument adds the modifier that plain F lacked.
  model.keyDown(kKeyF, true);
  EXPECT_TRUE(model.findOpen());
  EXPECT_TRUE(controls().find.panel.visible);
  model.keyDown(kKeyEscape);
  EXPECT_FALSE(model.findOpen());

  clickOn(controls().chapters.findHotSpot);  // the drawn button beside the help button
  EXPECT_TRUE(model.findOpen());
  clickOn(controls().find.closeHotSpot);
  EXPECT_FALSE(model.findOpen());
}

TEST_F(FindPanelTest, TypingListsTheArticlesWithTheirFirstMatchInContext) {
  model.openFind();
  type(u"奶瓶");
  ASSERT_EQ(model.findResults().size(), 2u);
  EXPECT_EQ(controls().find.count.caption, u"找到 2 篇");
  // Rows follow book order, and captions is indexed from zero, so captions[1] belongs to entry 2.
  EXPECT_EQ(controls().find.rows[0].heading.caption, chapterInfo(3)->heading);
  EXPECT_EQ(controls().find.rows[0].caption.caption, chapterInfo(3)->captions[1]);
  EXPECT_EQ(controls().find.rows[0].match.caption, u"奶瓶");
  EXPECT_EQ(controls().find.rows[0].match.foreColour, kRed);
  EXPECT_EQ(controls().find.rows[1].before.caption, u"洗");
  EXPECT_EQ(controls().find.rows[1].after.caption, u"要用开水。");
  EXPECT_TRUE(controls().find.rows[1].hotSpot.visible);
  EXPECT_FALSE(controls().find.rows[2].hotSpot.visible) << "no third result";
  // The selection bar starts on the first row.
  EXPECT_EQ(controls().find.selection.rect.top, controls().find.rows[0].hotSpot.rect.top);

  type(u"");
  EXPECT_TRUE(model.findResults().empty());
  // An empty query leaves the count blank, unlike a query with no match, which shows a count of 0
  // below.
  EXPECT_EQ(controls().find.count.caption, u"") << "an empty box finds nothing and counts nothing";
  EXPECT_FALSE(controls().find.rows[0].hotSpot.visible);
  model.keyDown(kKeyEnter);
  EXPECT_TRUE(model.findOpen()) << "Enter has nothing to open";
  type(u"没有这个词");
  EXPECT_EQ(controls().find.count.caption, u"找到 0 篇");
}

TEST_F(FindPanelTest, EnterOpensTheFirstResultOnThePageOfItsMatchWithTheMatchMarked) {
  model.keyDown(kKeyF, true);
  type(u"奶瓶");
  model.keyDown(kKeyEnter);
  EXPECT_FALSE(model.findOpen());
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_EQ(model.selectedChapter(), 3);
  EXPECT_EQ(model.selectedEntry(), 2);
  EXPECT_EQ(model.currentPage(), 3);
  EXPECT_EQ(controls().reader.pageNumber.caption, u"3");
  EXPECT_EQ(markedCells(), 2);
  // The first mark lies under the page's first character: the cell at
  // (550, 760) twips, in design pixels.
  const auto& ground = std::get<PolygonOp>(controls().reader.page.drawing.ops().front());
  // Integer division gives (36, 49), so the ground's first corner sits one design pixel (15 twips)
  // above the cell's y.
  EXPECT_EQ(ground.pixels.front(), (forms::Point{550 / 15, (760 - 15) / 15}));
  // The ground's brush is not the red used for highlighted text.
  EXPECT_NE(ground.brush, kRed);
  model.previousPage();
  EXPECT_EQ(markedCells(), 0) << "page 2 holds no match";
}

TEST_F(FindPanelTest, TheArrowsChooseTheResultAndAClickOpensTheOneClicked) {
  model.openFind();
  type(u"奶瓶");
  // The selection stops at either end of the list instead of wrapping round.
  model.keyDown(kKeyUp);  // nothing above the first
  EXPECT_EQ(model.selectedFindResult(), 0);
  model.keyDown(kKeyDown);
  model.keyDown(kKeyDown);  // nothing below the last
  EXPECT_EQ(model.selectedFindResult(), 1);
  EXPECT_EQ(controls().find.selection.rect.top, controls().find.rows[1].hotSpot.rect.top);
  model.keyDown(kKeyEnter);
  EXPECT_EQ(model.selectedChapter(), 5);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_EQ(markedCells(), 2) << "the match inside the highlight marks";

  // Reopening the panel keeps the last query's results, so row 0 can be clicked without typing
  // again.
  model.openFind();
  clickOn(controls().find.rows[0].hotSpot);
  EXPECT_EQ(model.selectedChapter(), 3);
  EXPECT_EQ(model.currentPage(), 3);
}

TEST_F(FindPanelTest, ManyResultsScrollWithTheSelection) {
  // Adds eleven articles with 水 to the one in 501; the count of 12 shows that 302 holds none.
  for (int e = 1; e <= 5; ++e) content.texts[200 + e] = u"    水" + std::u16string(e, u'书');
  for (int e = 1; e <= 6; ++e) content.texts[400 + e] = u"    水。";
  model.openFind();
  type(u"水");
  ASSERT_EQ(model.findResults().size(), 12u);  // 201..205, 401..406, 501
  // Nine Downs select index 9, which is entry 405 (indices 5..10 are 401..406). The list has
  // scrolled, so that result sits on the last visible row.
  for (int i = 0; i < 9; ++i) model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedFindResult(), 9);
  EXPECT_EQ(controls().find.selection.rect.top,
            controls().find.rows[kFindRows - 1].hotSpot.rect.top);
  EXPECT_EQ(controls().find.rows[kFindRows - 1].caption.caption, chapterInfo(4)->captions[4]);
  model.keyDown(kKeyEnter);
  EXPECT_EQ(model.selectedChapter(), 4);
  EXPECT_EQ(model.selectedEntry(), 5);
}

TEST_F(FindPanelTest, EscapeReturnsToTheReaderAsItWas) {
  model.openArticle(1);
  model.nextPage();  // an empty second page of a one-line text: page 1 only
  const int page = model.currentPage();
  // The op count before the panel opens, used to check that Escape adds no marks.
  const std::size_t ops = controls().reader.page.drawing.ops().size();
  model.keyDown(kKeyF, true);
  type(u"奶瓶");
  model.keyDown(kKeyDown);
  model.keyDown(kKeyEscape);
  EXPECT_FALSE(model.findOpen());
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_EQ(model.currentPage(), page);
  EXPECT_EQ(controls().reader.page.drawing.ops().size(), ops);
  EXPECT_EQ(model.selectedChapter(), 2);
  // With the panel closed the design's keys are back: Enter closes the reader.
  model.keyDown(kKeyEnter);
  EXPECT_FALSE(controls().reader.panel.visible);
}

TEST_F(FindPanelTest, F3GoesToTheNextMatchInTheBook) {
  model.openArticle(1);
  model.keyDown(kKeyF3);
  // F3 repeats the last query through the book; with no query yet it leaves the article as it is.
  EXPECT_EQ(model.selectedEntry(), 1) << "no query yet: F3 does nothing";
  model.openFind();
  type(u"奶瓶");
  model.keyDown(kKeyEnter);
  ASSERT_EQ(model.selectedChapter(), 3);
  model.keyDown(kKeyF3);
  EXPECT_EQ(model.selectedChapter(), 5);
  EXPECT_EQ(model.currentPage(), 1);
  EXPECT_EQ(markedCells(), 2);
  model.keyDown(kKeyF3);  // round to the book's first match again
  EXPECT_EQ(model.selectedChapter(), 3);
  EXPECT_EQ(model.currentPage(), 3);
}

TEST_F(FindPanelTest, TheIntroductionIsFoundAndOpensAsTheHelpText) {
  model.openFind();
  type(u"软件介绍正文");
  // The introduction is searched along with the articles.
  ASSERT_EQ(model.findResults().size(), 1u);
  EXPECT_EQ(controls().find.rows[0].heading.caption, u"软件介绍");
  model.keyDown(kKeyEnter);
  EXPECT_EQ(controls().reader.title.caption, u"帮助说明");
  EXPECT_FALSE(controls().reader.previousArticleButton.visible);
  EXPECT_FALSE(controls().reader.nextArticleButton.visible);
  // One marked cell for each of the query's six characters.
  EXPECT_EQ(markedCells(), 6);
}

TEST_F(FindPanelTest, AnArticleOpenedOtherwiseShowsNoMarks) {
  model.openFind();
  type(u"奶瓶");
  model.keyDown(kKeyEnter);
  ASSERT_GT(markedCells(), 0);
  // Leaving and returning by article steps reopens the article on page 1 without the search's
  // marks, so marks come only with an opening from the find panel.
  model.previousArticle();
  model.nextArticle();
  EXPECT_EQ(model.currentPage(), 1);
  EXPECT_EQ(markedCells(), 0);
}

}  // namespace
}  // namespace pelorin::testing
