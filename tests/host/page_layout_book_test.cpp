// Properties of the page layout over every text of the book.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reader/core/content_ids.h"
#include "reader/core/iconv_char_classifier.h"
#include "reader/core/page_layout.h"
#include "reader/core/text_files_content.h"
#include "tests/common/reference_page_layout.h"
#include "tests/host/recording_surface.h"

namespace pelorin {
namespace {

using test::cellX;
using test::cellY;
using test::PrintedChar;
using test::RecordingSurface;

struct ExpectedChar {
  char16_t glyph;
  Colour colour;
};

// What reading `text` forward must print, given where its pages start: every
// character but CR with the character after it and the highlight brackets, red
// between "【" and "】" and black again at the start of each page.
std::vector<ExpectedChar> expectedPrint(std::u16string_view text, const PageLayout& layout,
                                        int pages) {
  std::vector<ExpectedChar> expected;
  for (int page = 1; page <= pages; ++page) {
    const std::size_t end = std::min<std::size_t>(
        text.size(), static_cast<std::size_t>(layout.pageStart(page + 1) - 1));
    Colour pen = kBlack;
    for (std::size_t i = static_cast<std::size_t>(layout.pageStart(page) - 1); i < end; ++i) {
      if (text[i] == u'\r')
        ++i;
      else if (text[i] == u'【')
        pen = kRed;
      else if (text[i] == u'】')
        pen = kBlack;
      else
        expected.push_back({text[i], pen});
    }
  }
  return expected;
}

TEST(PageLayoutBook, ReadingForwardPrintsEveryCharacterOnceInOrder) {
  const TextFilesContent content(PELORIN_TEXTS_DIR);
  const IconvCharClassifier classifier;
  PageLayout layout(classifier);
  int totalPages = 0;
  for (int id : contentIds()) {
    SCOPED_TRACE(id);
    const std::optional<std::u16string> text = content.fetch(id);
    ASSERT_TRUE(text.has_value());
    layout.startArticle();
    std::vector<PrintedChar> printed;
    int pages = 0;
    bool remains = true;
    while (remains) {
      ASSERT_LT(pages, 200) << "paging does not end";
      ++pages;
      RecordingSurface surface;
      remains = layout.drawPage(*text, pages, surface);
      // Within a page the cells follow reading order on the grid; only a
      // closing mark that ends its line stands beyond column 34.0.
      for (std::size_t i = 0; i < surface.printed.size(); ++i) {
        const PrintedChar& c = surface.printed[i];
        const bool endsLine = i + 1 == surface.printed.size() || surface.printed[i + 1].y != c.y;
        EXPECT_TRUE(c.x >= cellX(2) && c.x <= cellX(70) && c.y >= cellY(1) && c.y <= cellY(21) &&
                    reference::isPlaceOnLine((c.x - 260) / 145, c.glyph, endsLine))
            << "page " << pages << ": " << c;
        if (i > 0) {
          const PrintedChar& before = surface.printed[i - 1];
          EXPECT_TRUE(std::pair(before.y, before.x) < std::pair(c.y, c.x))
              << "page " << pages << ": " << before << " then " << c;
        }
      }
      printed.insert(printed.end(), surface.printed.begin(), surface.printed.end());
    }
    totalPages += pages;
    const std::vector<ExpectedChar> expected = expectedPrint(*text, layout, pages);
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
      ASSERT_EQ(printed[i].glyph, expected[i].glyph) << "character " << i;
      ASSERT_EQ(printed[i].colour, expected[i].colour) << "character " << i;
    }
  }
  EXPECT_GT(totalPages, 75);
}

}  // namespace
}  // namespace pelorin
