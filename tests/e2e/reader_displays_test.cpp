// The reader on displays of many sizes, with and without a taskbar at the
// bottom: from the start screen into the chapter screen, through an article
// and back, and out. The chapter screen covers the whole screen, and the
// reader's buttons stand above the taskbar, on displays smaller than the
// start window and on 4K displays alike (32-bit geometry: nothing wraps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driver.h"
#include "reader/pixels.h"
#include "reader/reader_geometry.h"
#include "reader/reader_screens.h"
#include "reader/reader_session.h"

namespace {

using namespace e2e;
using namespace reader_e2e;

// Chapter 3, entry 1 ("做“足够好”的父母") is five pages long.
constexpr int kChapter3Entry1Pages = 5;
constexpr int kMostPages = 20;

bool inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// A client-area pixel rectangle as screen pixels.
RECT onScreen(const Window& window, const RECT& client) {
  const POINT topLeft = window.toScreen(Pixel{client.left, client.top});
  return {topLeft.x, topLeft.y, topLeft.x + (client.right - client.left),
          topLeft.y + (client.bottom - client.top)};
}

// The page as it shows on the screen (a 4K client area is too large to keep
// one shot of it per page).
Screenshot pageShot(const Window& window, const ReaderGeometry& g) {
  RECT page = onScreen(window, g.page().pixels());
  const RECT client = window.clientRect();
  IntersectRect(&page, &page, &client);
  return Screenshot::ofRect(page);
}

TEST(ReaderOnThisDisplay, EntersReadsAnArticleThroughAndLeaves) {
  ReaderSession reader(L"displays");
  const Window& window = reader.window();
  const SIZE screen = screenSize();
  const RECT work = workArea();
  const RECT startRect = window.outerRect();
  const RECT centred = ReaderGeometry::startWindow(screen);
  EXPECT_TRUE(EqualRect(&startRect, &centred))
      << "1024 x 768, centred, kept on the screen: " << rectText(startRect);

  // The chapter screen covers the screen; the chapter panel lies in its middle.
  reader.click(ReaderGeometry::enterArea());
  ASSERT_TRUE(reader.fullScreen());
  const ReaderGeometry g = reader.geometry();
  Screenshot shot = reader.saveStep(L"chapter-screen");
  EXPECT_TRUE(chapterHighlighted(shot, g, 2));
  const RECT panel = g.chapterPanel().pixels();
  if (panel.left > 0) {
    EXPECT_EQ(shot.pixel(Pixel{0, 0}), kChapterScreenBlue) << "left of the chapter panel";
    EXPECT_EQ(shot.pixel(Pixel{shot.width() - 1, shot.height() - 1}), kChapterScreenBlue);
  }

  // A click on chapter 3's button, then on its first entry: the reader.
  reader.click(g.chapterButton(3));
  shot = reader.clientShot();
  EXPECT_TRUE(chapterHighlighted(shot, g, 3));
  reader.click(g.entry(1));
  const Screenshot first = reader.saveStep(L"reader-page-1");
  EXPECT_TRUE(pageOn(first, g, kPaper));
  for (const ReaderButton button :
       {ReaderButton::Close, ReaderButton::NextPage, ReaderButton::NextArticle}) {
    EXPECT_TRUE(buttonShown(first, g, button, kPaper)) << static_cast<int>(button);
    EXPECT_TRUE(inside(onScreen(window, g.button(button).pixels()), work))
        << "button " << static_cast<int>(button) << " lies in the work area, above the taskbar";
  }
  EXPECT_TRUE(inside(onScreen(window, g.pageNumber().pixels()), work));

  // To the last page and back to the first: every page looks the same on
  // the way back as on the way there.
  std::vector<Screenshot> pagesSeen{pageShot(window, g)};
  Screenshot page = first;
  while (buttonShown(page, g, ReaderButton::NextPage, kPaper) &&
         static_cast<int>(pagesSeen.size()) < kMostPages) {
    reader.key(VK_NEXT);
    page = reader.clientShot();
    pagesSeen.push_back(pageShot(window, g));
  }
  EXPECT_EQ(static_cast<int>(pagesSeen.size()), kChapter3Entry1Pages);
  page = reader.saveStep(L"reader-last-page");
  EXPECT_TRUE(buttonHidden(page, g, ReaderButton::NextPage, kPaper));
  EXPECT_TRUE(buttonShown(page, g, ReaderButton::PreviousPage, kPaper));
  EXPECT_TRUE(inside(onScreen(window, g.button(ReaderButton::PreviousPage).pixels()), work));
  for (int n = static_cast<int>(pagesSeen.size()) - 1; n >= 1; --n) {
    ASSERT_TRUE(buttonShown(page, g, ReaderButton::PreviousPage, kPaper)) << "on page " << n + 1;
    reader.key(VK_PRIOR);
    page = reader.clientShot();
    const Screenshot again = pageShot(window, g);
    const Screenshot& before = pagesSeen[static_cast<size_t>(n - 1)];
    EXPECT_EQ(differingPixels(before, again, {0, 0, again.width(), again.height()}), 0)
        << "page " << n;
  }
  // Page 1, buttons and all, is as it was drawn first, when the article
  // opened without a previous-page button. (On a small display the text runs
  // on under the buttons, so their places are not plain paper there.)

  // Enter closes the reader; the back hot spot returns to the start screen
  // where the chapter panel shows it (a screen smaller than the panel cuts
  // it off).
  reader.key(VK_RETURN);
  EXPECT_TRUE(reader.fullScreen());
  EXPECT_TRUE(chapterHighlighted(reader.clientShot(), g, 3));
  const RECT backSpot = g.backSpot().pixels();
  if (backSpot.left >= 0 && backSpot.top >= 0) {
    reader.click(g.backSpot());
    EXPECT_TRUE(reader.atRect(startRect));
  }
  reader.saveStep(L"before-exit");

  window.close();
  reader.waitForQuestion().press(IDYES);
  EXPECT_EQ(reader.process().waitForExit(), 0u);
}

}  // namespace
