// A screenshot of a scaled window brought back to its design size, and how
// far it lies from the design's own screenshot.
#pragma once

#include <windows.h>

#include "tests/e2e/driver/screenshot.h"

namespace reader_e2e {

// The shot shrunk (or enlarged) by 1 / `scale` on both axes: each pixel of
// the result is the average of the shot's pixels under it, weighed by the
// part of each that it covers. The result has floor(size / scale) pixels a
// side.
e2e::Screenshot scaledBack(const e2e::Screenshot& shot, double scale);

struct ImageDifference {
  double meanAbsolute = 0;  // per channel, 0 to 255
  double shareOff = 0;      // of the pixels, those with a channel off by more than the threshold
};

// How far `b` lies from `a` over the pixels both have (from the top left).
ImageDifference imageDifference(const e2e::Screenshot& a, const e2e::Screenshot& b, int threshold);

// The absolute difference of every channel, as a picture (black where the
// two agree), over the pixels both have.
e2e::Screenshot differencePicture(const e2e::Screenshot& a, const e2e::Screenshot& b);

}  // namespace reader_e2e
