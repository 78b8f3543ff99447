/*
 * Checks PageLayout, which prints a text through a surface onto a grid of 21 lines by 34
 * full-width cells and records where each next page starts. A page can be drawn only once its
 * start is recorded by drawing the page before it. Probes check single printed characters by half
 * column, line and colour. They cover wrapping, CR LF, red highlights between 【 and 】, closing
 * marks hanging past the line end, marks and half-width runs moved down whole, page starts, and
 * line spacing grown from the client height. Redrawing pages in any order must repeat each page
 * exactly.
 */
#include "reader/core/page_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reader/core/iconv_char_classifier.h"
#include "tests/host/recording_surface.h"

namespace pelorin {
namespace {

using test::cellX;
using test::cellY;
using test::PrintedChar;
using test::RecordingSurface;

// One classifier serves every layout in the file; it is built on first use.
const IconvCharClassifier& classifier() {
  static const IconvCharClassifier instance;
  return instance;
}

// n distinct full-width characters (CJK ideographs from U+4E00 + first).
std::u16string full(int n, int first = 0) {
  std::u16string s;
  for (int i = 0; i < n; ++i) s += static_cast<char16_t>(0x4E00 + first + i);
  return s;
}

// n half-width characters (ASCII letters).
std::u16string half(int n) {
  std::u16string s;
  for (int i = 0; i < n; ++i) s += static_cast<char16_t>(u'a' + i % 26);
  return s;
}

// The pieces one after the other.
std::u16string join(std::initializer_list<std::u16string_view> pieces) {
  std::u16string s;
  for (auto piece : pieces) s += piece;
  return s;
}

std::u16string repeat(std::u16string_view piece, int times) {
  std::u16string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// Lays out pages 1..page in order and returns what the last of them printed.
struct PageResult {
  std::vector<PrintedChar> printed;
  bool remains;
};
// startArticle forgets recorded starts. Each page is then drawn in turn, because drawPage prints
// nothing for a page whose start has not been recorded.
PageResult drawUpTo(PageLayout& layout, std::u16string_view text, int page) {
  layout.startArticle();
  PageResult result{};
  for (int p = 1; p <= page; ++p) {
    RecordingSurface surface;
    result.remains = layout.drawPage(text, p, surface);
    // Only the last page's prints are kept; earlier pages are drawn for the starts they record.
    result.printed = std::move(surface.printed);
  }
  return result;
}

// Where one printed character must stand. index < 0 counts from the end.
struct Probe {
  int index;
  int line;
  int column2;  // column in half columns: 1.0 -> 2, 34.0 -> 68
  Colour colour;
  char16_t glyph = 0;  // 0: any
};

// One layout check: the text, the page to draw, drawPage's expected return, how many characters
// that page prints, and probes of single prints.
struct LayoutCase {
  const char* what;
  std::u16string text;
  int page;
  bool remains;
  std::size_t printedCount;
  std::vector<Probe> probes;
};

// Lays the case's text out up to its page and checks what that page printed.
void expectCase(PageLayout& layout, const LayoutCase& c) {
  // drawUpTo restarts the article, so a case does not depend on earlier cases run on the same
  // layout.
  const PageResult result = drawUpTo(layout, c.text, c.page);
  EXPECT_EQ(result.remains, c.remains);
  ASSERT_EQ(result.printed.size(), c.printedCount);
  for (const Probe& p : c.probes) {
    // Adding a negative index to the size in unsigned arithmetic still lands on size − |index|.
    const auto index = p.index < 0 ? result.printed.size() + p.index : std::size_t(p.index);
    // at() throws for a probe beyond the printed characters, and gtest reports the throw as a
    // failure.
    const PrintedChar& printed = result.printed.at(index);
    EXPECT_EQ(printed.x, cellX(p.column2)) << "character " << index;
    EXPECT_EQ(printed.y, cellY(p.line)) << "character " << index;
    EXPECT_EQ(printed.colour, p.colour) << "character " << index;
    if (p.glyph) {
      EXPECT_EQ(printed.glyph, p.glyph) << "character " << index;
    }
  }
}

// 714 distinct ideographs from U+4E00, exactly one page's worth.
const std::u16string kFullPage = full(21 * 34);
constexpr Colour B = kBlack;
constexpr Colour R = kRed;

TEST(PageLayout, EdgeCasesOfTheGrid) {
  // A line runs from half column 2 to 68; a full-width character takes two half columns and a
  // half-width one one. Apart from hanging marks, a character fits if it starts at 68 or before.
  // So 67 half-width characters fill 2..68, and 33 full-width ones end at 66, leaving 68 free for
  // an x or a full-width character. One page holds 714 = 21 × 34 full-width characters.
  const LayoutCase cases[] = {
      {"empty text", u"", 1, false, 0, {}},
      {"21 x 34 full width: one page, the last character wraps line 21",
       kFullPage,
       1,
       false,
       714,
       {{0, 1, 2, B, 0x4E00}, {33, 1, 68, B}, {34, 2, 2, B}, {-1, 21, 68, B, 0x4E00 + 713}}},
      {"full page and CR LF: page 1 has more", kFullPage + u"\r\n", 1, true, 714, {}},
      {"full page and CR LF: page 2 swallows the CR and is empty",
       kFullPage + u"\r\n",
       2,
       false,
       0,
       {}},
      {"full page and one more: page 1 has more", kFullPage + u"丁", 1, true, 714, {}},
      {"full page and one more: page 2 holds it",
       kFullPage + u"丁",
       2,
       false,
       1,
       {{0, 1, 2, B, u'丁'}}},
      {"67 half width fill line 1", half(67), 1, false, 67, {{-1, 1, 68, B}}},
      {"a 68th half width starts line 2", half(68), 1, false, 68, {{66, 1, 68, B}, {67, 2, 2, B}}},
      {"brackets at line start and end move no break",
       join({u"【", full(34), u"】\r\n丁"}),
       1,
       false,
       35,
       {{0, 1, 2, R}, {33, 1, 68, R}, {34, 2, 2, B, u'丁'}}},
      {"brackets inside a line move no break",
       full(17) + u"【" + full(17, 17) + u"】丁",
       1,
       false,
       35,
       {{16, 1, 34, B}, {17, 1, 36, R}, {33, 1, 68, R}, {34, 2, 2, B, u'丁'}}},
      {"33 full, 1 half, 1 full: the half closes line 1",
       full(33) + u"x" + u"丁",
       1,
       false,
       35,
       {{33, 1, 68, B, u'x'}, {34, 2, 2, B, u'丁'}}},
      {"66 half and 2 full: the first full is drawn at 34.0",
       half(66) + u"丁丙",
       1,
       false,
       68,
       {{66, 1, 68, B, u'丁'}, {67, 2, 2, B, u'丙'}}},
      {"34 full, CR LF, one: no empty line",
       full(34) + u"\r\n丁",
       1,
       false,
       35,
       {{-1, 2, 2, B, u'丁'}}},
      {"34 full, open bracket, CR LF, one: no empty line, red",
       full(34) + u"【\r\n丁",
       1,
       false,
       35,
       {{-1, 2, 2, R, u'丁'}}},
      {"one, CR LF, CR LF, one: an empty line between",
       u"甲\r\n\r\n乙",
       1,
       false,
       2,
       {{0, 1, 2, B, u'甲'}, {1, 3, 2, B, u'乙'}}},
      {"713 full, highlight of 5: page 1 ends red at 34.0 of line 21",
       full(713) + u"【" + full(5, 713) + u"】",
       1,
       true,
       714,
       {{712, 21, 66, B}, {-1, 21, 68, R, 0x4E00 + 713}}},
      {"713 full, highlight of 5: page 2 shows the other four in black",
       full(713) + u"【" + full(5, 713) + u"】",
       2,
       false,
       4,
       {{0, 1, 2, B, 0x4E00 + 714}, {3, 1, 8, B, 0x4E00 + 717}}},
      {"a CR skips the next character whatever it is",
       u"a\rbc",
       1,
       false,
       2,
       {{0, 1, 2, B, u'a'}, {1, 2, 2, B, u'c'}}},
      {"a character outside code page 936 prints '?' half width",
       u"\u00A0\u20A9x",
       1,
       false,
       3,
       {{0, 1, 2, B, u'?'}, {1, 1, 3, B, u'?'}, {2, 1, 4, B, u'x'}}},
      {"a text may begin with CR LF", u"\r\n甲", 1, false, 1, {{0, 2, 2, B, u'甲'}}},
      {"the CR ending line 21 ends the page",
       repeat(u"甲\r\n", 21) + u"乙",
       1,
       true,
       21,
       {{-1, 21, 2, B, u'甲'}}},
      {"after a CR-ended page the next page starts on line 1",
       repeat(u"甲\r\n", 21) + u"乙",
       2,
       false,
       1,
       {{0, 1, 2, B, u'乙'}}},
      {"the pen is black again on every page",
       join({u"【", full(714), u"乙】"}),
       2,
       false,
       1,
       {{0, 1, 2, B, u'乙'}}},
      {"a trailing lone CR reads nothing beyond the text", u"甲\r", 1, false, 1, {}},
  };
  // One layout serves all rows; drawUpTo's startArticle clears whatever the previous row recorded.
  PageLayout layout(classifier());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectCase(layout, c);
  }
}

// Where a full line ends when the plain wrap would break it at a place Chinese
// readers do not accept. Column 34.0 is half column 68; a mark hanging after a
// full-width character at 34.0 stands at 35.0 (70), after a half-width one at
// 34.5 (69).
const std::u16string_view kClosingMarks[] = {u"，", u"。", u"、", u"；", u"：", u"？", u"！", u"）",
                                             u"》", u"」", u"』", u"”",  u"’",  u"…",  u"．", u"］",
                                             u"｝", u"〉", u"〕", u"〗", u",",  u".",  u";",  u":",
                                             u"?",  u"!",  u")",  u"]",  u"}"};
const std::u16string_view kOpeningMarks[] = {u"（", u"《", u"「", u"『", u"“", u"‘", u"〈",
                                             u"［", u"｛", u"〔", u"〖", u"(", u"[", u"{"};

TEST(PageLayout, EachClosingMarkAtTheLinesEnd) {
  PageLayout layout(classifier());
  for (std::u16string_view mark : kClosingMarks) {
    const char16_t m = mark[0];
    // The width only labels the trace; each case expects the same placement for full-width and
    // half-width marks.
    const int width = classifier().classify(m).fullWidth ? 2 : 1;
    // For example, with full(32) + "180" the ideographs end at 64 and the digits take 66, 67 and
    // 68. The mark then hangs at 69, and 37 = 32 + 3 + 1 + 1 characters print.
    const LayoutCase cases[] = {
        {"at 34.0 the mark fits and the line wraps after it",
         join({full(33), mark, u"丁"}),
         1,
         false,
         35,
         {{33, 1, 68, B, m}, {34, 2, 2, B, u'丁'}}},
        {"at 34.5, after a half-width character at 34.0, the mark hangs",
         join({full(33), u"x", mark, u"丁"}),
         1,
         false,
         36,
         {{33, 1, 68, B, u'x'}, {34, 1, 69, B, m}, {35, 2, 2, B, u'丁'}}},
        {"at 35.0, after a full line, the mark hangs",
         join({full(34), mark, u"丁"}),
         1,
         false,
         36,
         {{33, 1, 68, B}, {34, 1, 70, B, m}, {35, 2, 2, B, u'丁'}}},
        {"a half-width run before it: the mark hangs, the run stays",
         join({full(32), u"180", mark, u"丁"}),
         1,
         false,
         37,
         {{34, 1, 68, B, u'0'}, {35, 1, 69, B, m}, {36, 2, 2, B, u'丁'}}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", mark U+" << std::hex
                                      << static_cast<unsigned>(m) << " width " << width);
      expectCase(layout, c);
    }
  }
}

TEST(PageLayout, EachOpeningMarkAtTheLinesEndMovesDownWithWhatItOpens) {
  PageLayout layout(classifier());
  for (std::u16string_view mark : kOpeningMarks) {
    SCOPED_TRACE(testing::Message() << "mark U+" << std::hex << static_cast<unsigned>(mark[0]));
    const PageResult result = drawUpTo(layout, join({full(33), mark, u"丁丙"}), 1);
    ASSERT_EQ(result.printed.size(), 36u);
    EXPECT_EQ(result.printed[32], (PrintedChar{cellX(66), cellY(1), 0x4E00 + 32, kBlack}));
    EXPECT_EQ(result.printed[33], (PrintedChar{cellX(2), cellY(2), mark[0], kBlack}));
    // The character after the mark stands one mark width further on: at 4 after a full-width mark,
    // at 3 after a half-width one.
    const int after = classifier().classify(mark[0]).fullWidth ? 4 : 3;
    EXPECT_EQ(result.printed[34], (PrintedChar{cellX(after), cellY(2), u'丁', kBlack}));
  }
}

TEST(PageLayout, LineEndsThatMoveCharactersDown) {
  // The number rows work out as follows. After full(33), '1' would take 68 and '8' 69, beyond the
  // last start, so the run moves down whole; after full(32) the run ends at 68 and stays. "3～6"
  // behaves likewise: 3 would take 66 and the full-width ～ 67 and 68, so 6 would begin at 69.
  const LayoutCase cases[] = {
      {"two closing marks after a full line: the last character moves down with them",
       full(34) + u"。”丁",
       1,
       false,
       37,
       {{32, 1, 66, B, 0x4E00 + 32},
        {33, 2, 2, B, 0x4E00 + 33},
        {34, 2, 4, B, u'。'},
        {35, 2, 6, B, u'”'},
        {36, 2, 8, B, u'丁'}}},
      {"\"）。\" after a full line likewise",
       full(34) + u"）。",
       1,
       false,
       36,
       {{32, 1, 66, B}, {33, 2, 2, B, 0x4E00 + 33}, {35, 2, 6, B, u'。'}}},
      {"two closing marks from 34.0: the first fits, the second hangs",
       full(33) + u"。”丁",
       1,
       false,
       36,
       {{33, 1, 68, B, u'。'}, {34, 1, 70, B, u'”'}, {35, 2, 2, B, u'丁'}}},
      {"\"……\" at 35.0 stays whole and takes the last character with it",
       full(34) + u"……",
       1,
       false,
       36,
       {{32, 1, 66, B}, {33, 2, 2, B, 0x4E00 + 33}, {34, 2, 4, B, u'…'}, {35, 2, 6, B, u'…'}}},
      {"\"——\" from 34.0 moves down whole",
       full(33) + u"——丁",
       1,
       false,
       36,
       {{32, 1, 66, B}, {33, 2, 2, B, u'—'}, {34, 2, 4, B, u'—'}, {35, 2, 6, B, u'丁'}}},
      {"a number across the end moves down whole",
       full(33) + u"180丁",
       1,
       false,
       37,
       {{32, 1, 66, B}, {33, 2, 2, B, u'1'}, {35, 2, 4, B, u'0'}, {36, 2, 5, B, u'丁'}}},
      {"a number that ends at 34.0 stays",
       full(32) + u"180丁",
       1,
       false,
       36,
       {{34, 1, 68, B, u'0'}, {35, 2, 2, B, u'丁'}}},
      {"\"3～6岁\" across the end: \"3～6\" moves down whole, \"岁\" may follow",
       full(32) + u"3～6岁",
       1,
       false,
       36,
       {{31, 1, 64, B},
        {32, 2, 2, B, u'3'},
        {33, 2, 3, B, u'～'},
        {34, 2, 5, B, u'6'},
        {35, 2, 6, B, u'岁'}}},
      {"a decimal across the end moves down whole",
       full(32) + u"38.0℃",
       1,
       false,
       37,
       {{31, 1, 64, B}, {32, 2, 2, B, u'3'}, {35, 2, 5, B, u'0'}, {36, 2, 6, B, u'℃'}}},
      {"a unit sign that would begin the line takes its number down",
       full(32) + u"380℃",
       1,
       false,
       36,
       {{31, 1, 64, B}, {32, 2, 2, B, u'3'}, {35, 2, 5, B, u'℃'}}},
      {"an opening mark before a number goes down with it",
       full(32) + u"（180）",
       1,
       false,
       37,
       {{31, 1, 64, B}, {32, 2, 2, B, u'（'}, {33, 2, 4, B, u'1'}, {36, 2, 7, B, u'）'}}},
      {"a run longer than a line breaks where the line is full",
       std::u16string(70, u'7'),
       1,
       false,
       70,
       {{66, 1, 68, B}, {67, 2, 2, B}, {69, 2, 4, B}}},
      {"a run longer than a line after other text stays and breaks where the line is full",
       u"编号：" + std::u16string(70, u'7'),
       1,
       false,
       73,
       {{3, 1, 8, B, u'7'}, {63, 1, 68, B}, {64, 2, 2, B}}},
      {"a run that fits a line with its closing mark hanging moves down",
       u"甲" + std::u16string(67, u'7') + u"。",
       1,
       false,
       69,
       {{0, 1, 2, B, u'甲'}, {1, 2, 2, B, u'7'}, {67, 2, 68, B}, {68, 2, 69, B, u'。'}}},
      {"a run after blanks that fits a line moves down whole",
       u"  " + std::u16string(66, u'7'),
       1,
       false,
       68,
       {{1, 1, 3, B, u' '}, {2, 2, 2, B, u'7'}, {67, 2, 67, B}}},
      {"a line holding only closing marks breaks where it is full",
       std::u16string(36, u'。'),
       1,
       false,
       36,
       {{33, 1, 68, B}, {34, 2, 2, B}, {35, 2, 4, B}}},
  };
  PageLayout layout(classifier());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectCase(layout, c);
  }
}

TEST(PageLayout, HighlightBracketsNextToAHangingMark) {
  // The bracket characters take no cell, so a probe's index counts printed characters only.
  const LayoutCase cases[] = {
      {"a mark inside the highlight hangs red; the CR after it is swallowed",
       full(34) + u"【。】\r\n丁",
       1,
       false,
       36,
       {{33, 1, 68, B}, {34, 1, 70, R, u'。'}, {35, 2, 2, B, u'丁'}}},
      {"a mark after the highlight hangs black",
       u"【" + full(34) + u"】。丁",
       1,
       false,
       36,
       {{33, 1, 68, R}, {34, 1, 70, B, u'。'}, {35, 2, 2, B, u'丁'}}},
      {"a mark closing the highlight's last character hangs red, the next is black",
       full(33) + u"【丁。】丙",
       1,
       false,
       36,
       {{33, 1, 68, R, u'丁'}, {34, 1, 70, R, u'。'}, {35, 2, 2, B, u'丙'}}},
      {"a character moved down keeps its colour, and so do the marks after it",
       full(33) + u"【丁。”】丙",
       1,
       false,
       37,
       {{32, 1, 66, B}, {33, 2, 2, R, u'丁'}, {35, 2, 6, R, u'”'}, {36, 2, 8, B, u'丙'}}},
      {"a highlight opening before the character moved down opens on the next line",
       full(33) + u"【“丁】",
       1,
       false,
       35,
       {{32, 1, 66, B}, {33, 2, 2, R, u'“'}, {34, 2, 4, R, u'丁'}}},
  };
  PageLayout layout(classifier());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectCase(layout, c);
  }
}

