#include "tests/e2e/reader/reader_screens.h"

#include <algorithm>
#include <cmath>

#include "tests/e2e/reader/pixels.h"

namespace reader_e2e {

using e2e::Screenshot;

namespace {

// A pixel is warm when its red clearly exceeds its blue.
int warmPixels(const Screenshot& shot, const RECT& area) {
  int found = 0;
  for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, shot.height()); ++y) {
    for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, shot.width()); ++x) {
      const COLORREF c = shot.pixel(e2e::Pixel{x, y});
      found += GetRValue(c) > GetBValue(c) + 60;
    }
  }
  return found;
}

long long cross(POINT o, POINT a, POINT b) {
  return static_cast<long long>(a.x - o.x) * (b.y - o.y) -
         static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

}  // namespace

bool buttonShown(const Screenshot& shot, const ReaderGeometry& geometry, ReaderButton button,
                 COLORREF paper) {
  const RECT area = geometry.button(button).pixels(2);
  return otherThan(shot, paper, area) > areaOf(shot, area) / 2;
}

bool buttonHidden(const Screenshot& shot, const ReaderGeometry& geometry, ReaderButton button,
                  COLORREF paper) {
  // The previous-page and next-page buttons overlap by 15 twips: a design
  // pixel, which rounds to as many device pixels as the scale's next whole
  // number.
  const int overlap = static_cast<int>(std::ceil(designScale()));
  const RECT area = geometry.button(button).pixels(std::max(1, overlap));
  return areaOf(shot, area) > 0 && otherThan(shot, paper, area) == 0;
}

bool pageOn(const Screenshot& shot, const ReaderGeometry& geometry, COLORREF paper) {
  const RECT area = geometry.pageText().pixels(1);
  return shot.count(paper, area) > areaOf(shot, area) * 6 / 10;
}

bool chapterHighlighted(const Screenshot& shot, const ReaderGeometry& geometry, int n) {
  const RECT area = geometry.chapterButton(n).pixels(2);
  return warmPixels(shot, area) > areaOf(shot, area) * 4 / 10;
}

bool Triangle::contains(POINT p) const {
  const long long a = cross(corners[0], corners[1], p);
  const long long b = cross(corners[1], corners[2], p);
  const long long c = cross(corners[2], corners[0], p);
  return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

Triangle pointerTriangle(int n) {
  // Two corners stand at the list's left border; the apex touches the
  // chapter's button: the middle of its top edge in the bottom row (13 to
  // 17), the middle of its right edge elsewhere.
  const Area button = ReaderGeometry::chapterButtonInPanel(n);
  const int left = button.left;
  const int top = button.top;
  const POINT apex = n > 12 ? POINT{(left + 650) / kTwipsPerPixel, top / kTwipsPerPixel}
                            : POINT{(left + 1305) / kTwipsPerPixel, (top + 217) / kTwipsPerPixel};
  // Its corners are design pixels; the reader shows them scaled.
  const auto scaled = [](POINT p) { return POINT{scaledPixels(p.x), scaledPixels(p.y)}; };
  return {{scaled({544, 139}), scaled({545, 217}), scaled(apex)}};
}

POINT nearApexInPanel(int n) {
  // A fifth of the way from the apex to the triangle's centre.
  const Triangle t = pointerTriangle(n);
  const POINT apex = t.corners[2];
  const int cx = (t.corners[0].x + t.corners[1].x + apex.x) / 3;
  const int cy = (t.corners[0].y + t.corners[1].y + apex.y) / 3;
  return {apex.x + (cx - apex.x) / 5, apex.y + (cy - apex.y) / 5};
}

e2e::Pixel nearApex(const ReaderGeometry& geometry, int n) {
  const RECT panel = geometry.chapterPanel().pixels();
  const POINT p = nearApexInPanel(n);
  return {panel.left + p.x, panel.top + p.y};
}

}  // namespace reader_e2e
