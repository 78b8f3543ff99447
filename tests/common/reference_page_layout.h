// The page grid's rules written out the plain way: one pass over the whole text,
// as a reader reading forward sees it, with the line and column counted in whole
// numbers and every position in 64 bits. The random walk and the page layout
// fuzzer hold the engine's pages against it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/core/char_class.h"
#include "reader/core/page_layout.h"

namespace pelorin::reference {

inline constexpr int kLinesPerPage = 21;
inline constexpr int kFirstHalfColumn = 2;      // column 1.0
inline constexpr int kLastHalfColumn = 68;      // column 34.0: the last place a character starts
inline constexpr int kFullLineHalfColumn = 69;  // column 34.5: the line is full

struct Char {
  std::int64_t position;  // 1-based index of the character in the text
  int line;               // 1..21
  int halfColumn;         // 2..68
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

// The pages of `text`: at least one (an empty text has one empty page); a page
// follows as long as text remains once 21 lines are full.
inline std::vector<Page> paginate(std::u16string_view text, const CharClassifier& classifier) {
  std::vector<Page> pages{Page{1, {}}};
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t position = 1;
  int line = 1;
  int halfColumn = kFirstHalfColumn;
  bool wrapped = false;  // the line before began through an automatic wrap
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
      const CharClass cls = classifier.classify(ch);
      pages.back().chars.push_back(Char{position - 1, line, halfColumn, cls.glyph, pen});
      halfColumn += cls.fullWidth ? 2 : 1;
      wrapped = halfColumn >= kFullLineHalfColumn;
      if (wrapped) {
        ++line;
        halfColumn = kFirstHalfColumn;
      }
    }
  }
  return pages;
}

}  // namespace pelorin::reference
