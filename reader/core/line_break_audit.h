// The line breaks a layout actually made, held against the rules of Chinese
// line breaking, for the checks of the book's authors. It watches what the
// layout prints while a text is read forward, matches each printed character
// to its place in the text, and judges every break that an automatic wrap made
// inside a paragraph (a carriage return may end a line anywhere).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/core/page_layout.h"

namespace pelorin {

enum class LineBreakFault {
  ClosingMarkBeginsLine,  // "，" "。" "”" "）" ... first on a wrapped line
  OpeningMarkEndsLine,    // "“" "（" "《" ... last on a line its paragraph goes on after
  SplitsHalfWidthRun,     // "18" / "0", "3～" / "6"
  SplitsDashOrEllipsis,   // "—" / "—", "…" / "…"
};

struct BadLineBreak {
  LineBreakFault fault;
  int page;         // 1-based
  int line;         // 1..21: the line the offending character stands on
  int paragraph;    // 1-based paragraph (line of the text file) of that character
  char16_t before;  // the last character of the line that ends
  char16_t after;   // the first character of the line that begins
  bool operator==(const BadLineBreak&) const = default;
};

struct LineBreakReport {
  int pages = 0;
  int lines = 0;  // lines on which something is printed
  std::vector<BadLineBreak> faults;
};

// Follows the pages of one text as a layout prints them, page after page from
// the first, and collects the forbidden line breaks.
class LineBreakAudit : public PageSurface {
 public:
  LineBreakAudit(std::u16string_view text, std::int32_t linePitchTwips);

  // The page that the next printed characters belong to; pages come in order.
  void startPage(int page);
  void printChar(std::int32_t xTwips, std::int32_t yTwips, char16_t glyph, Colour colour) override;

  const LineBreakReport& report() const { return report_; }

 private:
  void judgeWrap(char16_t before, char16_t after, int beforeLine, int afterLine);

  std::u16string_view text_;
  std::int32_t linePitch_;
  std::size_t next_ = 0;  // index in the text of the next character to be printed
  int paragraph_ = 1;
  int page_ = 0;
  // The character printed last and where it stood.
  bool havePrevious_ = false;
  char16_t previous_ = 0;
  int previousPage_ = 0;
  int previousLine_ = 0;
  LineBreakReport report_;
};

// Reads `text` forward through `layout`, from its first page to its last, and
// reports the forbidden line breaks the layout made.
LineBreakReport auditLineBreaks(std::u16string_view text, PageLayout& layout);

}  // namespace pelorin