TEST(PageLayout, TheLastLineOfAPage) {
  const LayoutCase cases[] = {
      {"a mark hangs at the end of line 21; the page holds the whole text",
       kFullPage + u"。",
       1,
       false,
       715,
       {{-1, 21, 70, B, u'。'}}},
      {"a mark hanging on line 21 and CR LF: page 1 has more",
       kFullPage + u"。\r\n丁",
       1,
       true,
       715,
       {{-1, 21, 70, B, u'。'}}},
      {"page 2 swallows the CR after the hanging mark and starts on line 1",
       kFullPage + u"。\r\n丁",
       2,
       false,
       1,
       {{0, 1, 2, B, u'丁'}}},
      {"page 2 begins with the highlight's closing bracket after a hanging red mark",
       u"【" + kFullPage + u"。】\r\n丁",
       2,
       false,
       1,
       {{0, 1, 2, B, u'丁'}}},
      {"two closing marks after line 21: its last character moves to page 2",
       kFullPage + u"。”丁",
       1,
       true,
       713,
       {{-1, 21, 66, B, 0x4E00 + 712}}},
      {"page 2 begins with the character moved down and its marks",
       kFullPage + u"。”丁",
       2,
       false,
       4,
       {{0, 1, 2, B, 0x4E00 + 713}, {1, 1, 4, B, u'。'}, {3, 1, 8, B, u'丁'}}},
  };
  PageLayout layout(classifier());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectCase(layout, c);
  }
}

