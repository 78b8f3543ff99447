// Positions, sizes and colours of form controls. Everything is in twips
// (1/1440 inch) held in 32-bit integers, so a 4K display fits with room to
// spare; only drawings that say so are in pixels (of the design, 15 twips).
#pragma once

#include <cstdint>

namespace forms {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  std::int32_t right() const { return left + width; }
  std::int32_t bottom() const { return top + height; }
  bool contains(Point p) const {
    return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A 24-bit colour with red in the low byte, then green, then blue, as the form
// designs write them (&H00FF9965& is red 0x65, green 0x99, blue 0xFF).
using Colour = std::uint32_t;

constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Colour{r} | (Colour{g} << 8) | (Colour{b} << 16);
}
constexpr std::uint8_t redOf(Colour c) {
  return c & 0xFF;
}
constexpr std::uint8_t greenOf(Colour c) {
  return (c >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(Colour c) {
  return (c >> 16) & 0xFF;
}

// Rounds a twips value computed in floating point to the nearest integer, with
// halves to the even neighbour, as the form runtime stores such values.
std::int32_t roundTwips(double value);

}  // namespace forms
