// libFuzzer target for the page layout engine. An input is two client heights
// (32-bit little-endian, arbitrary) followed by a UTF-16LE text (arbitrary code
// units, a trailing odd byte dropped). The text is paged forward to its end and
// back again, then forward once more, and every drawing must hold:
//   - reading forward prints every character once, in order (less each carriage
//     return with the character after it, and the highlight brackets), red
//     exactly between "【" and "】" since the page began;
//   - every character stands in a cell of the grid (columns 1.0..34.0, lines
//     1..21), but a closing mark ending its line, which may hang at column 34.5
//     or 35.0; the cells of a page in reading order;
//   - the pages, their starts and their count are those of the reference layout,
//     which breaks lines by the same rules of Chinese line breaking;
//   - a page drawn again is identical, whichever way it was reached;
//   - pages outside the known ones draw nothing.
// A broken rule aborts with a message naming it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "reader/core/iconv_char_classifier.h"
#include "reader/core/page_layout.h"
#include "tests/common/reference_page_layout.h"

namespace {

using pelorin::Colour;
using pelorin::PageLayout;
namespace reference = pelorin::reference;

struct Printed {
  std::int32_t x;
  std::int32_t y;
  char16_t glyph;
  Colour colour;
  bool operator==(const Printed&) const = default;
};

class RecordingSurface : public pelorin::PageSurface {
 public:
  void printChar(std::int32_t x, std::int32_t y, char16_t glyph, Colour colour) override {
    printed.push_back({x, y, glyph, colour});
  }
  std::vector<Printed> printed;
};

struct Drawn {
  std::vector<Printed> printed;
  bool remains;
  bool operator==(const Drawn&) const = default;
};

[[noreturn]] void fail(const char* rule, long long page, long long index) {
  std::fprintf(stderr, "page layout rule broken: %s (page %lld, item %lld)\n", rule, page, index);
  std::abort();
}

void require(bool ok, const char* rule, long long page = 0, long long index = 0) {
  if (!ok) fail(rule, page, index);
}

const pelorin::IconvCharClassifier& classifier() {
  static const pelorin::IconvCharClassifier instance;
  return instance;
}

std::int32_t readInt32(const std::uint8_t* bytes) {
  const std::uint32_t value =
      bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return static_cast<std::int32_t>(value);
}

// The extra line spacing after the client heights were reported in this order:
// a height above 11010 twips spreads the 21 lines, any other keeps the spacing.
std::int64_t expectedExtraSpacing(const std::vector<std::int32_t>& heights) {
  std::int64_t extra = 0;
  for (std::int32_t h : heights) {
    if (h <= 11010) continue;
    const std::int64_t over = std::int64_t{h} - 11010;
    extra = over / 21;
    const std::int64_t twice = 2 * (over % 21);
    if (twice > 21 || (twice == 21 && extra % 2 != 0)) ++extra;
  }
  return extra;
}

Drawn draw(PageLayout& layout, std::u16string_view text, int page) {
  RecordingSurface surface;
  const bool remains = layout.drawPage(text, page, surface);
  return {std::move(surface.printed), remains};
}

// What the page must show, from the reference layout.
void checkAgainstReference(const Drawn& drawn, const reference::Page& want, std::int64_t pitch,
                           int page) {
  require(drawn.printed.size() == want.chars.size(), "the page holds the reference characters",
          page);
  for (std::size_t i = 0; i < want.chars.size(); ++i) {
    const Printed& got = drawn.printed[i];
    const reference::Char& c = want.chars[i];
    require(got.glyph == c.glyph, "glyph", page, static_cast<long long>(i));
    require(got.colour == c.colour, "colour", page, static_cast<long long>(i));
    require(got.x == reference::cellX(c.halfColumn), "column", page, static_cast<long long>(i));
    require(got.y == reference::cellY(c.line, pitch), "line", page, static_cast<long long>(i));
  }
}

// Properties of one page that need no reference: cells of the grid, in reading
// order.
void checkGrid(const Drawn& drawn, std::int64_t pitch, int page) {
  std::int64_t lastLine = 0;
  std::int64_t lastHalfColumn = 0;
  for (std::size_t i = 0; i < drawn.printed.size(); ++i) {
    const Printed& p = drawn.printed[i];
    const std::int64_t halfColumn = (std::int64_t{p.x} - 260) / 145;
    const bool endsLine = i + 1 == drawn.printed.size() || drawn.printed[i + 1].y != p.y;
    require(reference::cellX(static_cast<int>(halfColumn)) == p.x &&
                reference::isPlaceOnLine(halfColumn, p.glyph, endsLine),
            "x is a column of the grid, or a closing mark hangs at the line's end", page,
            static_cast<long long>(i));
    const std::int64_t line = (std::int64_t{p.y} - 320) / pitch;
    require(line >= 1 && line <= reference::kLinesPerPage && line * pitch + 320 == p.y,
            "y is a line of the grid", page, static_cast<long long>(i));
    require(line > lastLine || (line == lastLine && halfColumn > lastHalfColumn),
            "cells follow reading order", page, static_cast<long long>(i));
    lastLine = line;
    lastHalfColumn = halfColumn;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::int32_t> heights;
  if (size >= 8) {
    heights = {readInt32(data), readInt32(data + 4)};
    data += 8;
    size -= 8;
  }
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

  PageLayout layout(classifier());
  for (std::int32_t h : heights) layout.updateLineSpacing(h);
  const std::int64_t extra = expectedExtraSpacing(heights);
  require(layout.extraLineSpacing() == extra, "extra line spacing from the client height");
  const std::int64_t pitch = 440 + extra;

  // Forward to the end.
  layout.startArticle();
  std::vector<Drawn> pages;
  do {
    require(pages.size() <= text.size(), "paging ends");
    pages.push_back(draw(layout, text, static_cast<int>(pages.size()) + 1));
  } while (pages.back().remains);
  const auto count = static_cast<int>(pages.size());
  require(layout.knownPages() == count + 1, "every drawn page records the next page's start");

  const std::vector<reference::Page> want = reference::paginate(text, classifier());
  require(want.size() == pages.size(), "page count of the reference");
  std::u16string seen;
  for (int p = 1; p <= count; ++p) {
    const Drawn& page = pages[static_cast<std::size_t>(p - 1)];
    require(layout.pageStart(p) == want[static_cast<std::size_t>(p - 1)].start,
            "page start of the reference", p);
    checkGrid(page, pitch, p);
    checkAgainstReference(page, want[static_cast<std::size_t>(p - 1)], pitch, p);
    for (const Printed& c : page.printed) seen += c.glyph;
  }

  // Every character once, in order, red exactly inside the brackets.
  std::u16string visible;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r')
      ++i;
    else if (text[i] != u'\u3010' && text[i] != u'\u3011')
      visible += classifier().classify(text[i]).glyph;
  }
  require(seen == visible, "reading forward prints every character once, in order");

  // Back to page 1, then forward again: the same pages.
  for (int p = count; p >= 1; --p)
    require(draw(layout, text, p) == pages[static_cast<std::size_t>(p - 1)],
            "a page drawn again going back is identical", p);
  for (int p = 1; p <= count; ++p)
    require(draw(layout, text, p) == pages[static_cast<std::size_t>(p - 1)],
            "a page drawn again going forward is identical", p);
  require(layout.knownPages() == count + 1, "redrawing keeps the page starts");

  // Pages whose start is unknown draw nothing.
  for (int p : {0, -1, count + 2, count + 1}) {
    const Drawn nothing = draw(layout, text, p);
    require(nothing.printed.empty() && !nothing.remains, "an unknown page draws nothing", p);
  }
  return 0;
}
