// Scales a picture of 32-bit premultiplied ARGB pixels to another size with
// a cubic filter (Catmull-Rom): sharp edges without rings, as a display
// scaled to 150 % or 200 % needs for photographs and drawn pictures alike.
// Rows and columns are filtered apart, each with weights computed once per
// output column or row, in whole numbers. Doubling, a display scaled to
// 200 %, takes a shorter path with the same result (picture_doubling.h).
// Past the picture's edges the filter reads mirrored copies of it, so the
// edges keep their own colours.
#pragma once

#include <cstdint>

#include "forms/core/geometry.h"

namespace forms {

// Writes `source` (sourceSize pixels, row after row from the top, each
// 0xAARRGGBB with the colours premultiplied by alpha) scaled to `size` into
// `target`, which holds size.width x size.height such pixels. False, with
// nothing written, when either size is empty. At its own size the picture is
// copied unchanged.
bool scalePicture(const std::uint32_t* source, Size sourceSize, std::uint32_t* target, Size size);

// The same filter through its weight tables at every pair of sizes, doubling
// too: what scalePicture does for all but doubling, and what the shorter
// path for doubling must match.
bool scalePictureByTables(const std::uint32_t* source, Size sourceSize, std::uint32_t* target,
                          Size size);

}  // namespace forms
