#include "reader/core/page_layout.h"

#include "reader/core/rounding.h"

namespace pelorin {
namespace {

// Columns are counted in half columns: column 1.0 is 2, column 34.5 is 69.
constexpr int kFirstHalfColumn = 2;
constexpr int kFullLineHalfColumn = 69;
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

bool PageLayout::drawPage(std::u16string_view text, int page, PageSurface& surface) {
  if (page < 1 || page > knownPages()) return false;
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t position = pageStarts_[page - 1].position;
  bool wrapPending = pageStarts_[page - 1].wrapPending;
  const std::int32_t linePitch = kLinePitchTwips + extraLineSpacing_;
  int line = 1;
  int halfColumn = kFirstHalfColumn;
  Colour pen = kBlack;

  while (line <= kLinesPerPage && position >= 1 && position <= length) {
    const char16_t ch = text[position - 1];
    ++position;
    if (ch == kCarriageReturn) {
      ++position;  // the line feed of the pair, unseen whatever it is
      if (wrapPending) {
        wrapPending = false;  // the wrap has already begun the new line
      } else {
        ++line;
        halfColumn = kFirstHalfColumn;
      }
    } else if (ch == kOpenHighlight) {
      pen = kRed;
    } else if (ch == kCloseHighlight) {
      pen = kBlack;
    } else {
      const CharClass cls = classifier_.classify(ch);
      surface.printChar(kColumnTwips * halfColumn / 2 + kLeftMarginTwips,
                        linePitch * line + kTopMarginTwips, cls.glyph, pen);
      wrapPending = false;
      halfColumn += cls.fullWidth ? 2 : 1;
      if (halfColumn >= kFullLineHalfColumn) {
        halfColumn = kFirstHalfColumn;
        ++line;
        wrapPending = true;
      }
    }
  }

  // Record where the next page starts. A redraw finds the same start; should it
  // differ (the text changed under the layout), the later starts no longer hold.
  const PageStart next{static_cast<std::int32_t>(position), wrapPending};
  if (knownPages() > page && pageStarts_[page] != next) pageStarts_.resize(page);
  if (knownPages() == page) pageStarts_.push_back(next);
  return position >= 1 && position <= length;
}

}  // namespace pelorin