TEST(PageLayout, CellCornersInTwips) {
  PageLayout layout(classifier());
  RecordingSurface surface;
  layout.drawPage(kFullPage, 1, surface);
  EXPECT_EQ(surface.printed.front(), (PrintedChar{550, 760, 0x4E00, kBlack}));
  EXPECT_EQ(surface.printed[33].x, 10120);    // column 34.0
  EXPECT_EQ(surface.printed.back().y, 9560);  // line 21
}

// Page starts are 1-based text positions, with 0 for a page that has no recorded start. knownPages
// counts the recorded starts, including the one past the last drawn page.
TEST(PageLayout, RecordsWhereTheNextPageStarts) {
  PageLayout layout(classifier());
  const std::u16string text = kFullPage + u"\r\n" + kFullPage + u"乙";
  RecordingSurface surface;
  EXPECT_EQ(layout.knownPages(), 1);
  EXPECT_EQ(layout.pageStart(1), 1);
  layout.drawPage(text, 1, surface);
  EXPECT_EQ(layout.knownPages(), 2);
  EXPECT_EQ(layout.pageStart(2), 715);  // the CR LF that follows belongs to page 2
  layout.drawPage(text, 2, surface);
  // Page 3 starts after the 714 + 2 + 714 characters of the first two pages, at position 1431.
  EXPECT_EQ(layout.pageStart(3), 715 + 2 + 714);
  // Page 3 holds only 乙, so nothing remains after it.
  EXPECT_FALSE(layout.drawPage(text, 3, surface));
  // After the last page, the next start is one past the text's end.
  EXPECT_EQ(layout.pageStart(4), static_cast<std::int32_t>(text.size()) + 1);
  EXPECT_EQ(layout.pageStart(0), 0);
  EXPECT_EQ(layout.pageStart(5), 0);

  // startArticle keeps only page 1's start.
  layout.startArticle();
  EXPECT_EQ(layout.knownPages(), 1);
  EXPECT_EQ(layout.pageStart(1), 1);
  EXPECT_EQ(layout.pageStart(2), 0);
}

