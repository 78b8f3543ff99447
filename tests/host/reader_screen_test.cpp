// The reader: opening articles, paging, colours, the window strips, closing,
// and the key routing over all screens.
#include <gtest/gtest.h>

#include "reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::TextOp;

class ReaderScreenTest : public ::testing::Test, public ReaderFixture {
 protected:
  void SetUp() override {
    content.texts[201] = fullWidthText(2, 10);  // three pages
    model.enterChapterScreen();
  }
  bool visible(const char* name) { return c(name).visible; }
  const TextOp& firstOp() { return std::get<TextOp>(c("pp1").drawing.ops().front()); }
};

TEST_F(ReaderScreenTest, OpeningTheFirstEntryShowsPage1) {
  model.openArticle(1);
  EXPECT_TRUE(visible("Picture3"));
  EXPECT_EQ(c("Picture3").rect.top, 0);
  EXPECT_EQ(c("Label13").caption, chapterInfo(2)->captions[0]);
  const forms::Control& title = c("Label13");
  EXPECT_EQ(title.rect.left, forms::roundTwips((11055 - title.rect.width) / 2.0));
  EXPECT_EQ(c("Label12").caption, u"1");
  EXPECT_FALSE(visible("Image3"));
  EXPECT_TRUE(visible("Image8"));
  EXPECT_FALSE(visible("Image7"));
  EXPECT_TRUE(visible("Image6"));
  EXPECT_EQ(pageTextOps(), 21 * 34);
  EXPECT_EQ(firstOp().at, (forms::Point{550, 760}));
}

TEST_F(ReaderScreenTest, PagingThroughAThreePageArticle) {
  model.openArticle(1);
  model.keyDown(kKeyPageUp);  // nothing before page 1
  EXPECT_EQ(model.currentPage(), 1);
  model.keyDown(kKeyPageDown);
  EXPECT_EQ(c("Label12").caption, u"2");
  EXPECT_TRUE(visible("Image7"));
  clickOn("Image6");
  EXPECT_EQ(c("Label12").caption, u"3");
  EXPECT_FALSE(visible("Image6"));
  EXPECT_EQ(pageTextOps(), 10);
  model.keyDown(kKeyRight);  // nothing after the last page
  EXPECT_EQ(model.currentPage(), 3);
  model.keyDown(kKeyLeft);
  clickOn("Image7");
  EXPECT_EQ(c("Label12").caption, u"1");
  EXPECT_FALSE(visible("Image7"));
  EXPECT_TRUE(visible("Image6"));
  EXPECT_EQ(pageTextOps(), 21 * 34);
}

TEST_F(ReaderScreenTest, ColourChangeRedrawsThePageOnShowAndStaysForTheNextArticle) {
  model.openArticle(1);
  model.nextPage();
  const auto before = c("pp1").drawing.generation();
  clickOn("Label5", 0);
  EXPECT_EQ(c("pp1").backColour, 0x00E0E0E0u);
  EXPECT_NE(c("pp1").drawing.generation(), before);
  EXPECT_EQ(c("Label12").caption, u"2");
  EXPECT_EQ(pageTextOps(), 21 * 34);
  EXPECT_TRUE(visible("Image7"));
  model.nextArticle();
  EXPECT_EQ(c("pp1").backColour, 0x00E0E0E0u);
  EXPECT_EQ(model.selectedEntry(), 2);
}

TEST_F(ReaderScreenTest, TheLastEntryHasNoNextArticle) {
  model.openArticle(5);
  EXPECT_FALSE(visible("Image8"));
  EXPECT_TRUE(visible("Image3"));
  model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 5);
  model.keyDown(kKeyUp);
  EXPECT_EQ(model.selectedEntry(), 4);
  EXPECT_EQ(model.articleText(), content.texts[204]);
}

