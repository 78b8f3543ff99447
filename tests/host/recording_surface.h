#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "reader/core/page_layout.h"

namespace pelorin::test {

struct PrintedChar {
  std::int32_t x;
  std::int32_t y;
  char16_t glyph;
  Colour colour;
  bool operator==(const PrintedChar&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PrintedChar& c) {
  return out << "{x " << c.x << ", y " << c.y << ", U+" << std::hex << std::uppercase
             << static_cast<unsigned>(c.glyph) << ", colour 0x" << c.colour << std::dec << "}";
}

// Keeps every character the layout prints, in order.
class RecordingSurface : public PageSurface {
 public:
  void printChar(std::int32_t x, std::int32_t y, char16_t glyph, Colour colour) override {
    printed.push_back({x, y, glyph, colour});
  }
  std::vector<PrintedChar> printed;
};

// Cell corners of the page grid, in twips, with no extra line spacing.
// column2 is the column in half columns (column 1.0 -> 2, 34.0 -> 68).
constexpr std::int32_t cellX(int column2) {
  return 145 * column2 + 260;
}
constexpr std::int32_t cellY(int line, std::int32_t extra = 0) {
  return (440 + extra) * line + 320;
}

}  // namespace pelorin::test
