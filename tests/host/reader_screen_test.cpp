// The reader: opening articles, paging, colours, the window strips, closing,
// and the key routing over all screens.
#include <gtest/gtest.h>

#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::TextOp;

// Every test here starts on the chapter screen with text 201 replaced by a three-page article; the
// other texts, the model, host and helpers such as clickOn, controls and pageTextOps come from
// ReaderFixture.
class ReaderScreenTest : public ::testing::Test, public ReaderFixture {
 protected:
  void SetUp() override {
    // The tests below expect full pages of 21 * 34 characters and 10 characters on page 3.
    content.texts[201] = fullWidthText(2, 10);  // three pages
    // Without this, openArticle, nextEntry and the key routing would act on the start screen
    // instead of the chapter table.
    model.enterChapterScreen();
  }
  // Uses front(), so call it only after a page has been drawn with at least one character.
  const TextOp& firstOp() { return std::get<TextOp>(controls().reader.page.drawing.ops().front()); }
};

// Entry 1 of chapter 2 loads text 201 and takes its title from the chapter's first caption.
TEST_F(ReaderScreenTest, OpeningTheFirstEntryShowsPage1) {
  model.openArticle(1);
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_EQ(controls().reader.panel.rect.top, 0);
  EXPECT_EQ(controls().reader.title.caption, chapterInfo(2)->captions[0]);
  const forms::Control& title = controls().reader.title;
  // The title is centred across 11055 twips, with the half-twip rounded by roundTwips.
  EXPECT_EQ(title.rect.left, forms::roundTwips((11055 - title.rect.width) / 2.0));
  EXPECT_EQ(controls().reader.pageNumber.caption, u"1");
  EXPECT_FALSE(controls().reader.previousArticleButton.visible);
  EXPECT_TRUE(controls().reader.nextArticleButton.visible);
  EXPECT_FALSE(controls().reader.previousPageButton.visible);
  EXPECT_TRUE(controls().reader.nextPageButton.visible);
  EXPECT_EQ(pageTextOps(), 21 * 34);
  EXPECT_EQ(firstOp().at, (forms::Point{550, 760}));
}

// Uses keys, buttons and the model's own calls, so that each way of paging moves by exactly one
// page and stops at both ends.
TEST_F(ReaderScreenTest, PagingThroughAThreePageArticle) {
  model.openArticle(1);
  model.keyDown(kKeyPageUp);  // nothing before page 1
  EXPECT_EQ(model.currentPage(), 1);
  model.keyDown(kKeyPageDown);
  EXPECT_EQ(controls().reader.pageNumber.caption, u"2");
  EXPECT_TRUE(controls().reader.previousPageButton.visible);
  clickOn(controls().reader.nextPageButton);
  EXPECT_EQ(controls().reader.pageNumber.caption, u"3");
  EXPECT_FALSE(controls().reader.nextPageButton.visible);
  EXPECT_EQ(pageTextOps(), 10);
  model.keyDown(kKeyRight);  // nothing after the last page
  EXPECT_EQ(model.currentPage(), 3);
  // Left goes from 3 to 2 and the button goes from 2 to 1; page 1 must again be a full page.
  model.keyDown(kKeyLeft);
  clickOn(controls().reader.previousPageButton);
  EXPECT_EQ(controls().reader.pageNumber.caption, u"1");
  EXPECT_FALSE(controls().reader.previousPageButton.visible);
  EXPECT_TRUE(controls().reader.nextPageButton.visible);
  EXPECT_EQ(pageTextOps(), 21 * 34);
}

// A swatch changes the page's back colour and redraws it, shown by a new drawing generation. The
// page number, the page's contents and the paging buttons stay as they were, and the colour
// carries over to the next article.
TEST_F(ReaderScreenTest, ColourChangeRedrawsThePageOnShowAndStaysForTheNextArticle) {
  model.openArticle(1);
  model.nextPage();
  const auto before = controls().reader.page.drawing.generation();
  clickOn(controls().reader.colourSwatches[0]);
  EXPECT_EQ(controls().reader.page.backColour, 0x00E0E0E0u);
  EXPECT_NE(controls().reader.page.drawing.generation(), before);
  EXPECT_EQ(controls().reader.pageNumber.caption, u"2");
  EXPECT_EQ(pageTextOps(), 21 * 34);
  EXPECT_TRUE(controls().reader.previousPageButton.visible);
  model.nextArticle();
  EXPECT_EQ(controls().reader.page.backColour, 0x00E0E0E0u);
  EXPECT_EQ(model.selectedEntry(), 2);
}

// Entry 5 is the last in this table. Down there neither moves nor fetches another text, while Up
// loads entry 4's text, 204.
TEST_F(ReaderScreenTest, TheLastEntryHasNoNextArticle) {
  model.openArticle(5);
  EXPECT_FALSE(controls().reader.nextArticleButton.visible);
  EXPECT_TRUE(controls().reader.previousArticleButton.visible);
  model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 5);
  model.keyDown(kKeyUp);
  EXPECT_EQ(model.selectedEntry(), 4);
  EXPECT_EQ(model.articleText(), content.texts[204]);
}

