// Doubles a picture in both directions with the same cubic filter as
// scalePicture, pixel for pixel, but in a fraction of the time: at exactly
// twice the size every output pixel lies a quarter of a source pixel from
// its nearest source pixel, so the filter's weights are four fixed numbers
// and each output pixel a fixed four-tap sum, computed on whole rows with
// the processor's 16-bit vector instructions (SSE2).
#pragma once

#include <cstdint>

#include "forms/core/geometry.h"

namespace forms {

// Writes `source` (sourceSize pixels, 0xAARRGGBB premultiplied, row after
// row) at twice its width and height into `target`. False, with nothing
// written, where this path does not apply: a picture narrower or lower than
// two pixels, or a processor without SSE2 (the general filter then does it).
bool doublePicture(const std::uint32_t* source, Size sourceSize, std::uint32_t* target);

}  // namespace forms
