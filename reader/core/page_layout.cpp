#include "reader/core/page_layout.h"

#include "reader/core/line_break_rules.h"
#include "reader/core/rounding.h"

namespace pelorin {
namespace {

// Columns are counted in half columns: column 1.0 is 2, column 34.5 is 69.
constexpr int kFirstHalfColumn = 2;
constexpr int kFullLineHalfColumn = 69;
constexpr int kLastHangingHalfColumn = 70;  // column 35.0: a closing mark hangs from here at most
constexpr std::int32_t kColumnTwips = 290;
constexpr std::int32_t kLeftMarginTwips = 260;
constexpr std::int32_t kTopMarginTwips = 320;

constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kOpenHighlight = u'\u3010';   // 【
constexpr char16_t kCloseHighlight = u'\u3011';  // 】

}  // namespace

PageLayout::PageLayout(const CharClassifier& classifier) : classifier_(classifier) {
  startArticle();
}

void PageLayout::updateLineSpacing(std::int32_t clientHeightTwips) {
  if (clientHeightTwips > kReferenceClientHeightTwips)
    extraLineSpacing_ =
        divideRoundingHalfToEven(clientHeightTwips - kReferenceClientHeightTwips, kLinesPerPage);
}

void PageLayout::startArticle() {
  pageStarts_.assign(1, PageStart{1, false});
}

std::int32_t PageLayout::pageStart(int page) const {
  return page >= 1 && page <= knownPages() ? pageStarts_[page - 1].position : 0;
}

namespace {

bool isHighlightBracket(char16_t ch) {
  return ch == kOpenHighlight || ch == kCloseHighlight;
}

// The index of the next character that takes room on the line, from `index`
// on, passing over highlight brackets; npos at a carriage return or the end of
// the text (the paragraph ends there).
std::size_t nextDrawn(std::u16string_view text, std::size_t index) {
  while (index < text.size() && isHighlightBracket(text[index])) ++index;
  return index < text.size() && text[index] != kCarriageReturn ? index : std::u16string_view::npos;
}

}  // namespace

bool PageLayout::drawPage(std::u16string_view text, int page, PageSurface& surface) {
  if (page < 1 || page > knownPages()) return false;
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t position = pageStarts_[page - 1].position;
  bool wrapPending = pageStarts_[page - 1].wrapPending;
  const std::int32_t linePitch = kLinePitchTwips + extraLineSpacing_;
  int line = 1;
  int halfColumn = kFirstHalfColumn;
  Colour pen = kBlack;
  // The characters of the line being laid out wait here until the line ends,
  // since where it ends may move a few of them to the next line.
  std::vector<Placed>& placed = lineBuffer_;
  placed.clear();
  const auto printLine = [&] {
    if (placed.empty()) return;  // (line may be 22 by now, whose y need not fit)
    const std::int32_t y = linePitch * line + kTopMarginTwips;
    for (const Placed& p : placed)
      surface.printTextChar(static_cast<std::int32_t>(p.nextPosition - 1),
                            kColumnTwips * p.halfColumn / 2 + kLeftMarginTwips, y, p.glyph, p.pen);
    placed.clear();
  };
  const auto place = [&](char16_t ch) {
    const CharClass cls = classifier_.classify(ch);
    placed.push_back({position, ch, cls.glyph, halfColumn, pen});
    halfColumn += cls.fullWidth ? 2 : 1;
  };

  while (line <= kLinesPerPage && position >= 1 && position <= length) {
    const char16_t ch = text[position - 1];
    ++position;
    if (ch == kCarriageReturn) {
      ++position;  // the line feed of the pair, unseen whatever it is
      if (wrapPending) {
        wrapPending = false;  // the wrap has already begun the new line
      } else {
        printLine();
        ++line;
        halfColumn = kFirstHalfColumn;
      }
    } else if (ch == kOpenHighlight) {
      pen = kRed;
    } else if (ch == kCloseHighlight) {
      pen = kBlack;
    } else {
      place(ch);
      wrapPending = false;
      if (halfColumn >= kFullLineHalfColumn) {
        breakFullLine(text, position, pen, halfColumn);
        printLine();
        halfColumn = kFirstHalfColumn;
        ++line;
        wrapPending = true;
      }
    }
  }
  printLine();

  // Record where the next page starts. A redraw finds the same start; should it
  // differ (the text changed under the layout), the later starts no longer hold.
  const PageStart next{static_cast<std::int32_t>(position), wrapPending};
  if (knownPages() > page && pageStarts_[page] != next) pageStarts_.resize(page);
  if (knownPages() == page) pageStarts_.push_back(next);
  return position >= 1 && position <= length;
}

void PageLayout::breakFullLine(std::u16string_view text, std::int64_t& position, Colour& pen,
                               int halfColumn) {
  std::vector<Placed>& placed = lineBuffer_;
  const std::size_t next = nextDrawn(text, static_cast<std::size_t>(position - 1));
  if (next == std::u16string_view::npos || mayBreakBetween(placed.back().ch, text[next])) return;

  // A closing mark that may end the line hangs in the margin: it starts where
  // the full line ends (column 34.5 or 35.0) and reaches 36.0 at most.
  const char16_t mark = text[next];
  const std::size_t after = nextDrawn(text, next + 1);
  if (isClosingMark(mark) &&
      (after == std::u16string_view::npos || mayBreakBetween(mark, text[after]))) {
    for (; position - 1 < static_cast<std::int64_t>(next); ++position)
      pen = text[position - 1] == kOpenHighlight ? kRed : kBlack;
    const CharClass cls = classifier_.classify(mark);
    placed.push_back({position + 1, mark, cls.glyph, halfColumn, pen});
    ++position;
    return;
  }

  // Otherwise the line ends at the last place before its full end where it may
  // break, and the piece after it starts the next line, as long as that piece
  // fits a line of its own. A piece longer than a line (a long run of digits)
  // breaks where the line is full: moved down, it would break all the same.
  for (std::size_t keep = placed.size() - 1; keep >= 1; --keep) {
    if (!mayBreakBetween(placed[keep - 1].ch, placed[keep].ch)) continue;
    if (!fitsALine(text, next, halfColumn - placed[keep].halfColumn + kFirstHalfColumn)) return;
    position = placed[keep - 1].nextPosition;
    pen = placed[keep - 1].pen;
    placed.resize(keep);
    return;
  }
}

bool PageLayout::fitsALine(std::u16string_view text, std::size_t index, int halfColumn) const {
  // The piece's characters before the one at `index` start a fresh line and end
  // at `halfColumn`; the piece goes on as long as the line may not break.
  for (;;) {
    const char16_t ch = text[index];
    const std::size_t after = nextDrawn(text, index + 1);
    const bool pieceEnds = after == std::u16string_view::npos || mayBreakBetween(ch, text[after]);
    if (halfColumn >= kFullLineHalfColumn)  // only a closing mark that ends the piece may hang
      return pieceEnds && isClosingMark(ch) && halfColumn <= kLastHangingHalfColumn;
    if (pieceEnds) return true;
    halfColumn += classifier_.classify(ch).fullWidth ? 2 : 1;
    index = after;
  }
}

}  // namespace pelorin