// The fetch counter proves that Up on entry 1 does not even try to load a text.
TEST_F(ReaderScreenTest, UpOnTheFirstEntryDoesNothing) {
  model.openArticle(1);
  const int fetches = content.fetches;
  model.keyDown(kKeyUp);
  EXPECT_EQ(content.fetches, fetches);
  EXPECT_EQ(model.selectedEntry(), 1);
}

// Text 202 is erased, so Down finds nothing to open. The selection, the page and the text all
// stay, and so does the marker.
TEST_F(ReaderScreenTest, AMissingTextChangesNothing) {
  model.openArticle(1);
  model.nextPage();
  content.texts.erase(202);
  model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_EQ(model.currentPage(), 2);
  EXPECT_EQ(model.articleText(), content.texts[201]);
  // 980 is the marker's top for entry 1; entries lie 780 twips apart, so entry 3 sits at 2540.
  EXPECT_EQ(controls().chapters.entryMarker.rect.top, 980);
}

// Enter in the reader closes it and empties the article text, unlike the close icon further down,
// but keeps the entry it last showed selected.
TEST_F(ReaderScreenTest, CloseLeavesTheChapterScreenWithTheLastOpenedEntryMarked) {
  model.openArticle(3);
  model.keyDown(kKeyEnter);
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_TRUE(controls().chapters.screen.visible);
  EXPECT_TRUE(model.articleText().empty());
  EXPECT_EQ(model.selectedEntry(), 3);
  // 980 + 2 * 780 = 2540, the place of entry 3.
  EXPECT_EQ(controls().chapters.entryMarker.rect.top, 2760 - 220);
}

// The help text, 104, does not change the selection, so Down continues from entry 3 to entry 4.
TEST_F(ReaderScreenTest, HelpTextHidesBothArticleButtonsAndKeysFollowTheTable) {
  model.nextEntry();
  model.nextEntry();  // entry 3 selected
  clickOn(controls().chapters.helpHotSpot);
  EXPECT_EQ(controls().reader.title.caption, u"帮助说明");
  EXPECT_EQ(model.articleText(), content.texts[104]);
  EXPECT_FALSE(controls().reader.previousArticleButton.visible);
  EXPECT_FALSE(controls().reader.nextArticleButton.visible);
  EXPECT_EQ(model.selectedEntry(), 3);
  model.keyDown(kKeyDown);
  EXPECT_EQ(model.selectedEntry(), 4);
  EXPECT_EQ(model.articleText(), content.texts[204]);
}

// Walks the reader's minimise, restore and close icons and those on the minimised strip. Each icon
// that should do nothing is clicked in a state where it must leave both the panel and the strip as
// they are.
TEST_F(ReaderScreenTest, WindowStripIcons) {
  model.openArticle(1);
  model.nextPage();
  const auto page = controls().reader.page.drawing.generation();

  clickOn(controls().reader.restoreIcon);  // restore on the page: nothing
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_FALSE(controls().chapters.minimisedStrip.visible);

  clickOn(controls().reader.minimiseIcon);  // minimise
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_TRUE(controls().chapters.minimisedStrip.visible);
  clickOn(controls().chapters.stripMinimiseIcon);  // minimise on the strip: nothing
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_TRUE(controls().chapters.minimisedStrip.visible);
  // While the reader is minimised, Down moves the chapter selection but does not reopen the panel.
  model.keyDown(kKeyDown);  // keys now act on the chapter screen
  EXPECT_EQ(model.selectedEntry(), 2);
  EXPECT_FALSE(controls().reader.panel.visible);

  clickOn(controls().chapters.stripRestoreIcon);  // restore: the same page, not drawn again
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_FALSE(controls().chapters.minimisedStrip.visible);
  // An unchanged generation shows that restoring reuses the drawing instead of repainting it.
  EXPECT_EQ(controls().reader.page.drawing.generation(), page);
  EXPECT_EQ(controls().reader.pageNumber.caption, u"2");

  clickOn(controls().reader.minimiseIcon);
  clickOn(
      controls().chapters.answerCaption);  // the caption "答案" hides the reader, the strip stays
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_TRUE(controls().chapters.minimisedStrip.visible);
  clickOn(controls().chapters.stripCloseIcon);  // close on the strip
  EXPECT_FALSE(controls().chapters.minimisedStrip.visible);

  model.openArticle(1);
  clickOn(controls().reader.closeIcon);  // close on the page keeps the text
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_FALSE(controls().chapters.minimisedStrip.visible);
  EXPECT_EQ(model.articleText(), content.texts[201]);
}