TEST(PageLayout, AnEmptyTextRecordsItsOwnStartForTheNextPage) {
  PageLayout layout(classifier());
  RecordingSurface surface;
  EXPECT_FALSE(layout.drawPage(u"", 1, surface));
  // For the empty text, size + 1 is 1.
  EXPECT_EQ(layout.pageStart(2), 1);
  EXPECT_TRUE(surface.printed.empty());
}

TEST(PageLayout, PagesWithoutAKnownStartDrawNothing) {
  PageLayout layout(classifier());
  const std::u16string text = repeat(kFullPage, 3);
  RecordingSurface surface;
  // Before any drawing only page 1 has a start, so page 0, negative pages and pages without a
  // recorded start return false and print nothing.
  for (int page : {0, -1, 2, 3, 1000}) {
    EXPECT_FALSE(layout.drawPage(text, page, surface)) << page;
  }
  EXPECT_TRUE(surface.printed.empty());
  EXPECT_EQ(layout.knownPages(), 1);
}

TEST(PageLayout, RecordedStartsBeyondAShorterTextDrawNothing) {
  PageLayout layout(classifier());
  const std::u16string text = repeat(kFullPage, 3);
  RecordingSurface surface;
  layout.drawPage(text, 1, surface);
  layout.drawPage(text, 2, surface);
  surface.printed.clear();
  // Starts recorded for the long text stay until startArticle. Page 3's start at 1429 and page 2's
  // at 715 both lie beyond a two-character text.
  EXPECT_FALSE(layout.drawPage(u"甲乙", 3, surface));
  EXPECT_TRUE(surface.printed.empty());
  EXPECT_FALSE(layout.drawPage(u"甲乙", 2, surface));
  EXPECT_TRUE(surface.printed.empty());
}

