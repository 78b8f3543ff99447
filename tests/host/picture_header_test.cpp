/*
 * Tests pictureSizeFromHeader, which reads a picture's width and height from the first bytes of a
 * PNG or JPEG. The helpers png, segment, frame and jpeg build these headers byte by byte, and
 * sizeOf hands a vector's data and length to the reader. The three tests cover good pictures,
 * every prefix cut short of the size, and damaged or foreign bytes, all of which must give no
 * size.
 */
#include "forms/core/picture_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace forms {
namespace {

using Bytes = std::vector<unsigned char>;

void append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// Writes v big-endian, most significant byte first; 13 becomes 00 00 00 0D, as the PNG and IHDR
// fields expect.
void append32(Bytes& out, std::uint32_t v) {
  append(out, {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
               static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
}

// A PNG's signature and IHDR chunk (with its CRC left as zeros: the reader
// does not check it), then the start of an IDAT chunk.
Bytes png(std::uint32_t width, std::uint32_t height, std::uint32_t ihdrLength = 13,
          const char* type = "IHDR") {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  append32(out, ihdrLength);
  out.insert(out.end(), type, type + 4);
  append32(out, width);
  append32(out, height);
  // The five one-byte fields after width and height bring the IHDR data to its 13 bytes; the four
  // zeros after them are its CRC.
  append(out, {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, methods, CRC
  // Length of the IDAT chunk that follows, left as zero.
  append32(out, 0);
  append(out, {'I', 'D', 'A', 'T'});
  return out;
}

// A segment: its marker, its length (its own two bytes counted) and payload.
Bytes segment(unsigned char marker, const Bytes& payload) {
  Bytes out{0xFF, marker};
  // Counting the length's own two bytes, the 14-byte APP0 payload gives 16 and the 65-byte table
  // gives 67.
  const std::size_t length = payload.size() + 2;
  append(out, {static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)});
  append(out, payload);
  return out;
}

// A 15-byte frame header: precision 8, then height before width, each big-endian, then three
// components of id, sampling and table.
Bytes frame(std::uint16_t width, std::uint16_t height) {
  return {8,
          static_cast<unsigned char>(height >> 8),
          static_cast<unsigned char>(height),
          static_cast<unsigned char>(width >> 8),
          static_cast<unsigned char>(width),
          3,
          1,
          0x22,
          0,
          2,
          0x11,
          1,
          3,
          0x11,
          1};
}

// A JPEG as encoders write it: start of image, APP0, a quantisation table,
// the frame header `sof`, Huffman tables, the first scan.
Bytes jpeg(std::uint16_t width, std::uint16_t height, unsigned char sof = 0xC0) {
  Bytes out{0xFF, 0xD8};
  append(out, segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
  append(out, segment(0xDB, Bytes(65, 1)));
  append(out, segment(sof, frame(width, height)));
  append(out, segment(0xC4, Bytes(20, 0)));
  append(out, segment(0xDA, {1, 1, 0, 0, 0x3F, 0}));
  append(out, {0x12, 0x34, 0xFF, 0xD9});
  return out;
}

std::optional<PictureSize> sizeOf(const Bytes& bytes) {
  return pictureSizeFromHeader(bytes.data(), bytes.size());
}

TEST(PictureHeader, ReadsTheSizeOfGoodPictures) {
  struct Case {
    std::string what;
    Bytes bytes;
    PictureSize size;
  };
  const Bytes small = jpeg(7, 9);
  Bytes padded{0xFF, 0xD8, 0xFF, 0xFF, 0xFF};  // fill bytes before a marker
  // Skipping FF D8 FF of the small picture resumes at its APP0 marker byte E0, so the extra FF
  // bytes stand as fill before that marker.
  padded.insert(padded.end(), small.begin() + 3, small.end());
  const Bytes other = jpeg(5, 6);
  Bytes restart{0xFF, 0xD8, 0xFF, 0xD0};  // a marker without a segment
  // Skipping only the start-of-image bytes leaves the lone D0 marker directly ahead of APP0.
  restart.insert(restart.end(), other.begin() + 2, other.end());
  const std::vector<Case> cases{
      {"png", png(89, 119), {89, 119}},
      {"png, largest width", png(0x7FFFFFFF, 1), {0x7FFFFFFF, 1}},
      {"baseline jpeg", jpeg(1024, 768), {1024, 768}},
      {"progressive jpeg", jpeg(640, 480, 0xC2), {640, 480}},
      {"jpeg, 16-bit sizes", jpeg(65535, 258), {65535, 258}},
      {"jpeg, padded marker", padded, {7, 9}},
      {"jpeg, restart marker first", restart, {5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<PictureSize> size = sizeOf(c.bytes);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, c.size);
  }
}

TEST(PictureHeader, NoPrefixShortOfTheHeaderHasASize) {
  // Every read is bounded: a file cut anywhere before its size is complete
  // gives nothing (and AddressSanitizer sees no read past the bytes).
  for (const Bytes& whole : {png(300, 200), jpeg(300, 200)}) {
    // PNG: 8 signature + 4 length + 4 type + 8 width and height = 24. JPEG: 2 start + 18 APP0 + 69
    // table + 4 frame marker and length + 15 frame = 108, so the whole frame header must be
    // present before a size is given.
    const std::size_t headerEnd = whole[0] == 0x89 ? 24 : 2 + 18 + 69 + 4 + 15;
    ASSERT_TRUE(sizeOf(whole).has_value());
    for (std::size_t n = 0; n <= whole.size(); ++n) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_EQ(sizeOf(cut).has_value(), n >= headerEnd) << "cut at " << n;
    }
  }
  // A null pointer gives no size even with a nonzero length.
  EXPECT_FALSE(pictureSizeFromHeader(nullptr, 100).has_value());
}

TEST(PictureHeader, DamagedOrForeignBytesHaveNoSize) {
  struct Case {
    std::string what;
    Bytes bytes;
  };
  Bytes badSignature = png(10, 10);
  badSignature[1] = 'Q';
  Bytes scanFirst{0xFF, 0xD8};
  append(scanFirst, segment(0xDA, {1, 1, 0, 0, 0x3F, 0}));
  append(scanFirst, segment(0xC0, frame(10, 10)));
  Bytes endFirst{0xFF, 0xD8, 0xFF, 0xD9};
  append(endFirst, segment(0xC0, frame(10, 10)));
  // A segment length of 1 is below the two bytes the length itself takes.
  Bytes shortLength{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01};
  append(shortLength, segment(0xC0, frame(10, 10)));
  // Length 0x4000 reaches far beyond the bytes given.
  Bytes pastEnd{0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00};
  append(pastEnd, segment(0xC0, frame(10, 10)));
  Bytes shortFrame{0xFF, 0xD8};
  // The frame's own length covers only four payload bytes; the 20 zeros after it keep the buffer
  // long enough, so only the segment is short.
  append(shortFrame, segment(0xC0, {8, 0, 10, 0}));
  append(shortFrame, Bytes(20, 0));
  // 00 stands where the FF that opens a marker belongs.
  Bytes noMarker{0xFF, 0xD8, 0x00, 0xE0};
  append(noMarker, segment(0xC0, frame(10, 10)));
  const std::vector<Case> cases{
      {"png signature", badSignature},
      {"IHDR length", png(10, 10, 12)},
      {"first chunk not IHDR", png(10, 10, 13, "IDAT")},
      {"png width 0", png(0, 10)},
      {"png height 0", png(10, 0)},
      {"png width past 2^31 - 1", png(0x80000000, 10)},
      {"jpeg height 0 (given later)", jpeg(10, 0)},
      {"jpeg width 0", jpeg(0, 10)},
      {"scan before the frame", scanFirst},
      {"end before the frame", endFirst},
      {"segment length below 2", shortLength},
      {"segment past the end", pastEnd},
      {"frame header too short", shortFrame},
      {"bytes where a marker belongs", noMarker},
      {"only Huffman tables",
       [] {
         Bytes b{0xFF, 0xD8};
         // Frame-shaped bytes inside a Huffman segment must not be read as a frame.
         append(b, segment(0xC4, frame(10, 10)));
         return b;
       }()},
      {"a bitmap file", {'B', 'M', 0x36, 0,  0, 0, 0, 0,  0, 0, 0x36, 0, 0, 0,  40,
                         0,   0,   0,    10, 0, 0, 0, 10, 0, 0, 0,    1, 0, 32, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(sizeOf(c.bytes).has_value()) << c.what;
  }
}

}  // namespace
}  // namespace forms
