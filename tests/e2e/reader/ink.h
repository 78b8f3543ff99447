// Text seen in a screenshot as ink: every pixel that is not the plain ground
// it is printed on. Where the lines of a page lie, how large one glyph is,
// and whether the glyphs were drawn at their size or enlarged from a smaller
// drawing.
#pragma once

#include <windows.h>

#include <vector>

#include "tests/e2e/driver/screenshot.h"

namespace reader_e2e {

// A run of rows holding ink, rows [top, bottom) of the shot.
struct InkBand {
  int top = 0;
  int bottom = 0;
  int height() const { return bottom - top; }
};

// The bands of rows of the rectangle (clipped to the shot) that hold ink,
// from the top down; pixels inside any of `ignored` (other controls drawn in
// the rectangle) do not count as ink.
std::vector<InkBand> inkBands(const e2e::Screenshot& shot, COLORREF ground, const RECT& area,
                              const std::vector<RECT>& ignored = {});

// The smallest rectangle holding all ink of the area; empty (all zero) when
// there is none.
RECT inkBox(const e2e::Screenshot& shot, COLORREF ground, const RECT& area);

// Of the 2 x 2 blocks of the area that touch ink, the share whose four
// pixels are all the same colour, for the block grid (of the four offsets)
// that gives the highest share. A drawing enlarged twice by repeating each
// pixel gives 1; text drawn at its size, with smoothed edges, far less.
double uniformBlockShare(const e2e::Screenshot& shot, COLORREF ground, const RECT& area);

}  // namespace reader_e2e
