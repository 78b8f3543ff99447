// The page grid's rules written out the plain way: one pass over the whole text,
// as a reader reading forward sees it, with the line and column counted in whole
// numbers and every position in 64 bits. The random walk and the page layout
// fuzzer hold the engine's pages against it.
//
// Where a line ends is decided when the line begins, by looking ahead over its
// paragraph: the paragraph falls into pieces that may not be split (a closing
// mark stays with what comes before it, an opening mark with what follows it,
// half-width letters and digits with each other, "——" and "……" with their
// other halves), and the line takes whole pieces while they fit. A piece that
// does not fit moves to the next line, unless only its last character, a
// closing mark, is left over: that hangs in the margin. A piece that would not
// fit a line of its own either is cut where the line is full.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/core/char_class.h"
#include "reader/core/page_layout.h"

namespace pelorin::reference {

inline constexpr int kLinesPerPage = 21;
inline constexpr int kFirstHalfColumn = 2;         // column 1.0
inline constexpr int kLastHalfColumn = 68;         // column 34.0: the last place a character starts
inline constexpr int kFullLineHalfColumn = 69;     // column 34.5: the line is full
inline constexpr int kLastHangingHalfColumn = 70;  // column 35.0: the last place a mark hangs

// The marks that may not begin a line, and those that may not end one.
inline constexpr std::u16string_view kClosingMarks =
    u"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF01\uFF09\uFF3D\uFF5D\u300B\u3009\u300D"
    u"\u300F\u3015\u3017\u201D\u2019\u2026,.:;?!)]}";
inline constexpr std::u16string_view kOpeningMarks =
    u"\uFF08\uFF3B\uFF5B\u300A\u3008\u300C\u300E\u3014\u3016\u201C\u2018([{";
// Signs inside a run of half-width letters and digits, and unit signs after a digit.
inline constexpr std::u16string_view kRunJoiners = u".:,-/~\uFF5E";
inline constexpr std::u16string_view kUnitSigns = u"%\uFF05\u2030\u00B0\u2103";

inline bool oneOf(std::u16string_view set, char16_t ch) {
  return set.find(ch) != std::u16string_view::npos;
}
inline bool isClosing(char16_t ch) {
  return oneOf(kClosingMarks, ch);
}
inline bool isRunChar(char16_t ch) {
  return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// Whether `a` and `b`, one after the other in a paragraph, belong to one piece.
inline bool together(char16_t a, char16_t b) {
  if (isClosing(b) || oneOf(kOpeningMarks, a)) return true;
  if (isRunChar(a) && (isRunChar(b) || oneOf(kRunJoiners, b))) return true;
  if (isRunChar(b) && oneOf(kRunJoiners, a)) return true;
  if (a >= u'0' && a <= u'9' && oneOf(kUnitSigns, b)) return true;
  return a == b && (a == u'\u2014' || a == u'\u2026');
}

struct Char {
  std::int64_t position;  // 1-based index of the character in the text
  int line;               // 1..21
  int halfColumn;         // 2..68; a hanging closing mark 69 or 70
  char16_t glyph;
  Colour colour;
};

struct Page {
  std::int64_t start;  // 1-based text position at which the page begins
  std::vector<Char> chars;
};

// Top-left corner of a character cell, in twips, for a given line pitch.
inline std::int64_t cellX(int halfColumn) {
  return 145 * static_cast<std::int64_t>(halfColumn) + 260;
}
inline std::int64_t cellY(int line, std::int64_t linePitch) {
  return linePitch * line + 320;
}

// Whether a character may stand at `halfColumn`: in a cell of the line
// (columns 1.0 to 34.0), or, as a closing mark that ends its line, hanging in
// the margin at column 34.5 or 35.0.
inline bool isPlaceOnLine(std::int64_t halfColumn, char16_t glyph, bool endsLine) {
  if (halfColumn >= kFirstHalfColumn && halfColumn <= kLastHalfColumn) return true;
  return halfColumn > kLastHalfColumn && halfColumn <= kLastHangingHalfColumn && endsLine &&
         isClosing(glyph);
}

// The text position of the last character of the line that begins with the
// character at `from`, when the line ends through an automatic wrap; 0 when its
// paragraph ends on it first.
inline std::int64_t lineEnd(std::u16string_view text, std::int64_t from,
                            const CharClassifier& classifier) {
  // The paragraph's characters that take room, as far as a piece starting on
  // this line and fitting a line of its own can reach, and one more.
  std::vector<std::int64_t> at;  // text positions
  std::vector<int> starts;       // where each would start on one endless line
  int halfColumn = kFirstHalfColumn;
  for (std::int64_t p = from; p <= static_cast<std::int64_t>(text.size()); ++p) {
    const char16_t ch = text[static_cast<std::size_t>(p - 1)];
    if (ch == u'\r') break;
    if (ch == u'\u3010' || ch == u'\u3011') continue;
    at.push_back(p);
    starts.push_back(halfColumn);
    halfColumn += classifier.classify(ch).fullWidth ? 2 : 1;
    if (halfColumn > 2 * kLastHangingHalfColumn + 2) break;  // beyond a piece that fits a line
  }
  const auto chAt = [&](std::size_t i) { return text[static_cast<std::size_t>(at[i] - 1)]; };
  const std::size_t n = at.size();
  const int fullAt = halfColumn;  // only meaningful once all n are placed
  for (std::size_t first = 0; first < n;) {
    std::size_t last = first;  // the piece is first..last
    while (last + 1 < n && together(chAt(last), chAt(last + 1))) ++last;
    std::size_t overflow = first;  // the first of the piece that does not fit
    while (overflow <= last && starts[overflow] < kFullLineHalfColumn) ++overflow;
    if (overflow > last) {
      // The whole piece fits; the line is full when the next would not.
      const int next = last + 1 < n ? starts[last + 1] : fullAt;
      if (last + 1 == n && next < kFullLineHalfColumn) return 0;  // the paragraph ends here
      if (next >= kFullLineHalfColumn) return at[last];
      first = last + 1;
      continue;
    }
    // A closing mark left over alone hangs; it starts at column 35.0 at the latest.
    if (overflow == last && isClosing(chAt(last))) return at[last];
    // The piece moves down whole if it fits a line of its own.
    const auto onFreshLine = [&](std::size_t i) {
      return starts[i] - starts[first] + kFirstHalfColumn;
    };
    bool fits = true;
    for (std::size_t i = first; i <= last; ++i)
      fits =
          fits && (onFreshLine(i) < kFullLineHalfColumn ||
                   (i == last && isClosing(chAt(i)) && onFreshLine(i) <= kLastHangingHalfColumn));
    if (first > 0 && fits) return at[first - 1];
    return at[overflow - 1];  // too long for a line: cut where it is full
  }
  return 0;
}

// The pages of `text`: at least one (an empty text has one empty page); a page
// follows as long as text remains once 21 lines are full.
inline std::vector<Page> paginate(std::u16string_view text, const CharClassifier& classifier) {
  std::vector<Page> pages{Page{1, {}}};
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t position = 1;
  int line = 1;
  int halfColumn = kFirstHalfColumn;
  bool wrapped = false;   // the line before began through an automatic wrap
  bool decided = false;   // where this line ends is known
  std::int64_t last = 0;  // the position of this line's last character, or 0
  Colour pen = kBlack;
  while (position <= length) {
    if (line > kLinesPerPage) {
      pages.push_back(Page{position, {}});
      line = 1;
      halfColumn = kFirstHalfColumn;
      pen = kBlack;
    }
    const char16_t ch = text[static_cast<std::size_t>(position - 1)];
    if (ch == u'\r') {
      position += 2;  // the line feed after it is never looked at
      if (!wrapped) {
        ++line;
        halfColumn = kFirstHalfColumn;
        decided = false;
      }
      wrapped = false;
      continue;
    }
    ++position;
    if (ch == u'\u3010') {
      pen = kRed;
    } else if (ch == u'\u3011') {
      pen = kBlack;
    } else {
      if (!decided) {
        last = lineEnd(text, position - 1, classifier);
        decided = true;
      }
      const CharClass cls = classifier.classify(ch);
      pages.back().chars.push_back(Char{position - 1, line, halfColumn, cls.glyph, pen});
      halfColumn += cls.fullWidth ? 2 : 1;
      wrapped = position - 1 == last;
      if (wrapped) {
        ++line;
        halfColumn = kFirstHalfColumn;
        decided = false;
      }
    }
  }
  return pages;
}

}  // namespace pelorin::reference
