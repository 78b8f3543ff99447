#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "forms/core/picture_doubling.h"
#include "forms/core/picture_scaling.h"

namespace forms {
namespace {

std::uint32_t grey(int level, int alpha = 255) {
  const auto a = static_cast<std::uint32_t>(alpha);
  const auto v = static_cast<std::uint32_t>(level);
  return a << 24 | v << 16 | v << 8 | v;
}

std::vector<std::uint32_t> scaled(const std::vector<std::uint32_t>& source, Size from, Size to) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(to.width) * to.height, 0xDEADBEEF);
  EXPECT_TRUE(scalePicture(source.data(), from, out.data(), to));
  return out;
}

TEST(PictureScaling, AtItsOwnSizeThePictureIsCopiedUnchanged) {
  const std::vector<std::uint32_t> source{grey(0), grey(200, 210), 0x80402010, 0};
  EXPECT_EQ(scaled(source, {2, 2}, {2, 2}), source);
}

// Weights that do not sum to one, or an edge read past the picture instead
// of mirrored, would change an even colour somewhere.
TEST(PictureScaling, AnEvenColourStaysEvenAtEverySize) {
  const std::uint32_t colour = 0xC0603010;  // premultiplied, alpha 0xC0
  const std::vector<std::uint32_t> source(7 * 5, colour);
  for (const Size to : {Size{14, 10}, Size{21, 15}, Size{3, 2}, Size{1, 1}, Size{16, 4}}) {
    const auto out = scaled(source, {7, 5}, to);
    for (std::size_t i = 0; i < out.size(); ++i)
      ASSERT_EQ(out[i], colour) << to.width << "x" << to.height << " at " << i;
  }
}

// A cubic filter reproduces a ramp exactly: the output shows where it samples
// the source, half a pixel in from each pixel's edge.
TEST(PictureScaling, DoublingARampSamplesBetweenThePixels) {
  std::vector<std::uint32_t> source;
  for (int x = 0; x < 8; ++x) source.push_back(grey(16 + 28 * x));
  const auto out = scaled(source, {8, 1}, {16, 1});
  for (int x = 3; x < 13; ++x) {
    // Output pixel x samples source position (x + 0.5) / 2 - 0.5.
    const double expected = 16 + 28 * ((x + 0.5) / 2 - 0.5);
    EXPECT_NEAR(static_cast<int>(out[x] & 0xFF), expected, 1.0) << x;
    EXPECT_EQ(out[x] >> 24, 255u) << x;
  }
}

// The cubic's lobes overshoot a hard edge; enlarged, the picture keeps
// between its two nearest pixels, so a flat part stays flat up to the edge
// and no lighter or darker seam runs beside it.
TEST(PictureScaling, EnlargingAHardEdgeLeavesNoHalo) {
  std::vector<std::uint32_t> source;
  for (int x = 0; x < 8; ++x) source.push_back(x < 4 ? grey(0x20) : grey(0xE0));
  const auto out = scaled(source, {8, 1}, {40, 1});
  for (int x = 0; x < 40; ++x) {
    const int level = static_cast<int>(out[x] & 0xFF);
    EXPECT_GE(level, 0x20) << x;
    EXPECT_LE(level, 0xE0) << x;
  }
  for (int x = 0; x < 18; ++x) EXPECT_EQ(out[x], grey(0x20)) << x;
  for (int x = 22; x < 40; ++x) EXPECT_EQ(out[x], grey(0xE0)) << x;
}

TEST(PictureScaling, HalvingAveragesNeighbours) {
  // Stripes one pixel wide blur to their mean instead of keeping one of them.
  std::vector<std::uint32_t> source;
  for (int i = 0; i < 16; ++i) source.push_back(grey(i % 2 ? 200 : 40));
  const auto out = scaled(source, {16, 1}, {8, 1});
  for (int x = 1; x < 7; ++x) EXPECT_NEAR(static_cast<int>(out[x] & 0xFF), 120, 6) << x;
}

