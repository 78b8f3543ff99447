#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/core/char_class.h"

namespace pelorin {

using Colour = std::uint32_t;  // 0x00BBGGRR
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kRed = 0x000000FF;

// Where the page layout prints: the reader's page panel, or a recording fake.
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  // Prints one glyph with its cell's top-left corner at (x, y), in twips from the
  // panel's top-left corner.
  virtual void printChar(std::int32_t xTwips, std::int32_t yTwips, char16_t glyph,
                         Colour colour) = 0;
  // Prints the character at the 1-based text position `position`; a surface
  // that marks some characters of the text overrides it.
  virtual void printTextChar(std::int32_t position, std::int32_t xTwips, std::int32_t yTwips,
                             char16_t glyph, Colour colour) {
    static_cast<void>(position);
    printChar(xTwips, yTwips, glyph, colour);
  }
};

// Lays an article text out page by page on a fixed grid: 21 lines of half-character
// columns, each character measured by its code page 936 form (double-byte: one
// column; single-byte: half a column). A line is full at column 34.5 and wraps; a
// carriage return ends a paragraph and the character after it (the line feed) is
// skipped; a carriage return directly after an automatic wrap is swallowed, so an
// exactly full line gets no empty line after it. "【" and "】" switch the pen to red
// and back to black and take no room; the pen is black at the start of every page.
//
// Where a full line would break at a place Chinese readers do not accept (see
// line_break_rules.h), it breaks differently: a closing mark that would begin the
// next line hangs at the end of this one, in the margin (it may reach column 36.0);
// otherwise the line ends at the last place before where it may break, and the
// characters after it (an opening mark with what it opens, a number, the last
// character before two closing marks) begin the next line, unless they would not
// fit a line of their own either.
//
// The layout remembers where each page it has drawn begins, together with the wrap
// state there, so a page lays out the same however it is reached: paging forward,
// back, or redrawing the same page. Page breaks do not depend on the line spacing.
class PageLayout {
 public:
  static constexpr int kLinesPerPage = 21;
  static constexpr std::int32_t kLinePitchTwips = 440;
  static constexpr std::int32_t kReferenceClientHeightTwips = 11010;

  explicit PageLayout(const CharClassifier& classifier);

  // Spreads the 21 lines over a taller client area: when the client height exceeds
  // 11010 twips, extra spacing := (height - 11010) / 21 rounded half to even;
  // otherwise the present spacing is kept.
  void updateLineSpacing(std::int32_t clientHeightTwips);
  std::int32_t extraLineSpacing() const { return extraLineSpacing_; }
  // No extra spacing, as at start-up (the display changed).
  void clearLineSpacing() { extraLineSpacing_ = 0; }

  // Forgets the page starts of the previous article: page 1 starts at text
  // position 1 with no wrap pending.
  void startArticle();

  // Draws page `page` (1-based) of `text` on `surface`, and records where the next
  // page starts. Only a page whose start is known (1..knownPages()) is drawn; any
  // other page number draws nothing. Returns whether text remains after the page.
  bool drawPage(std::u16string_view text, int page, PageSurface& surface);

  // The 1-based text position at which `page` starts, for 1 <= page <= knownPages();
  // 0 for any other page.
  std::int32_t pageStart(int page) const;
  // Pages whose start is known: page 1 and each page after a drawn one (the page
  // after the last one starts beyond the end of the text).
  int knownPages() const { return static_cast<int>(pageStarts_.size()); }

 private:
  struct PageStart {
    std::int32_t position;  // 1-based text position
    bool wrapPending;       // the line before the page ended in an automatic wrap
    bool operator==(const PageStart&) const = default;
  };

  // A character laid out on the line being built.
  struct Placed {
    std::int64_t nextPosition;  // 1-based text position after it
    char16_t ch;                // the character of the text
    char16_t glyph;             // what is printed for it
    int halfColumn;
    Colour pen;
  };

  // Ends the full line held in lineBuffer_ where the rules let it end: leaves it,
  // hangs the closing mark that follows, or moves its last characters on to the
  // next line, setting the text position and pen to where the next line begins.
  void breakFullLine(std::u16string_view text, std::int64_t& position, Colour& pen, int halfColumn);

  // Whether the unbreakable piece that goes on with the character at `index`
  // fits a line of its own, its characters before that one taking the line up
  // to `halfColumn`.
  bool fitsALine(std::u16string_view text, std::size_t index, int halfColumn) const;

  const CharClassifier& classifier_;
  std::vector<Placed> lineBuffer_;
  std::int32_t extraLineSpacing_ = 0;
  std::vector<PageStart> pageStarts_;
};

}  // namespace pelorin
