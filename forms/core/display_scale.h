// How the design's pixels map to a display's pixels. Forms are designed in
// pixels of 15 twips (96 dpi); a window shows them at one factor of device
// pixels per design pixel: the display's dpi / 96, made smaller when the
// display, counted in design pixels, is smaller than what the window needs,
// so that all of the design fits.
#pragma once

#include <cstdint>

#include "forms/core/geometry.h"

namespace forms {

inline constexpr double kDesignTwipsPerPixel = 15.0;
inline constexpr int kDesignDpi = 96;

// Device pixels per design pixel for a window that needs `needed` design
// pixels on a display (or work area) of `available` device pixels at `dpi`.
// A dpi of 0 or less counts as 96; an empty display leaves the dpi's factor.
double designScale(int dpi, Size available, Size needed);

// Device pixels as design pixels, to the nearest one.
std::int32_t toDesignPixels(std::int32_t devicePixels, double scale);

}  // namespace forms