TEST(PictureScaling, NoColourExceedsItsAlphaAtATransparentEdge) {
  // Opaque white beside clear: the filter's lobes must not leave colour
  // where there is less coverage.
  std::vector<std::uint32_t> source;
  for (int x = 0; x < 6; ++x) source.push_back(x < 3 ? grey(255) : 0);
  const auto out = scaled(source, {6, 1}, {15, 1});
  for (std::uint32_t p : out) {
    const std::uint32_t alpha = p >> 24;
    EXPECT_LE((p >> 16) & 0xFF, alpha);
    EXPECT_LE(p & 0xFF, alpha);
  }
  EXPECT_EQ(out.front(), grey(255));
  EXPECT_EQ(out.back(), 0u);
}

TEST(PictureScaling, AnEmptySizeWritesNothing) {
  const std::vector<std::uint32_t> source(4, grey(9));
  std::uint32_t untouched = 7;
  EXPECT_FALSE(scalePicture(source.data(), {2, 2}, &untouched, {0, 3}));
  EXPECT_FALSE(scalePicture(source.data(), {0, 2}, &untouched, {1, 1}));
  EXPECT_EQ(untouched, 7u);
}

// Pixels of every kind, premultiplied: clear, opaque, half-covered, hard
// steps between neighbours and smooth runs, from a fixed seed.
std::vector<std::uint32_t> mixedPicture(Size size) {
  std::vector<std::uint32_t> pixels;
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  for (int i = 0; i < size.width * size.height; ++i) {
    const std::uint32_t kind = next() % 4;
    const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : next() % 256;
    const auto part = [&] { return alpha == 0 ? 0 : next() % (alpha + 1); };
    pixels.push_back(alpha << 24 | part() << 16 | part() << 8 | part());
  }
  return pixels;
}

// The short path for doubling must give the general filter's pixels exactly:
// at every edge (mirrored rows and columns), at the smallest sizes it takes,
// and where the filter overshoots, is bounded by its neighbours or by alpha.
TEST(PictureScaling, DoublingGivesTheGeneralFiltersPixels) {
  for (const Size from :
       {Size{2, 2}, Size{3, 2}, Size{2, 5}, Size{5, 3}, Size{17, 9}, Size{64, 33}}) {
    const std::vector<std::uint32_t> source = mixedPicture(from);
    const Size to{2 * from.width, 2 * from.height};
    std::vector<std::uint32_t> fast(static_cast<std::size_t>(to.width) * to.height);
    std::vector<std::uint32_t> general(fast.size());
    ASSERT_TRUE(doublePicture(source.data(), from, fast.data()))
        << from.width << "x" << from.height;
    ASSERT_TRUE(scalePictureByTables(source.data(), from, general.data(), to));
    for (std::size_t i = 0; i < fast.size(); ++i) {
      ASSERT_EQ(fast[i], general[i]) << from.width << "x" << from.height << " at pixel "
                                     << i % to.width << ", " << i / to.width;
    }
  }
}

// A picture one pixel wide or high is left to the general filter, which
// scalePicture then takes.
TEST(PictureScaling, DoublingALinePassesToTheGeneralFilter) {
  const std::vector<std::uint32_t> source = mixedPicture({1, 4});
  std::uint32_t untouched[8] = {};
  EXPECT_FALSE(doublePicture(source.data(), {1, 4}, untouched));
  EXPECT_FALSE(doublePicture(source.data(), {4, 1}, untouched));
  for (std::uint32_t pixel : untouched) EXPECT_EQ(pixel, 0u);
  std::vector<std::uint32_t> general(16);
  ASSERT_TRUE(scalePictureByTables(source.data(), {1, 4}, general.data(), {2, 8}));
  EXPECT_EQ(scaled(source, {1, 4}, {2, 8}), general);
}

}  // namespace
}  // namespace forms