TEST(PageLayout, ExtraLineSpacingFromTheClientHeight) {
  struct Case {
    std::int32_t clientHeight;
    std::int32_t extra;
  } cases[] = {{11010, 0}, {9000, 0}, {11115, 5}, {14955, 188}, {11020, 0}, {11021, 1}};
  for (const auto& c : cases) {
    PageLayout layout(classifier());
    layout.updateLineSpacing(c.clientHeight);
    EXPECT_EQ(layout.extraLineSpacing(), c.extra) << c.clientHeight;
  }
}

TEST(PageLayout, ASmallerClientHeightKeepsThePresentSpacing) {
  PageLayout layout(classifier());
  layout.updateLineSpacing(14955);
  // A height that would give no extra leaves 188 in place, but a larger height sets its own value,
  // even a smaller one like 5.
  layout.updateLineSpacing(11010);
  EXPECT_EQ(layout.extraLineSpacing(), 188);
  layout.updateLineSpacing(11115);
  EXPECT_EQ(layout.extraLineSpacing(), 5);
}

TEST(PageLayout, ExtraSpacingSpreadsTheLinesButMovesNoPageBreak) {
  // 60000 gives 48990 / 21 ≈ 2332.86, rounded to 2333 extra; 2100011010 gives exactly 100000000.
  for (std::int32_t clientHeight : {14955, 60000, 2100011010}) {
    SCOPED_TRACE(clientHeight);
    PageLayout layout(classifier());
    layout.updateLineSpacing(clientHeight);
    const std::int32_t extra = layout.extraLineSpacing();
    const PageResult result = drawUpTo(layout, kFullPage + u"丁", 1);
    EXPECT_TRUE(result.remains);
    ASSERT_EQ(result.printed.size(), 714u);
    EXPECT_EQ(result.printed.front().y, cellY(1, extra));
    // 60000 twips give 2333 extra: line 21 lies at 58553, beyond any 16-bit position;
    // with 100000000 extra, line 21 still fits 32 bits, the line after it would not.
    EXPECT_EQ(result.printed.back().y, cellY(21, extra));
    // The page still ends after 714 characters; extra spacing moves lines down but never the
    // break.
    EXPECT_EQ(layout.pageStart(2), 715);
  }
}

