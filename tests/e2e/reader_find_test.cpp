// Find under Wine: Ctrl+F on the chapter screen opens the find panel, "120"
// typed into its native box lists the articles, Escape leaves the chapter
// screen as it was, Enter opens the first result on the page of its match
// with the match on a pale ground. Run at 100 % and 150 %; the screenshots
// of the panel are kept.
#include <gtest/gtest.h>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_screens.h"
#include "tests/e2e/reader/reader_session.h"

namespace {

using namespace e2e;
using namespace reader_e2e;

constexpr COLORREF kMarkGround = 0x008CECFF;  // the pale yellow under a match
constexpr COLORREF kWhite = 0x00FFFFFF;

// The find panel: 7800 x 7500 twips, centred on the chapter screen, 600
// twips from its top.
Area findPanel(const ReaderGeometry& g) {
  return {(designTwips(g.client().cx) - 7800) / 2, 600, 7800, 7500};
}

TEST(Find, CtrlFTypeEnterOpensTheFirstResultWithTheMatchMarked) {
  ReaderSession reader(L"find");
  reader.click(ReaderGeometry::enterArea());
  const ReaderGeometry g = reader.geometry();
  const Screenshot chapters = reader.clientShot();
  const RECT panel = findPanel(g).pixels(2);

  reader.key('F', kCtrl);
  reader.window().type(L"120");
  reader.key(VK_SHIFT);  // waits until the typing is handled and drawn
  const Screenshot listed = reader.saveStep(L"find-panel");
  EXPECT_GT(listed.count(kStripBlue, panel), 1000) << "the panel's title strip";
  EXPECT_GT(listed.count(kWhite, panel),
            (panel.right - panel.left) * (panel.bottom - panel.top) / 3)
      << "its white body";
  EXPECT_GT(listed.count(kTitleRed, panel), 50) << "red headings and matches";

  // Escape: the chapter screen as it was.
  reader.key(VK_ESCAPE);
  EXPECT_EQ(differingPixels(chapters, reader.clientShot(),
                            RECT{0, 0, chapters.width(), chapters.height()}),
            0);

  // Ctrl+F offers the query again; Enter opens the first result.
  reader.key('F', kCtrl);
  reader.key(VK_RETURN);
  const Screenshot opened = reader.saveStep(L"first-result");
  EXPECT_TRUE(pageOn(opened, g, kPaper));
  EXPECT_GT(opened.count(kMarkGround, g.pageText().pixels()), 100) << "the match is marked";
  EXPECT_EQ(listed.count(kMarkGround, g.pageText().pixels()), 0);

  // F3: the next match in the book, marked as well.
  reader.key(VK_F3);
  const Screenshot next = reader.saveStep(L"next-match");
  EXPECT_GT(differingPixels(opened, next, g.pageText().pixels()), 100);
  EXPECT_GT(next.count(kMarkGround, g.pageText().pixels()), 100);
}

}  // namespace
