// Page breaks of a text read forward, and the highlighted passages that run
// across them (the book's content check rejects those).
#include "reader/core/page_breaks.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/core/iconv_char_classifier.h"

namespace pelorin {

void PrintTo(const PageBreak& b, std::ostream* out) {
  *out << "{page " << b.page << " at " << b.position << ", paragraph " << b.paragraph
       << (b.insideHighlight ? ", inside a highlight}" : "}");
}

namespace {

// A page holds 21 lines of 34 full-width characters.
constexpr int kFullPage = 21 * 34;

std::u16string full(int n) {
  return std::u16string(static_cast<std::size_t>(n), u'书');
}

struct Case {
  const char* name;
  std::u16string text;
  std::vector<PageBreak> breaks;
};

class PageBreaksTest : public ::testing::TestWithParam<Case> {};

TEST_P(PageBreaksTest, ListsEachBreakWithItsParagraphAndHighlight) {
  const IconvCharClassifier classifier;
  PageLayout layout(classifier);
  EXPECT_EQ(pageBreaks(GetParam().text, layout), GetParam().breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PageBreaksTest,
    ::testing::Values(Case{"OnePage", full(kFullPage), {}},
                      Case{"HighlightClosedBeforeTheBreak",
                           u"【" + full(10) + u"】" + full(kFullPage),
                           {{2, kFullPage + 3, 1, false}}},
                      // The passage opens on the last cell of page 1 and goes on over page 2.
                      Case{"HighlightAcrossTheBreak",
                           full(kFullPage - 1) + u"【" + full(5) + u"】",
                           {{2, kFullPage + 2, 1, true}}},
                      // Page 2 begins with the "】" (and a CR LF): nothing of the passage
                      // is printed in black.
                      Case{"HighlightClosedRightAtTheBreak",
                           u"【" + full(kFullPage) + u"】\r\n" + full(5),
                           {{2, kFullPage + 2, 1, false}}},
                      // Paragraph 1 takes three lines; page 1 ends in paragraph 2, and the
                      // highlight of paragraph 3 lies on page 2.
                      Case{"BreakInTheSecondParagraph",
                           full(100) + u"\r\n" + full(700) + u"\r\n【" + full(10) + u"】",
                           {{2, 715, 2, false}}},
                      Case{"HighlightOfTheSecondParagraphAcrossTheBreak",
                           full(100) + u"\r\n" + full(600) + u"【" + full(100) + u"】",
                           {{2, 716, 2, true}}},
                      Case{"HighlightOpenAcrossTwoBreaks",
                           u"【" + full(2 * kFullPage + 5) + u"】",
                           {{2, kFullPage + 2, 1, true}, {3, 2 * kFullPage + 2, 1, true}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace pelorin