// Draws the pages in the given order and checks each drawing of a page equals its first.
void expectPagesStable(PageLayout& layout, std::u16string_view text, std::vector<int> order) {
  // The first drawing of each page, keyed by page number.
  std::map<int, std::vector<PrintedChar>> first;
  for (int page : order) {
    RecordingSurface surface;
    layout.drawPage(text, page, surface);
    // try_emplace stores only a page's first drawing. On later drawings isFirst is false and drawn
    // points at the stored one.
    const auto [drawn, isFirst] = first.try_emplace(page, surface.printed);
    if (!isFirst) {
      EXPECT_EQ(surface.printed, drawn->second) << "page " << page << " drawn again";
    }
  }
}

TEST(PageLayout, APageStartingWithCrAfterAWrappedPageLaysOutTheSameEveryTime) {
  // Page 1 ends with an automatic wrap of line 21; page 2 begins with the CR LF the
  // wrap swallows, so its text starts on line 1 however the page is reached.
  const std::u16string text = kFullPage + u"\r\n乙" + u"\r\n丙";
  PageLayout layout(classifier());
  RecordingSurface surface;
  layout.drawPage(text, 1, surface);
  surface.printed.clear();
  layout.drawPage(text, 2, surface);
  ASSERT_EQ(surface.printed.size(), 2u);
  EXPECT_EQ(surface.printed[0], (PrintedChar{cellX(2), cellY(1), u'乙', kBlack}));
  // Page 2 is drawn again after page 1 and right after itself, and each time it must match its
  // first drawing.
  expectPagesStable(layout, text, {1, 2, 2, 1, 2, 2});
}

