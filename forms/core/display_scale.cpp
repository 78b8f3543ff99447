/*
 * Works out the factor from design pixels to device pixels, and converts device pixels back to
 * design pixels.
 */
#include "forms/core/display_scale.h"

#include <algorithm>
#include <cmath>

namespace forms {

double designScale(int dpi, Size available, Size needed) {
  // Example: 144 dpi gives 1.5; with 1200 available and 1000 needed across, min(1.5, 1.2) leaves
  // 1.2.
  double scale = static_cast<double>(dpi > 0 ? dpi : kDesignDpi) / kDesignDpi;
  if (available.width > 0 && needed.width > 0) {
    scale = std::min(scale, static_cast<double>(available.width) / needed.width);
  }
  if (available.height > 0 && needed.height > 0) {
    scale = std::min(scale, static_cast<double>(available.height) / needed.height);
  }
  return scale;
}

std::int32_t toDesignPixels(std::int32_t devicePixels, double scale) {
  // A zero or negative scale returns the pixels unchanged instead of dividing by it.
  if (scale <= 0) return devicePixels;
  // lround takes halves away from zero: 150 device pixels at 1.2 give 125.
  return static_cast<std::int32_t>(std::lround(devicePixels / scale));
}

}  // namespace forms
