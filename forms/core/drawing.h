// The persistent image of a control: what was drawn on it since it was last
// cleared, kept as a list of drawing operations. The shell rasterises the list
// once into an off-screen bitmap and repaints from that bitmap, so a repaint
// never lays anything out again; tests read the list directly.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "forms/core/font.h"
#include "forms/core/geometry.h"

namespace forms {

// Text whose top-left corner is at `at` (twips, control coordinates), drawn
// with a transparent background.
struct TextOp {
  Point at;
  std::u16string text;
  Colour colour = 0;
  Font font;
};

// A filled polygon whose corners are design pixels (15 twips) of the control,
// outlined with a 1-pixel solid pen.
struct PolygonOp {
  std::vector<Point> pixels;
  Colour pen = 0;
  Colour brush = 0;
};

using DrawOp = std::variant<TextOp, PolygonOp>;

class Drawing {
 public:
  void clear();
  void add(DrawOp op);
  const std::vector<DrawOp>& ops() const { return ops_; }
  // Changes whenever the list changes, so a cached raster can tell it is stale.
  std::uint64_t generation() const { return generation_; }

 private:
  std::vector<DrawOp> ops_;
  std::uint64_t generation_ = 0;
};

}  // namespace forms