// A close empties the article text while the minimised strip stays; restoring
// must not then page or recolour an empty text into blank pages: the restored
// reader pages the article whose page it shows.
TEST_F(ReaderScreenTest, ARestoredReaderPagesTheArticleItShows) {
  // One full page of 714 characters and 5 more.
  content.texts[202] = fullWidthText(1, 5);  // two pages
  model.openArticle(1);
  model.minimiseReader();
  model.openArticle(2);  // opens over the minimised strip
  EXPECT_TRUE(controls().chapters.minimisedStrip.visible);
  model.closeReader();  // empties the article text
  EXPECT_TRUE(controls().chapters.minimisedStrip.visible);
  model.restoreReader();  // page 1 of entry 2 on show
  // The model's page must still belong to entry 2, even though closeReader emptied the article
  // text.
  EXPECT_EQ(pageTextOps(), 21 * 34);
  model.keyDown(kKeyPageDown);
  EXPECT_EQ(controls().reader.pageNumber.caption, u"2");
  EXPECT_EQ(pageTextOps(), 5);
  clickOn(controls().reader.colourSwatches[3]);
  // A recolour redraws the same 5 characters, not a blank page.
  EXPECT_EQ(pageTextOps(), 5);
}

// 60 full pages and 1 character give 61 pages. The count starts at 1 and goes up once for each
// Page Down until the next-page button hides.
TEST_F(ReaderScreenTest, ALongArticlePagesToItsEndAndBack) {
  content.texts[201] = fullWidthText(60, 1);
  model.openArticle(1);
  int pages = 1;
  while (controls().reader.nextPageButton.visible) {
    model.keyDown(kKeyPageDown);
    ++pages;
  }
  EXPECT_EQ(pages, 61);
  EXPECT_EQ(pageTextOps(), 1);
  while (controls().reader.previousPageButton.visible) model.keyDown(kKeyPageUp);
  EXPECT_EQ(model.currentPage(), 1);
  EXPECT_EQ(pageTextOps(), 21 * 34);
}

TEST_F(ReaderScreenTest, ReaderKeysIgnoreOtherKeys) {
  model.openArticle(2);
  // None of these key codes may change the panel, the page or the entry.
  for (int key : {0, 9, 27, 32, 36, 35, 65, 112}) model.keyDown(key);
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_EQ(model.currentPage(), 1);
  EXPECT_EQ(model.selectedEntry(), 2);
}

TEST_F(ReaderScreenTest, LinesSpreadOverATallerWindow) {
  // The bounds must be set before the article opens, since the line pitch is worked out from the
  // client height at layout.
  host.bounds = {0, 0, 15360, 11520};
  model.openArticle(1);
  // Client height 10950 twips: no extra spacing, line 21 at 440 * 21 + 320.
  EXPECT_EQ(std::get<TextOp>(controls().reader.page.drawing.ops().back()).at.y, 9560);
}

// No SetUp, so each test starts from the fixture's initial screen.
class IntroTest : public ::testing::Test, public ReaderFixture {};

TEST_F(IntroTest, IntroductionOpensOverTheChapterScreenAndReturnsToTheStartScreen) {
  // A window left of 4000 must survive the return to the start screen.
  host.bounds.left = 4000;
  clickOn(controls().start.introductionLink);
  EXPECT_TRUE(model.introMode());
  EXPECT_TRUE(controls().reader.panel.visible);
  EXPECT_EQ(controls().reader.title.caption, u"软件介绍");
  EXPECT_FALSE(controls().reader.previousArticleButton.visible);
  EXPECT_FALSE(controls().reader.nextArticleButton.visible);

  model.minimiseReader();  // no minimising in intro mode
  EXPECT_TRUE(controls().reader.panel.visible);

  model.keyDown(kKeyUp);  // no entry 0
  EXPECT_EQ(controls().reader.title.caption, u"软件介绍");
  model.keyDown(kKeyDown);  // entry 2 of chapter 2
  EXPECT_EQ(controls().reader.title.caption, chapterInfo(2)->captions[1]);
  EXPECT_TRUE(controls().reader.previousArticleButton.visible);
  EXPECT_TRUE(model.introMode());

  // Enter in intro mode leaves the reader and the chapter screen together and ends intro mode.
  model.keyDown(kKeyEnter);
  EXPECT_FALSE(controls().chapters.screen.visible);
  EXPECT_FALSE(model.introMode());
  // The left edge of 4000 is kept, while the top and the size are set to 2000 and 15360 x 11520.
  EXPECT_EQ(host.bounds, (forms::Rect{4000, 2000, 15360, 11520}));

  clickOn(controls().start.enterArea);  // the enter area then works the normal way
  EXPECT_TRUE(controls().chapters.screen.visible);
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_FALSE(model.introMode());
}

// In intro mode the page's close icon also returns to the start screen, but unlike Enter on an
// article it leaves text 104 in the model.
TEST_F(IntroTest, ThePagesCloseIconAlsoReturnsToTheStartScreenButKeepsTheText) {
  model.introduction();
  model.closeReaderByIcon();
  EXPECT_FALSE(controls().chapters.screen.visible);
  EXPECT_FALSE(model.introMode());
  EXPECT_EQ(model.articleText(), content.texts[104]);
}

}  // namespace
}  // namespace pelorin::testing
