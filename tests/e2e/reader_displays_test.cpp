// The reader on displays of many sizes, with and without a taskbar at the
// bottom: from the start screen into the chapter screen, through an article
// and back, and out. The chapter screen covers the whole screen, and the
// reader's buttons stand above the taskbar, on displays smaller than the
// start window and on 4K displays alike (32-bit geometry: nothing wraps).
// Every line of a full page lies in the window, above the taskbar and clear
// of the buttons, printed in the page font at the scaled size; the start
// screen of a scaled window, brought back to the design's size, looks like
// the one drawn at 96 dpi.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/ink.h"
#include "tests/e2e/reader/page_font.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_screens.h"
#include "tests/e2e/reader/reader_session.h"
#include "tests/e2e/reader/scaled_back.h"

namespace {

using namespace e2e;
using namespace reader_e2e;

// Chapter 3, entry 1 ("做“足够好”的父母") is six pages long.
constexpr int kChapter3Entry1Pages = 6;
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

constexpr ReaderButton kAllButtons[] = {ReaderButton::PreviousArticle, ReaderButton::NextArticle,
                                        ReaderButton::Close, ReaderButton::PreviousPage,
                                        ReaderButton::NextPage};

bool sharesRows(const InkBand& band, const RECT& rect) {
  return band.top < rect.bottom && rect.top < band.bottom;
}

// Page 1 of chapter 3, entry 1 fills the page's 21 lines; the second is
// empty (between two paragraphs: the first ends in a full stop hanging in
// the margin). With the title above them, the page's text shows in 21 bands
// of ink.
constexpr int kPage1Bands = 21;
// Line 4 reads "    你好。": "你" stands in the cell from 1130 to 1420 twips
// of the page, in the fourth band (the title's is the first).
constexpr wchar_t kMeasuredGlyph = L'你';
constexpr int kMeasuredGlyphBand = 3;
constexpr Area kMeasuredGlyphCell{1130, 0, 290, 0};

// The columns the page's lines are printed in (from 550 twips, 34.5
// columns of 290 twips), with room for a glyph running a little over its cell.
RECT textColumn(const ReaderGeometry& g) {
  const Area page = g.page();
  const RECT column = Area{page.left + 550 - 60, 0, 34 * 290 + 145 + 120, 0}.pixels();
  return {column.left, 0, column.right, g.client().cy};
}

// What else the page draws in the text column: the colour swatches in
// their frame and their caption, the window icons, the buttons and the page
// number, each with two pixels round it for the edges of their pictures.
std::vector<RECT> otherControls(const ReaderGeometry& g) {
  const Area page = g.page();
  std::vector<RECT> controls{Area{page.left, 0, 1050, 560}.pixels(),
                             Area{page.left + 10020, 0, 1035, 340}.pixels(),
                             g.pageNumber().pixels()};
  for (const ReaderButton button : kAllButtons) {
    controls.push_back(g.button(button).pixels());
  }
  for (RECT& r : controls) InflateRect(&r, 2, 2);
  return controls;
}

// Every line of page 1 lies in the client area and the work area, and
// shares no row with a visible button or the page number.
void expectLinesClearOfButtons(const Screenshot& page1, const Window& window,
                               const ReaderGeometry& g, const std::vector<InkBand>& bands) {
  const RECT work = workArea();
  std::string seen;
  for (const InkBand& band : bands) {
    seen += " " + std::to_string(band.top) + "-" + std::to_string(band.bottom);
  }
  std::printf("%ls: %d line bands, rows%s; buttons from row %ld, work area to row %ld\n",
              desktopName().c_str(), static_cast<int>(bands.size()), seen.c_str(),
              g.button(ReaderButton::Close).pixels().top,
              work.bottom - window.toScreen(Pixel{0, 0}).y);
  EXPECT_EQ(static_cast<int>(bands.size()), kPage1Bands) << "bands at rows" << seen;
  for (const InkBand& band : bands) {
    const std::string rows = std::to_string(band.top) + "-" + std::to_string(band.bottom);
    EXPECT_GT(band.top, 0) << "band " << rows << " runs on above the client area";
    EXPECT_LT(band.bottom, g.client().cy) << "band " << rows << " runs on below the client area";
    EXPECT_LE(window.toScreen(Pixel{0, band.bottom}).y, work.bottom)
        << "band " << rows << " reaches under the taskbar";
    for (const ReaderButton button : kAllButtons) {
      if (!buttonShown(page1, g, button, kPaper)) continue;
      EXPECT_FALSE(sharesRows(band, g.button(button).pixels()))
          << "band " << rows << " runs into the rows of button " << static_cast<int>(button) << " "
          << rectText(g.button(button).pixels());
    }
    EXPECT_FALSE(sharesRows(band, g.pageNumber().pixels()))
        << "band " << rows << " runs into the rows of the page number "
        << rectText(g.pageNumber().pixels());
  }
}

// The page's glyphs are printed in the page font at the scaled size, drawn
// at that size: a glyph's ink is as large as the font's black box of it
// (within 2 pixels: the smoothed edge may show or not) and as GDI's smoothed
// bitmap of it, and, enlarged twice, the text is not a 96-dpi drawing with
// every pixel doubled.
void expectGlyphsAtScaledSize(const Screenshot& page1, const ReaderGeometry& g,
                              const std::vector<InkBand>& bands) {
  ASSERT_GT(static_cast<int>(bands.size()), kMeasuredGlyphBand);
  const InkBand& line = bands[static_cast<size_t>(kMeasuredGlyphBand)];
  const RECT cell = kMeasuredGlyphCell.offset(g.page().left, 0).pixels();
  const RECT ink = inkBox(page1, kPaper, {cell.left, line.top, cell.right, line.bottom});
  const GlyphSize font = pageGlyphSize(kMeasuredGlyph, designScale());
  const GlyphSize drawn = pageGlyphInk(kMeasuredGlyph, designScale());
  int tallest = 0;
  for (size_t i = 1; i < bands.size(); ++i) tallest = std::max(tallest, bands[i].height());
  std::printf(
      "%ls: page font %d px; glyph black box %dx%d, its smoothed bitmap's ink %dx%d, ink seen "
      "%ldx%ld; tallest line %d px\n",
      desktopName().c_str(), pageFontPixels(designScale()), font.width, font.height, drawn.width,
      drawn.height, ink.right - ink.left, ink.bottom - ink.top, tallest);
  EXPECT_NEAR(ink.bottom - ink.top, font.height, 2) << "height of the glyph's ink";
  EXPECT_NEAR(ink.right - ink.left, font.width, 2) << "width of the glyph's ink";
  // Closer still to what GDI draws of the box; the edges of the glyph's
  // cell may cut off a column of its smoothed edge.
  EXPECT_NEAR(ink.bottom - ink.top, drawn.height, 1) << "height of the glyph's ink";
  EXPECT_NEAR(ink.right - ink.left, drawn.width, 2) << "width of the glyph's ink";
  EXPECT_LE(tallest, pageFontPixels(designScale()) + 2) << "no line is taller than the font";

  const RECT text{textColumn(g).left, bands[1].top, textColumn(g).right, bands.back().bottom};
  const double uniform = uniformBlockShare(page1, kPaper, text);
  std::printf("%ls: uniform 2x2 blocks over ink: %.3f\n", desktopName().c_str(), uniform);
  if (designScale() >= 2.0) {
    EXPECT_LT(uniform, 0.75) << "the text looks like a smaller drawing with its pixels doubled";
  }
}

// The start screen as the 1024 x 768 run at 96 dpi draws it, saved there for
// the runs on scaled displays (a CTest fixture runs it before them).
const wchar_t kDesignStartScreen[] = L"displays-start-screen-at-96dpi";
// How far a scaled start screen, brought back to the design's size, may lie
// from the design's own: the mean difference per channel, and the share of
// pixels with a channel off by more than kOffThreshold. Scaled as it should
// be, it lies 1.6 to 1.7 and 0.8 to 1.0 % away (softened pictures, glyphs
// hinted at another size); with the texts left at their 96-dpi size, 2.8
// and 1.9 % at 125 %.
constexpr int kOffThreshold = 48;
constexpr double kMostMeanDifference = 2.4;
constexpr double kMostShareOff = 0.015;

bool hasTaskbar() {
  return workArea().bottom < screenSize().cy;
}

bool isDesignDisplay() {
  const SIZE screen = screenSize();
  return designScale() == 1.0 && screen.cx == 1024 && screen.cy == 768 && !hasTaskbar();
}

// On the 1024 x 768 display the start screen is saved as the design's; on a
// scaled display without a taskbar (where nothing covers the start window)
// it is brought back to the design's size and compared with that.
void compareStartScreenWithDesign(const Screenshot& start) {
  if (isDesignDisplay()) {
    start.save(kDesignStartScreen);
    return;
  }
  if (designScale() == 1.0 || hasTaskbar()) return;
  const Screenshot design = Screenshot::load(shotPath(kDesignStartScreen));
  const Screenshot back = scaledBack(start, designScale());
  // The window's frame keeps its size in pixels when the design shrinks, so
  // the client area may show a little less of the design than at 96 dpi.
  EXPECT_GE(back.width(), design.width() * 98 / 100);
  EXPECT_GE(back.height(), design.height() * 98 / 100);
  back.save(L"displays-" + desktopName() + L"-start-screen-scaled-back");
  differencePicture(design, back).save(L"displays-" + desktopName() + L"-start-screen-difference");
  const ImageDifference d = imageDifference(design, back, kOffThreshold);
  std::printf(
      "%ls: start screen %dx%d scaled back by %.5f to %dx%d: mean difference %.2f per "
      "channel, %.2f %% of pixels off by more than %d\n",
      desktopName().c_str(), start.width(), start.height(), 1 / designScale(), back.width(),
      back.height(), d.meanAbsolute, 100 * d.shareOff, kOffThreshold);
  EXPECT_LE(d.meanAbsolute, kMostMeanDifference);
  EXPECT_LE(d.shareOff, kMostShareOff);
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
  compareStartScreenWithDesign(reader.clientShot());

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
  const std::vector<InkBand> bands = inkBands(first, kPaper, textColumn(g), otherControls(g));
  expectLinesClearOfButtons(first, window, g, bands);
  expectGlyphsAtScaledSize(first, g, bands);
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
  // opened without a previous-page button; no text runs on under the
  // buttons, so that button's place is plain paper again on every display.
  EXPECT_TRUE(buttonHidden(page, g, ReaderButton::PreviousPage, kPaper));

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
