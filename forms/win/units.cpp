/*
 * Converts between twips and device pixels, with each axis kept apart. A rectangle rounds each
 * edge from its absolute twip position rather than adding a rounded size to a rounded corner. Font
 * sizes become negative LOGFONT heights.
 */
#include "forms/win/units.h"

#include <cmath>

#include "forms/core/display_scale.h"

namespace forms::win {

TwipsPerPixel twipsPerPixelFor(double designScale) {
  // A scale that is zero or negative gives the default factors of 15 twips per pixel.
  if (designScale <= 0) return {};
  return {kDesignTwipsPerPixel / designScale, kDesignTwipsPerPixel / designScale};
}

double designScaleOf(const TwipsPerPixel& scale) {
  // For example, 7.5 twips per pixel vertically gives a design scale of 2; a factor that is zero
  // or negative counts as scale 1.
  return scale.y > 0 ? kDesignTwipsPerPixel / scale.y : 1.0;
}

int scaledPixels(double designPixels, const TwipsPerPixel& scale) {
  return static_cast<int>(std::lround(designPixels * designScaleOf(scale)));
}

int toPixels(double twips, double twipsPerPixel) {
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

POINT toPixels(Point twips, const TwipsPerPixel& scale) {
  return {toPixels(twips.x, scale.x), toPixels(twips.y, scale.y)};
}

Point toTwips(POINT pixels, const TwipsPerPixel& scale) {
  return {static_cast<std::int32_t>(std::lround(pixels.x * scale.x)),
          static_cast<std::int32_t>(std::lround(pixels.y * scale.y))};
}

RECT pixelRect(const Form& form, const Control& control, const TwipsPerPixel& scale) {
  return pixelRectAt(form.origin(control), control, scale);
}

RECT pixelRectAt(Point origin, const Control& control, const TwipsPerPixel& scale) {
  // Sums in double: a position near the 32-bit limit plus a width must not wrap.
  return {toPixels(origin.x, scale.x), toPixels(origin.y, scale.y),
          toPixels(static_cast<double>(origin.x) + control.rect.width, scale.x),
          toPixels(static_cast<double>(origin.y) + control.rect.height, scale.y)};
}

namespace {

// A line's end points are relative to its parent, and a line with no parent is relative to the
// window.
POINT inParent(const Form& form, const Control& line, Point p, const TwipsPerPixel& scale) {
  const Point parent = line.parent ? form.origin(*line.parent) : Point{};
  return {toPixels(static_cast<double>(parent.x) + p.x, scale.x),
          toPixels(static_cast<double>(parent.y) + p.y, scale.y)};
}

}  // namespace

POINT lineStart(const Form& form, const Control& line, const TwipsPerPixel& scale) {
  return inParent(form, line, line.from, scale);
}

POINT lineEnd(const Form& form, const Control& line, const TwipsPerPixel& scale) {
  return inParent(form, line, line.to, scale);
}

int fontHeight(const Font& font, const TwipsPerPixel& scale) {
  // For example, 9 points are 180 twips, which is 12 pixels at 15 twips per pixel, so the result
  // is -12.
  return -static_cast<int>(std::lround(font.points * 20.0 / scale.y));
}

}  // namespace forms::win
