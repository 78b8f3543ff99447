// The rules of Chinese line breaking, and the audit that finds the line
// breaks a layout made against them.
#include "reader/core/line_break_audit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/core/iconv_char_classifier.h"
#include "reader/core/line_break_rules.h"
#include "tests/host/recording_surface.h"

namespace pelorin {

// Lets gtest print a fault, with its two characters as code points, when a comparison fails.
void PrintTo(const BadLineBreak& b, std::ostream* out) {
  *out << "{fault " << static_cast<int>(b.fault) << ", page " << b.page << ", line " << b.line
       << ", paragraph " << b.paragraph << ", U+" << std::hex << static_cast<unsigned>(b.before)
       << " / U+" << static_cast<unsigned>(b.after) << std::dec << "}";
}

namespace {

using test::cellY;

// mayBreakBetween(before, after) allows no break before a closing mark or after an opening one. It
// also allows none inside a half-width run of digits, letters and the signs joined to them, and
// none inside a doubled dash or ellipsis. A break is allowed between ideographs, around spaces,
// between a number and an ideograph, and between two wave dashes.
TEST(LineBreakRules, WhereALineMayBreak) {
  struct Case {
    char16_t before;
    char16_t after;
    bool mayBreak;
  } cases[] = {
      {u'字', u'书', true},  {u'字', u'。', false}, {u'字', u'，', false}, {u'字', u'”', false},
      {u'字', u'）', false}, {u'字', u'…', false},  {u'字', u',', false},  {u'。', u'字', true},
      {u'”', u'字', true},   {u'“', u'字', false},  {u'（', u'字', false}, {u'《', u'字', false},
      {u'(', u'1', false},   {u'字', u'“', true},   {u'1', u'8', false},   {u'a', u'B', false},
      {u'3', u'～', false},  {u'～', u'6', false},  {u'8', u'.', false},   {u'.', u'0', false},
      {u'7', u':', false},   {u'0', u'℃', false},   {u'0', u'%', false},   {u'6', u'岁', true},
      {u'字', u'3', true},   {u'字', u'℃', true},   {u'1', u' ', true},    {u' ', u'1', true},
      {u'.', u' ', true},    {u'—', u'—', false},   {u'…', u'…', false},   {u'字', u'—', true},
      {u'—', u'字', true},   {u'～', u'～', true},  {u'字', u'～', true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mayBreakBetween(c.before, c.after), c.mayBreak)
        << "U+" << std::hex << static_cast<unsigned>(c.before) << " / U+"
        << static_cast<unsigned>(c.after);
  }
}

// Where a fake layout prints: on `page`, `count` characters on `line`.
struct PrintedLine {
  int page;
  int line;
  int count;
};

struct AuditCase {
  const char* what;
  std::u16string text;
  std::vector<PrintedLine> lines;
  // The expected report.lines, the number of printed lines.
  int linesCounted;
  // Each fault lists the fault, page, line, paragraph, and the characters before and after the
  // break. A closing mark reports the line it begins; the other faults report the line that ends
  // at the break.
  std::vector<BadLineBreak> faults;
};

// Prints the text's characters through the audit as the lines say, each
// character standing for itself, the way a layout would.
LineBreakReport audit(const AuditCase& c) {
  LineBreakAudit audit(c.text, 440);
  // Starting from page 0 makes the first line's page call startPage.
  int page = 0;
  for (const PrintedLine& l : c.lines) {
    if (l.page != page) audit.startPage(page = l.page);
    // x stays 0 and the glyph is '?', yet the expected faults name the text's own characters. So
    // the audit takes the characters from the text and the line from each print's y.
    for (int i = 0; i < l.count; ++i) audit.printChar(0, cellY(l.line), u'?', kBlack);
  }
  return audit.report();
}

using enum LineBreakFault;

TEST(LineBreakAudit, FindsTheBreaksAgainstTheRules) {
  // In the paragraph case the break at CR LF is no wrap, so neither mark faults. In the highlight
  // case the brackets print nothing, so 乙 meets 。 across the wrap.
  const AuditCase cases[] = {
      {"a closing mark begins a wrapped line",
       u"甲乙。丙",
       {{1, 1, 2}, {1, 2, 2}},
       2,
       {{ClosingMarkBeginsLine, 1, 2, 1, u'乙', u'。'}}},
      {"an opening mark ends a line",
       u"甲“乙”",
       {{1, 1, 2}, {1, 2, 2}},
       2,
       {{OpeningMarkEndsLine, 1, 1, 1, u'“', u'乙'}}},
      {"a number split",
       u"甲180",
       {{1, 1, 3}, {1, 2, 1}},
       2,
       {{SplitsHalfWidthRun, 1, 1, 1, u'8', u'0'}}},
      {"a dash split",
       u"甲——乙",
       {{1, 1, 2}, {1, 2, 2}},
       2,
       {{SplitsDashOrEllipsis, 1, 1, 1, u'—', u'—'}}},
      {"an ellipsis split breaks two rules",
       u"甲……",
       {{1, 1, 2}, {1, 2, 1}},
       2,
       {{ClosingMarkBeginsLine, 1, 2, 1, u'…', u'…'}, {SplitsDashOrEllipsis, 1, 1, 1, u'…', u'…'}}},
      {"a paragraph may begin with anything", u"甲“\r\n。乙", {{1, 1, 2}, {1, 2, 2}}, 2, {}},
      {"highlight brackets are not printed",
       u"甲【乙】。",
       {{1, 1, 2}, {1, 2, 1}},
       2,
       {{ClosingMarkBeginsLine, 1, 2, 1, u'乙', u'。'}}},
      {"a mark beginning the next page, in the third paragraph",
       u"甲\r\n乙\r\n丙丁。",
       {{1, 1, 1}, {1, 2, 1}, {1, 21, 2}, {2, 1, 1}},
       4,
       {{ClosingMarkBeginsLine, 2, 1, 3, u'丁', u'。'}}},
      {"hanging marks and whole numbers are no fault",
       u"甲乙。“丙”180",
       {{1, 1, 3}, {1, 2, 3}, {1, 3, 3}},
       3,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LineBreakReport report = audit(c);
    EXPECT_EQ(report.lines, c.linesCounted);
    EXPECT_EQ(report.faults, c.faults);
  }
}

TEST(LineBreakAudit, OverTheLayoutOnlyARunLongerThanALineIsSplit) {
  const IconvCharClassifier classifier;
  PageLayout layout(classifier);
  // The run opens the text; the marks that follow run on over a page break.
  std::u16string text = std::u16string(70, u'7') + u"\r\n";
  for (int i = 0; i < 40; ++i) text += u"孩子说：“我不要收！”（我的书）、“3～6岁”……——";
  const LineBreakReport report = auditLineBreaks(text, layout);
  EXPECT_GE(report.pages, 2);
  // The forty sentences cross many line ends and at least one page break, and every one of those
  // breaks stays within the rules.
  EXPECT_EQ(report.faults, (std::vector<BadLineBreak>{{SplitsHalfWidthRun, 1, 1, 1, u'7', u'7'}}));
}

}  // namespace
}  // namespace pelorin