TEST(PageLayout, APageStartingWithCrAfterACrEndedPageKeepsItsEmptyLine) {
  // Page 1 ends through the CR of line 21, so page 2 begins with a CR LF that makes
  // an empty line 1. Page 3 ends with an automatic wrap; going back from it must not
  // let that wrap swallow page 2's CR.
  const std::u16string text = repeat(u"甲\r\n", 21) + u"\r\n乙\r\n" + full(20 * 34);
  PageLayout layout(classifier());
  RecordingSurface surface;
  layout.drawPage(text, 1, surface);
  surface.printed.clear();
  EXPECT_TRUE(layout.drawPage(text, 2, surface));
  ASSERT_FALSE(surface.printed.empty());
  EXPECT_EQ(surface.printed[0], (PrintedChar{cellX(2), cellY(2), u'乙', kBlack}));
  // The order reaches page 2 from page 3 as well as from page 1.
  expectPagesStable(layout, text, {1, 2, 3, 2, 3, 3, 2, 1, 2, 3});
}

TEST(PageLayout, ALongTextPagesForwardAndBackAlike) {
  // Paragraphs of varying length with highlights: lines end by wrap and by CR, and
  // pages begin both ways.
  std::u16string text;
  // Builds paragraphs of 5..105 ideographs after four blanks, a highlight of 0..49 ideographs
  // every third paragraph, and a half-width tail of 0..6 characters. An extra CR LF follows
  // whenever i is a multiple of 11, and building stops once the text passes 65 pages' worth of
  // cells.
  for (int i = 0; text.size() < 65 * 714; ++i) {
    text += join({u"    ", full(5 + (i * 37) % 101)});
    if (i % 3 == 0) text += join({u"【", full(i % 50), u"】"});
    text += half(i % 7);
    text += u"\r\n";
    if (i % 11 == 0) text += u"\r\n";
  }
  PageLayout layout(classifier());
  // forward[0] is a placeholder, so forward[page] holds that page's drawing.
  std::vector<std::vector<PrintedChar>> forward{{}};
  for (int page = 1;; ++page) {
    RecordingSurface surface;
    const bool remains = layout.drawPage(text, page, surface);
    forward.push_back(surface.printed);
    if (!remains) break;
  }
  const int pages = static_cast<int>(forward.size()) - 1;
  EXPECT_GE(pages, 60);
  // The start after the last page is recorded too, hence pages + 1.
  EXPECT_EQ(layout.knownPages(), pages + 1);
  for (int page = 2; page <= pages; ++page)
    EXPECT_GT(layout.pageStart(page), layout.pageStart(page - 1));
  for (int page = pages; page >= 1; --page) {
    RecordingSurface surface;
    // Paging back, every page but the last reports more text after it.
    EXPECT_EQ(layout.drawPage(text, page, surface), page < pages);
    EXPECT_EQ(surface.printed, forward[page]) << "page " << page << " paged back";
  }
  EXPECT_EQ(layout.knownPages(), pages + 1);
}

TEST(PageLayout, APageAfterALineEndMovedDownStartsWithTheCharacterMoved) {
  // Line 21 gives its last character to page 2; the recorded start of page 2
  // is that character, and paging back and forth draws the same pages.
  const std::u16string text = kFullPage + u"。”" + full(10);
  PageLayout layout(classifier());
  RecordingSurface surface;
  EXPECT_TRUE(layout.drawPage(text, 1, surface));
  // Page 1 prints 713 characters, so page 2 starts at position 714, the 714th ideograph.
  EXPECT_EQ(layout.pageStart(2), 714);
  expectPagesStable(layout, text, {1, 2, 1, 2, 2});
}

}  // namespace
}  // namespace pelorin
