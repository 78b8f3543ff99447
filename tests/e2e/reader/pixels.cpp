#include "tests/e2e/reader/pixels.h"

#include <algorithm>

namespace reader_e2e {

using e2e::Pixel;
using e2e::Screenshot;

RECT clipped(const Screenshot& shot, const RECT& area) {
  return {std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
          std::min<LONG>(area.right, shot.width()), std::min<LONG>(area.bottom, shot.height())};
}

namespace {

template <typename Visit>
void forEachPixel(const RECT& area, Visit visit) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) visit(Pixel{x, y});
  }
}

bool inside(const Screenshot& shot, Pixel p) {
  return p.x >= 0 && p.y >= 0 && p.x < shot.width() && p.y < shot.height();
}

// Whether the colour is a mixture of the two title colours: where the red
// pass's smoothed edge lies over the light-blue pass, each channel lies
// between red's and light blue's (smoothing may weigh the channels apart).
bool mixOfTitleColours(COLORREF colour) {
  const auto between = [](int value, int one, int other) {
    return value >= std::min(one, other) && value <= std::max(one, other);
  };
  return between(GetRValue(colour), GetRValue(kTitleRed), GetRValue(kTitleLightBlue)) &&
         between(GetGValue(colour), GetGValue(kTitleRed), GetGValue(kTitleLightBlue)) &&
         between(GetBValue(colour), GetBValue(kTitleRed), GetBValue(kTitleLightBlue));
}

}  // namespace

int differingPixels(const Screenshot& a, const Screenshot& b, const RECT& area) {
  int found = 0;
  forEachPixel(clipped(b, clipped(a, area)), [&](Pixel p) { found += a.pixel(p) != b.pixel(p); });
  return found;
}

int otherThan(const Screenshot& shot, COLORREF colour, const RECT& area) {
  return areaOf(shot, area) - shot.count(colour, area);
}

int areaOf(const Screenshot& shot, const RECT& area) {
  const RECT r = clipped(shot, area);
  return std::max<LONG>(0, r.right - r.left) * std::max<LONG>(0, r.bottom - r.top);
}

int differingInk(const Screenshot& a, COLORREF groundA, const Screenshot& b, COLORREF groundB,
                 const RECT& area) {
  int found = 0;
  forEachPixel(clipped(b, clipped(a, area)),
               [&](Pixel p) { found += (a.pixel(p) == groundA) != (b.pixel(p) == groundB); });
  return found;
}

TitlePasses titlePasses(const Screenshot& shot, const RECT& area) {
  TitlePasses passes;
  forEachPixel(clipped(shot, area), [&](Pixel p) {
    const COLORREF colour = shot.pixel(p);
    if (colour == kTitleRed) {
      ++passes.red;
      const Pixel edge{p.x + 3, p.y - 3};
      if (inside(shot, edge)) {
        const COLORREF there = shot.pixel(edge);
        // The light-blue pass's pixel there, unless the red pass covers it
        // (wholly, or at the red glyph's smoothed edge).
        passes.redWithBlueEdge += mixOfTitleColours(there);
      }
    } else if (colour == kTitleLightBlue) {
      ++passes.lightBlue;
      const Pixel under{p.x - 3, p.y + 3};
      passes.blueOverRed += inside(shot, under) && shot.pixel(under) == kTitleRed;
    }
  });
  return passes;
}

}  // namespace reader_e2e