TEST_F(ReaderScreenTest, UpOnTheFirstEntryDoesNothing) {
  model.openArticle(1);
  const int fetches = content.fetches;
  model.keyDown(kKeyUp);
  EXPECT_EQ(content.fetches, fetches);
  EXPECT_EQ(model.selectedEntry(), 1);
}

TEST_F(ReaderScreenTest, AMissingTextChangesNothing) {
  model.openArticle(1);
  model.nextPage();
  content.texts.erase(202);
  model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_EQ(model.currentPage(), 2);
  EXPECT_EQ(model.articleText(), content.texts[201]);
  EXPECT_EQ(c("Image2").rect.top, 980);
}

TEST_F(ReaderScreenTest, CloseLeavesTheChapterScreenWithTheLastOpenedEntryMarked) {
  model.openArticle(3);
  model.keyDown(kKeyEnter);
  EXPECT_FALSE(visible("Picture3"));
  EXPECT_TRUE(visible("Pic1"));
  EXPECT_TRUE(model.articleText().empty());
  EXPECT_EQ(model.selectedEntry(), 3);
  EXPECT_EQ(c("Image2").rect.top, 2760 - 220);
}

TEST_F(ReaderScreenTest, HelpTextHidesBothArticleButtonsAndKeysFollowTheTable) {
  model.nextEntry();
  model.nextEntry();  // entry 3 selected
  clickOn("Label7", 0);
  EXPECT_EQ(c("Label13").caption, u"帮助说明");
  EXPECT_EQ(model.articleText(), content.texts[104]);
  EXPECT_FALSE(visible("Image3"));
  EXPECT_FALSE(visible("Image8"));
  EXPECT_EQ(model.selectedEntry(), 3);
  model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 4);
  EXPECT_EQ(model.articleText(), content.texts[204]);
}

TEST_F(ReaderScreenTest, WindowStripIcons) {
  model.openArticle(1);
  model.nextPage();
  const auto page = c("pp1").drawing.generation();

  clickOn("Label1", 4);  // restore on the page: nothing
  EXPECT_TRUE(visible("Picture3"));
  EXPECT_FALSE(visible("Picture4"));

  clickOn("Label1", 5);  // minimise
  EXPECT_FALSE(visible("Picture3"));
  EXPECT_TRUE(visible("Picture4"));
  clickOn("Label1", 0);  // minimise on the strip: nothing
  EXPECT_FALSE(visible("Picture3"));
  EXPECT_TRUE(visible("Picture4"));
  model.keyDown(kKeyDown);  // keys now act on the chapter screen
  EXPECT_EQ(model.selectedEntry(), 2);
  EXPECT_FALSE(visible("Picture3"));

  clickOn("Label1", 1);  // restore: the same page, not drawn again
  EXPECT_TRUE(visible("Picture3"));
  EXPECT_FALSE(visible("Picture4"));
  EXPECT_EQ(c("pp1").drawing.generation(), page);
  EXPECT_EQ(c("Label12").caption, u"2");

  clickOn("Label1", 5);
  clickOn("Label15");  // the caption "答案" hides the reader, the strip stays
  EXPECT_FALSE(visible("Picture3"));
  EXPECT_TRUE(visible("Picture4"));
  clickOn("Label1", 2);  // close on the strip
  EXPECT_FALSE(visible("Picture4"));

  model.openArticle(1);
  clickOn("Label1", 3);  // close on the page keeps the text
  EXPECT_FALSE(visible("Picture3"));
  EXPECT_FALSE(visible("Picture4"));
  EXPECT_EQ(model.articleText(), content.texts[201]);
}

