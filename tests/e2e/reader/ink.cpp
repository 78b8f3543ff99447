/*
 * Treats every pixel that differs from one ground colour as ink and measures it: rows of ink
 * joined into bands, one bounding box, and the share of pixel-doubled 2 x 2 blocks. Each public
 * function first clips its rectangle to the shot, so its loops stay inside the image.
 */
#include "tests/e2e/reader/ink.h"

#include <algorithm>

#include "tests/e2e/reader/pixels.h"

namespace reader_e2e {

using e2e::Pixel;
using e2e::Screenshot;

namespace {

// Half-open test: right and bottom edges fall outside, as for any RECT.
bool insideAny(const std::vector<RECT>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

bool rowHasInk(const Screenshot& shot, COLORREF ground, const RECT& area, int y,
               const std::vector<RECT>& ignored) {
  // Returns at the first inked pixel, so a busy row is cut short.
  for (int x = area.left; x < area.right; ++x) {
    if (shot.pixel(Pixel{x, y}) != ground && !insideAny(ignored, x, y)) return true;
  }
  return false;
}

}  // namespace

std::vector<InkBand> inkBands(const Screenshot& shot, COLORREF ground, const RECT& area,
                              const std::vector<RECT>& ignored) {
  const RECT r = clipped(shot, area);
  std::vector<InkBand> bands;
  bool inBand = false;
  for (int y = r.top; y < r.bottom; ++y) {
    const bool ink = rowHasInk(shot, ground, r, y, ignored);
    // A row after a blank one opens a band, and each inked row then moves its end: inked rows 3, 4
    // and 6 give [3, 5) and [6, 7).
    if (ink && !inBand) bands.push_back({y, y + 1});
    if (ink) bands.back().bottom = y + 1;
    inBand = ink;
  }
  return bands;
}

RECT inkBox(const Screenshot& shot, COLORREF ground, const RECT& area) {
  const RECT r = clipped(shot, area);
  // Starts inverted, with left at the right edge and right at the left, so the first inked pixel
  // sets all four sides.
  RECT box{r.right, r.bottom, r.left, r.top};
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (shot.pixel(Pixel{x, y}) == ground) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  // With no ink in a non-empty area the box is still inverted (left at r.right, right at r.left).
  if (box.left >= box.right) return {0, 0, 0, 0};
  return box;
}

double uniformBlockShare(const Screenshot& shot, COLORREF ground, const RECT& area) {
  const RECT r = clipped(shot, area);
  double best = 0;
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      int inked = 0;
      int uniform = 0;
      // y + 1 < bottom keeps each block whole; an odd last row or column is skipped.
      for (int y = r.top + dy; y + 1 < r.bottom; y += 2) {
        for (int x = r.left + dx; x + 1 < r.right; x += 2) {
          const COLORREF block[4] = {shot.pixel(Pixel{x, y}), shot.pixel(Pixel{x + 1, y}),
                                     shot.pixel(Pixel{x, y + 1}), shot.pixel(Pixel{x + 1, y + 1})};
          if (std::all_of(std::begin(block), std::end(block),
                          [&](COLORREF c) { return c == ground; })) {
            continue;
          }
          ++inked;
          uniform += std::all_of(std::begin(block), std::end(block),
                                 [&](COLORREF c) { return c == block[0]; });
        }
      }
      // A grid with no inked block is left out rather than dividing by zero.
      if (inked > 0) best = std::max(best, static_cast<double>(uniform) / inked);
    }
  }
  return best;
}

}  // namespace reader_e2e
