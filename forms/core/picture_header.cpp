#include "forms/core/picture_header.h"

#include <cstring>

namespace forms {
namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

std::uint32_t bigEndian16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]);
}

// A PNG begins with its signature and the IHDR chunk: length 13, the type,
// then width and height, each four bytes with the high byte first.
std::optional<PictureSize> pngSize(const unsigned char* p, std::size_t bytes) {
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 8;  // signature, length, type, width and height
  if (bytes < kHeaderEnd || std::memcmp(p, kSignature, sizeof kSignature) != 0) return {};
  if (bigEndian32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) return {};
  const PictureSize size{bigEndian32(p + 16), bigEndian32(p + 20)};
  // A PNG's dimensions lie between 1 and 2^31 - 1.
  constexpr std::uint32_t kLargest = 0x7FFFFFFF;
  if (size.width == 0 || size.height == 0 || size.width > kLargest || size.height > kLargest) {
    return {};
  }
  return size;
}

// Frame headers (SOF0 to SOF15) are markers C0 to CF, except C4 (Huffman
// tables), C8 (reserved) and CC (arithmetic coding conditions).
bool isFrameHeader(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A JPEG is a run of markers from its start of image (FF D8) on; the frame
// header, ahead of the first scan, holds the precision, then the height and
// the width, two bytes each with the high byte first.
std::optional<PictureSize> jpegSize(const unsigned char* p, std::size_t bytes) {
  if (bytes < 4 || p[0] != 0xFF || p[1] != 0xD8) return {};
  std::size_t at = 2;
  while (true) {
    if (at >= bytes || p[at] != 0xFF) return {};
    while (at < bytes && p[at] == 0xFF) ++at;  // a marker may be padded with FF bytes
    if (at >= bytes) return {};
    const unsigned char marker = p[at++];
    // Markers without a segment: the restart markers and TEM.
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    // The image ends, or its first scan starts, before any frame header.
    if (marker == 0xD9 || marker == 0xDA || marker == 0xD8 || marker == 0x00) return {};
    if (bytes - at < 2) return {};
    const std::size_t length = bigEndian16(p + at);  // counts its own two bytes
    if (length < 2 || length > bytes - at) return {};
    if (isFrameHeader(marker)) {
      if (length < 2 + 5) return {};
      // A height of 0 is given later, in a DNL segment: not from the header.
      const PictureSize size{bigEndian16(p + at + 5), bigEndian16(p + at + 3)};
      if (size.width == 0 || size.height == 0) return {};
      return size;
    }
    at += length;
  }
}

}  // namespace

std::optional<PictureSize> pictureSizeFromHeader(const void* data, std::size_t bytes) {
  if (!data) return {};
  const auto* p = static_cast<const unsigned char*>(data);
  if (auto size = pngSize(p, bytes)) return size;
  return jpegSize(p, bytes);
}

}  // namespace forms