// A close empties the article text while the minimised strip stays; restoring
// must not then page or recolour an empty text into blank pages: the restored
// reader pages the article whose page it shows.
TEST_F(ReaderScreenTest, ARestoredReaderPagesTheArticleItShows) {
  content.texts[202] = fullWidthText(1, 5);  // two pages
  model.openArticle(1);
  model.minimiseReader();
  model.openArticle(2);  // opens over the minimised strip
  EXPECT_TRUE(visible("Picture4"));
  model.closeReader();  // empties the article text
  EXPECT_TRUE(visible("Picture4"));
  model.restoreReader();  // page 1 of entry 2 on show
  EXPECT_EQ(pageTextOps(), 21 * 34);
  model.keyDown(kKeyPageDown);
  EXPECT_EQ(c("Label12").caption, u"2");
  EXPECT_EQ(pageTextOps(), 5);
  clickOn("Label5", 3);
  EXPECT_EQ(pageTextOps(), 5);
}

TEST_F(ReaderScreenTest, ALongArticlePagesToItsEndAndBack) {
  content.texts[201] = fullWidthText(60, 1);
  model.openArticle(1);
  int pages = 1;
  while (visible("Image6")) {
    model.keyDown(kKeyPageDown);
    ++pages;
  }
  EXPECT_EQ(pages, 61);
  EXPECT_EQ(pageTextOps(), 1);
  while (visible("Image7")) model.keyDown(kKeyPageUp);
  EXPECT_EQ(model.currentPage(), 1);
  EXPECT_EQ(pageTextOps(), 21 * 34);
}

TEST_F(ReaderScreenTest, ReaderKeysIgnoreOtherKeys) {
  model.openArticle(2);
  for (int key : {0, 9, 27, 32, 36, 35, 65, 112}) model.keyDown(key);
  EXPECT_TRUE(visible("Picture3"));
  EXPECT_EQ(model.currentPage(), 1);
  EXPECT_EQ(model.selectedEntry(), 2);
}

TEST_F(ReaderScreenTest, LinesSpreadOverATallerWindow) {
  host.bounds = {0, 0, 15360, 11520};
  model.openArticle(1);
  // Client height 10950 twips: no extra spacing, line 21 at 440 * 21 + 320.
  EXPECT_EQ(std::get<TextOp>(c("pp1").drawing.ops().back()).at.y, 9560);
}

class IntroTest : public ::testing::Test, public ReaderFixture {};

TEST_F(IntroTest, IntroductionOpensOverTheChapterScreenAndReturnsToTheStartScreen) {
  host.bounds.left = 4000;
  clickOn("Label2");
  EXPECT_TRUE(model.introMode());
  EXPECT_TRUE(c("Picture3").visible);
  EXPECT_EQ(c("Label13").caption, u"软件介绍");
  EXPECT_FALSE(c("Image3").visible);
  EXPECT_FALSE(c("Image8").visible);

  model.minimiseReader();  // no minimising in intro mode
  EXPECT_TRUE(c("Picture3").visible);

  model.keyDown(kKeyUp);  // no entry 0
  EXPECT_EQ(c("Label13").caption, u"软件介绍");
  model.keyDown(kKeyDown);  // entry 2 of chapter 2
  EXPECT_EQ(c("Label13").caption, chapterInfo(2)->captions[1]);
  EXPECT_TRUE(c("Image3").visible);
  EXPECT_TRUE(model.introMode());

  model.keyDown(kKeyEnter);
  EXPECT_FALSE(c("Pic1").visible);
  EXPECT_FALSE(model.introMode());
  EXPECT_EQ(host.bounds, (forms::Rect{4000, 2000, 15360, 11520}));

  clickOn("Label17");  // the enter area then works the normal way
  EXPECT_TRUE(c("Pic1").visible);
  EXPECT_FALSE(c("Picture3").visible);
  EXPECT_FALSE(model.introMode());
}

TEST_F(IntroTest, ThePagesCloseIconAlsoReturnsToTheStartScreenButKeepsTheText) {
  model.introduction();
  model.closeReaderByIcon();
  EXPECT_FALSE(c("Pic1").visible);
  EXPECT_FALSE(model.introMode());
  EXPECT_EQ(model.articleText(), content.texts[104]);
}

}  // namespace
}  // namespace pelorin::testing
