// The whole book as a user meets it, in one run of the real Pelorin.exe:
// the introduction, the chapter screen, reading an article to its end,
// recolouring, minimising and restoring the reader, other chapters, and the
// way out. Registered for a small desktop and for a large one with a taskbar;
// every step leaves a screenshot in $PELORIN_SHOTS.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_screens.h"
#include "tests/e2e/reader/reader_session.h"

namespace {

using namespace e2e;
using namespace reader_e2e;

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kGreySwatch = 0x00E0E0E0;  // Label5(0)
constexpr int kGreySwatchIndex = 0;
// Chapter 3, entry 2 ("不吼不打，也能立规矩") is four pages long.
constexpr int kChapter3Entry2Pages = 4;

// The client pixels of the page, and of its text above the buttons.
RECT pageRect(const ReaderGeometry& g) {
  return g.page().pixels();
}
RECT textRect(const ReaderGeometry& g) {
  return g.pageText().pixels();
}

TEST(ReaderJourney, ThroughTheWholeBook) {
  ReaderSession reader(L"journey");
  const Window& window = reader.window();
  const RECT startRect = window.outerRect();
  const RECT centred = ReaderGeometry::startWindow(screenSize());
  EXPECT_TRUE(EqualRect(&startRect, &centred)) << "the start window stands in the middle";
  Screenshot shot = reader.saveStep(L"start-screen");
  ASSERT_GT(titlePasses(shot, ReaderGeometry::title().pixels()).red, 1000);

  // The introduction opens the reader over the chapter screen, full screen.
  reader.click(ReaderGeometry::introductionLink());
  ASSERT_TRUE(reader.fullScreen());
  ReaderGeometry g = reader.geometry();
  const Screenshot introduction = reader.saveStep(L"introduction");
  EXPECT_TRUE(pageOn(introduction, g, kPaper));
  EXPECT_TRUE(buttonHidden(introduction, g, ReaderButton::PreviousArticle, kPaper));
  EXPECT_TRUE(buttonHidden(introduction, g, ReaderButton::NextArticle, kPaper));
  EXPECT_TRUE(buttonHidden(introduction, g, ReaderButton::PreviousPage, kPaper));
  EXPECT_TRUE(buttonShown(introduction, g, ReaderButton::Close, kPaper));
  EXPECT_TRUE(buttonShown(introduction, g, ReaderButton::NextPage, kPaper));

  // Down opens entry 2 of chapter 2 in its place.
  reader.key(VK_DOWN);
  shot = reader.saveStep(L"chapter-2-entry-2");
  EXPECT_GT(differingPixels(introduction, shot, textRect(g)), 1000) << "another page shows";
  EXPECT_TRUE(buttonShown(shot, g, ReaderButton::PreviousArticle, kPaper));
  EXPECT_TRUE(buttonShown(shot, g, ReaderButton::NextArticle, kPaper));

  // Enter ends the introduction: back to the start screen, where it stood.
  reader.key(VK_RETURN);
  EXPECT_TRUE(reader.atRect(startRect));
  shot = reader.saveStep(L"start-screen-again");
  EXPECT_GT(titlePasses(shot, ReaderGeometry::title().pixels()).red, 1000);

  // The enter area shows the chapter screen with chapter 2 selected.
  reader.click(ReaderGeometry::enterArea());
  ASSERT_TRUE(reader.fullScreen());
  g = reader.geometry();
  const Screenshot chapter2 = reader.saveStep(L"chapter-2");
  EXPECT_TRUE(chapterHighlighted(chapter2, g, 2));
  EXPECT_EQ(chapter2.pixel(nearApex(g, 2)), kWhite) << "the pointer triangle of chapter 2";
  for (int n = 3; n <= kChapterCount; ++n) {
    EXPECT_FALSE(chapterHighlighted(chapter2, g, n)) << "chapter " << n;
  }
  const RECT client{0, 0, chapter2.width(), chapter2.height()};
  if (designTwips(g.client().cx) > 1024 * kTwipsPerPixel) {
    EXPECT_EQ(chapter2.pixel(Pixel{0, 0}), kChapterScreenBlue)
        << "the chapter screen fills the window";
    EXPECT_EQ(chapter2.pixel(Pixel{client.right - 1, client.bottom - 1}), kChapterScreenBlue);
  }

  // Right selects chapter 3.
  reader.key(VK_RIGHT);
  const Screenshot chapter3 = reader.saveStep(L"chapter-3");
  EXPECT_TRUE(chapterHighlighted(chapter3, g, 3));
  EXPECT_FALSE(chapterHighlighted(chapter3, g, 2));
  EXPECT_GT(differingPixels(chapter2, chapter3, g.chapterButton(2).pixels()), 100);
  EXPECT_EQ(chapter3.pixel(nearApex(g, 3)), kWhite);

  // Down, Enter: entry 2 of chapter 3 in the reader, on page 1.
  reader.key(VK_DOWN);
  reader.key(VK_RETURN);
  Screenshot page = reader.saveStep(L"chapter-3-entry-2-page-1");
  EXPECT_TRUE(pageOn(page, g, kPaper));
  EXPECT_TRUE(buttonShown(page, g, ReaderButton::PreviousArticle, kPaper));
  EXPECT_TRUE(buttonHidden(page, g, ReaderButton::PreviousPage, kPaper));
  EXPECT_TRUE(buttonShown(page, g, ReaderButton::NextPage, kPaper));

  // Page Down to the last page: each page new, the previous-page button shown.
  int pages = 1;
  while (buttonShown(page, g, ReaderButton::NextPage, kPaper) && pages < 20) {
    reader.key(VK_NEXT);
    const Screenshot next = reader.clientShot();
    EXPECT_GT(differingPixels(page, next, textRect(g)), 1000) << "page " << pages + 1;
    EXPECT_TRUE(buttonShown(next, g, ReaderButton::PreviousPage, kPaper)) << "page " << pages + 1;
    page = next;
    ++pages;
  }
  EXPECT_EQ(pages, kChapter3Entry2Pages);
  page = reader.saveStep(L"last-page");
  EXPECT_TRUE(buttonHidden(page, g, ReaderButton::NextPage, kPaper));

  // Past the last page, Page Down and Right change nothing.
  reader.key(VK_NEXT);
  reader.key(VK_RIGHT);
  shot = reader.clientShot();
  EXPECT_EQ(differingPixels(page, shot, pageRect(g)), 0) << "the same page, pixel for pixel";

  // The grey swatch recolours the same page; its number stays.
  reader.click(g.swatch(kGreySwatchIndex));
  const Screenshot grey = reader.saveStep(L"last-page-grey");
  EXPECT_TRUE(pageOn(grey, g, kGreySwatch));
  // The text below the swatches and above the buttons (whose pictures carry
  // the first paper colour around their rounded corners).
  const Area text = g.pageText();
  const RECT belowSwatches =
      Area{text.left, text.top + 600, text.width, text.height - 600}.pixels();
  EXPECT_EQ(grey.count(kPaper, belowSwatches), 0) << "no paper of the old colour is left";
  EXPECT_GT(otherThan(page, kPaper, g.pageNumber().pixels()), 10) << "a page number shows";
  EXPECT_EQ(differingInk(page, kPaper, grey, kGreySwatch, g.pageNumber().pixels()), 0)
      << "the page number is unchanged";
  EXPECT_LT(differingInk(page, kPaper, grey, kGreySwatch, belowSwatches),
            otherThan(page, kPaper, belowSwatches) / 50)
      << "the same text, on the new colour";

  // The minimise icon shows the chapter screen with the minimised strip.
  reader.click(g.pageIcon(5));
  shot = reader.saveStep(L"minimised");
  EXPECT_GT(shot.count(kStripBlue, g.minimisedStrip().pixels(1)), 100);
  EXPECT_TRUE(chapterHighlighted(shot, g, 3));
  // The restore icon brings the same page back.
  reader.click(g.minimisedStripIcon(1));
  shot = reader.saveStep(L"restored");
  EXPECT_EQ(differingPixels(grey, shot, pageRect(g)), 0);

  // Up: the previous article, entry 1, drawn on the colour chosen.
  reader.key(VK_UP);
  shot = reader.saveStep(L"chapter-3-entry-1");
  EXPECT_TRUE(pageOn(shot, g, kGreySwatch));
  EXPECT_GT(differingPixels(grey, shot, textRect(g)), 1000);
  EXPECT_TRUE(buttonHidden(shot, g, ReaderButton::PreviousArticle, kGreySwatch));
  EXPECT_TRUE(buttonShown(shot, g, ReaderButton::NextArticle, kGreySwatch));
  EXPECT_TRUE(buttonHidden(shot, g, ReaderButton::PreviousPage, kGreySwatch));

  // Enter closes the reader: the chapter screen, chapter 3 still selected.
  reader.key(VK_RETURN);
  shot = reader.saveStep(L"reader-closed");
  EXPECT_TRUE(reader.fullScreen());
  EXPECT_TRUE(chapterHighlighted(shot, g, 3));
  EXPECT_EQ(differingPixels(chapter3, shot, g.chapterPanel().pixels()), 0)
      << "the chapter screen as it was left, the marker beside entry 1 again";

  // Other chapters: each highlights its button and points its triangle.
  int previous = 3;
  for (const int n : {9, 13}) {
    reader.click(g.chapterButton(n));
    shot = reader.saveStep(L"chapter-" + std::to_wstring(n));
    EXPECT_TRUE(chapterHighlighted(shot, g, n)) << "chapter " << n;
    EXPECT_FALSE(chapterHighlighted(shot, g, previous)) << "chapter " << previous;
    EXPECT_EQ(shot.pixel(nearApex(g, n)), kWhite) << "the triangle of chapter " << n;
    if (!pointerTriangle(n).contains(nearApexInPanel(previous))) {
      EXPECT_NE(shot.pixel(nearApex(g, previous)), kWhite)
          << "the triangle of chapter " << previous << " is gone";
    }
    previous = n;
  }

  // The back hot spot: the start screen, at its size, where it stood.
  reader.click(g.backSpot());
  EXPECT_TRUE(reader.atRect(startRect));
  const Screenshot start = reader.saveStep(L"back-to-start");
  EXPECT_GT(titlePasses(start, ReaderGeometry::title().pixels()).red, 1000);

  // The exit link: No keeps the start screen, Yes ends the program.
  reader.click(ReaderGeometry::exitLink());
  MessageDialog question = reader.waitForQuestion();
  reader.saveStep(L"exit-question");
  question.click(IDNO);
  EXPECT_TRUE(reader.atRect(startRect));
  shot = reader.clientShot();
  EXPECT_EQ(differingPixels(start, shot, RECT{0, 0, shot.width(), shot.height()}), 0);
  reader.click(ReaderGeometry::exitLink());
  reader.waitForQuestion().click(IDYES);
  EXPECT_EQ(reader.process().waitForExit(), 0u);
}

}  // namespace
