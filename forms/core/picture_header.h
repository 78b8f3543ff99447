// The pixel size of a PNG or JPEG picture, read from its header alone: what
// a program needs to lay a picture out, or to choose between two versions of
// it, without decoding its pixels. Every read is checked against the bytes
// given; a file that is cut short, damaged, or of another kind has no size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace forms {

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The size a PNG's IHDR chunk or a JPEG's first frame header gives, each
// side from 1 to 2^31 - 1; nothing when the bytes are neither, or the header
// is incomplete or says 0.
std::optional<PictureSize> pictureSizeFromHeader(const void* data, std::size_t bytes);

}  // namespace forms
