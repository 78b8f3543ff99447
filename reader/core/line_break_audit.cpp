/*
 * Replays a layout's printing of one text through a surface that works out which text character
 * each print is and which page and line it lands on, then judges each automatic wrap.
 * auditLineBreaks resets the layout and draws page after page until drawPage reports nothing left,
 * calling startPage before each draw. The line is recovered from y, so the pitch passed in must
 * match the layout's.
 */
#include "reader/core/line_break_audit.h"

#include "reader/core/line_break_rules.h"

namespace pelorin {
namespace {

constexpr std::int32_t kTopMarginTwips = 320;

}  // namespace

LineBreakAudit::LineBreakAudit(std::u16string_view text, std::int32_t linePitchTwips)
    : text_(text), linePitch_(linePitchTwips > 0 ? linePitchTwips : 1) {}

void LineBreakAudit::startPage(int page) {
  page_ = page;
  report_.pages = page;
}

void LineBreakAudit::printChar(std::int32_t, std::int32_t yTwips, char16_t, Colour) {
  // The printed character is the next one of the text that is printed at all:
  // carriage returns (with the character after each) and highlight brackets
  // are not.
  bool paragraphEnded = false;
  while (next_ < text_.size()) {
    const char16_t ch = text_[next_];
    if (ch == u'\r') {
      // Steps over the CR and the LF after it; each pair ends a paragraph.
      next_ += 2;
      ++paragraph_;
      paragraphEnded = true;
    } else if (ch == u'\u3010' || ch == u'\u3011') {  // 【 】
      ++next_;
    } else {
      break;
    }
  }
  if (next_ >= text_.size()) return;  // more printed than the text holds: nothing to judge
  const char16_t ch = text_[next_++];
  const int line = (yTwips - kTopMarginTwips) / linePitch_;

  const bool newLine = !havePrevious_ || page_ != previousPage_ || line != previousLine_;
  if (newLine) ++report_.lines;
  // A new line reached right after a carriage return is a paragraph break rather than a wrap, so
  // it is not judged.
  if (newLine && havePrevious_ && !paragraphEnded) judgeWrap(previous_, ch, previousLine_, line);
  havePrevious_ = true;
  previous_ = ch;
  previousPage_ = page_;
  previousLine_ = line;
}

void LineBreakAudit::judgeWrap(char16_t before, char16_t after, int beforeLine, int afterLine) {
  auto add = [&](LineBreakFault fault, int page, int line) {
    report_.faults.push_back({fault, page, line, paragraph_, before, after});
  };
  if (isClosingMark(after)) add(LineBreakFault::ClosingMarkBeginsLine, page_, afterLine);
  if (isOpeningMark(before)) add(LineBreakFault::OpeningMarkEndsLine, previousPage_, beforeLine);
  if (joinsHalfWidthRun(before, after))
    add(LineBreakFault::SplitsHalfWidthRun, previousPage_, beforeLine);
  if (isDashOrEllipsisPair(before, after))
    add(LineBreakFault::SplitsDashOrEllipsis, previousPage_, beforeLine);
}

LineBreakReport auditLineBreaks(std::u16string_view text, PageLayout& layout) {
  layout.startArticle();
  LineBreakAudit audit(text, PageLayout::kLinePitchTwips + layout.extraLineSpacing());
  bool remains = true;
  for (int page = 1; remains; ++page) {
    audit.startPage(page);
    remains = layout.drawPage(text, page, audit);
  }
  return audit.report();
}

}  // namespace pelorin
