#include "forms/core/picture_scaling.h"

#include "forms/core/picture_doubling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace forms {

namespace {

// Weights are whole numbers summing to 1 << kWeightBits.
constexpr int kWeightBits = 12;
// Filtered rows keep 4 bits below a colour step, for the columns' pass.
constexpr int kRowExtraBits = 4;

// The Catmull-Rom cubic: 1 at 0, 0 at every other whole number.
double cubic(double x) {
  x = std::fabs(x);
  if (x < 1) return (1.5 * x - 2.5) * x * x + 1;
  if (x < 2) return ((-0.5 * x + 2.5) * x - 4) * x + 2;
  return 0;
}

// Index i of a line of n pixels continued by mirrored copies of it.
int mirrored(int i, int n) {
  const int period = 2 * n;
  i %= period;
  if (i < 0) i += period;
  return i < n ? i : period - 1 - i;
}

// For each output pixel along one direction, the source pixels it reads and
// their weights.
struct Taps {
  int count = 0;            // per output pixel
  std::vector<int> index;   // output pixel * count + tap
  std::vector<int> weight;  // the same, summing to 1 << kWeightBits per pixel
  std::vector<int> first;   // the first source pixel before mirroring, per output pixel
  // Enlarging: the tap of the source pixel at or before each output pixel's
  // centre; the output stays between it and the next, so that a hard edge
  // gets no halo (the cubic's lobes would overshoot it). -1 when shrinking,
  // where the filter averages many pixels and needs no such bound.
  std::vector<int> nearest;
};

Taps tapsFor(int sourceLength, int length) {
  Taps taps;
  const double scale = static_cast<double>(length) / sourceLength;
  // Shrinking, the filter widens so that every source pixel counts.
  const double stretch = std::min(1.0, scale);
  const double radius = 2 / stretch;
  // Taps at (centre - radius, centre + radius]: the cubic is 0 at the ends.
  taps.count = static_cast<int>(std::ceil(radius * 2));
  taps.index.resize(static_cast<std::size_t>(length) * taps.count);
  taps.weight.resize(taps.index.size());
  taps.first.resize(static_cast<std::size_t>(length));
  taps.nearest.resize(static_cast<std::size_t>(length), -1);
  std::vector<double> raw(static_cast<std::size_t>(taps.count));
  for (int x = 0; x < length; ++x) {
    // Pixel centres lie half a pixel in from their edges.
    const double centre = (x + 0.5) / scale - 0.5;
    const int first = static_cast<int>(std::floor(centre - radius)) + 1;
    double sum = 0;
    for (int t = 0; t < taps.count; ++t) {
      raw[t] = cubic((first + t - centre) * stretch);
      sum += raw[t];
    }
    const std::size_t base = static_cast<std::size_t>(x) * taps.count;
    int total = 0;
    int largest = 0;
    for (int t = 0; t < taps.count; ++t) {
      const int w = static_cast<int>(std::lround(raw[t] / sum * (1 << kWeightBits)));
      taps.weight[base + t] = w;
      taps.index[base + t] = mirrored(first + t, sourceLength);
      total += w;
      if (w > taps.weight[base + largest]) largest = t;
    }
    taps.weight[base + largest] += (1 << kWeightBits) - total;  // rounding, to the middle
    taps.first[x] = first;
    if (scale >= 1) taps.nearest[x] = static_cast<int>(std::floor(centre)) - first;
  }
  return taps;
}

// One source row filtered along x: four channels per output pixel, in
// colour steps times 1 << kRowExtraBits.
void filterRow(const std::uint32_t* row, const Taps& taps, int length, int* out) {
  constexpr int shift = kWeightBits - kRowExtraBits;
  for (int x = 0; x < length; ++x) {
    const int* index = &taps.index[static_cast<std::size_t>(x) * taps.count];
    const int* weight = &taps.weight[static_cast<std::size_t>(x) * taps.count];
    int a = 0, r = 0, g = 0, b = 0;
    for (int t = 0; t < taps.count; ++t) {
      const std::uint32_t p = row[index[t]];
      const int w = weight[t];
      a += static_cast<int>(p >> 24) * w;
      r += static_cast<int>((p >> 16) & 0xFF) * w;
      g += static_cast<int>((p >> 8) & 0xFF) * w;
      b += static_cast<int>(p & 0xFF) * w;
    }
    constexpr int half = 1 << (shift - 1);
    int* o = out + 4 * x;
    o[0] = (a + half) >> shift;
    o[1] = (r + half) >> shift;
    o[2] = (g + half) >> shift;
    o[3] = (b + half) >> shift;
    const int nearTap = taps.nearest[static_cast<std::size_t>(x)];
    if (nearTap < 0) continue;
    const std::uint32_t p = row[index[nearTap]];
    const std::uint32_t q = row[index[nearTap + 1]];
    for (int c = 0; c < 4; ++c) {
      const int shiftC = 24 - 8 * c;
      const int u = static_cast<int>((p >> shiftC) & 0xFF) << kRowExtraBits;
      const int v = static_cast<int>((q >> shiftC) & 0xFF) << kRowExtraBits;
      o[c] = std::clamp(o[c], std::min(u, v), std::max(u, v));
    }
  }
}

int channel(int sum, int most) {
  constexpr int shift = kWeightBits + kRowExtraBits;
  return std::clamp((sum + (1 << (shift - 1))) >> shift, 0, most);
}

}  // namespace

bool scalePicture(const std::uint32_t* source, Size sourceSize, std::uint32_t* target, Size size) {
  if (size.width == 2 * sourceSize.width && size.height == 2 * sourceSize.height &&
      doublePicture(source, sourceSize, target)) {
    return true;
  }
  return scalePictureByTables(source, sourceSize, target, size);
}

bool scalePictureByTables(const std::uint32_t* source, Size sourceSize, std::uint32_t* target,
                          Size size) {
  if (sourceSize.width <= 0 || sourceSize.height <= 0 || size.width <= 0 || size.height <= 0)
    return false;
  if (sourceSize == size) {
    std::memcpy(target, source,
                static_cast<std::size_t>(size.width) * size.height * sizeof(std::uint32_t));
    return true;
  }
  const Taps columns = tapsFor(sourceSize.width, size.width);
  const Taps rows = tapsFor(sourceSize.height, size.height);
  // The filtered source rows an output row reads, kept in a ring: output
  // rows move down the source, so each source row is filtered about once.
  const int ringSize = rows.count;
  const std::size_t rowInts = static_cast<std::size_t>(size.width) * 4;
  std::vector<int> ring(rowInts * ringSize);
  // Which unmirrored source row each slot holds; none at first (positions
  // above the picture are negative, so no number can mark "none").
  std::vector<int> ringHolds(static_cast<std::size_t>(ringSize), std::numeric_limits<int>::min());
  std::vector<const int*> lines(static_cast<std::size_t>(rows.count));
  for (int y = 0; y < size.height; ++y) {
    for (int t = 0; t < rows.count; ++t) {
      // Unmirrored positions are consecutive per output row, so the ring
      // never drops a row this output row still needs.
      const int position = rows.first[y] + t;
      const int slot = ((position % ringSize) + ringSize) % ringSize;
      const int sourceRow = rows.index[static_cast<std::size_t>(y) * rows.count + t];
      int* line = &ring[rowInts * slot];
      if (ringHolds[slot] != position) {
        filterRow(source + static_cast<std::size_t>(sourceRow) * sourceSize.width, columns,
                  size.width, line);
        ringHolds[slot] = position;
      }
      lines[t] = line;
    }
    const int* weight = &rows.weight[static_cast<std::size_t>(y) * rows.count];
    std::uint32_t* out = target + static_cast<std::size_t>(y) * size.width;
    const int nearTap = rows.nearest[static_cast<std::size_t>(y)];
    for (int x = 0; x < size.width; ++x) {
      int sums[4] = {0, 0, 0, 0};
      for (int t = 0; t < rows.count; ++t) {
        const int* p = lines[t] + 4 * x;
        for (int c = 0; c < 4; ++c) sums[c] += p[c] * weight[t];
      }
      if (nearTap >= 0) {
        // Between the two nearest rows, as along the rows.
        const int* p = lines[nearTap] + 4 * x;
        const int* q = lines[nearTap + 1] + 4 * x;
        for (int c = 0; c < 4; ++c)
          sums[c] = std::clamp(sums[c], std::min(p[c], q[c]) << kWeightBits,
                               std::max(p[c], q[c]) << kWeightBits);
      }
      const int a = sums[0], r = sums[1], g = sums[2], b = sums[3];
      // Premultiplied: no colour exceeds its alpha.
      const int alpha = channel(a, 255);
      out[x] = static_cast<std::uint32_t>(alpha) << 24 |
               static_cast<std::uint32_t>(channel(r, alpha)) << 16 |
               static_cast<std::uint32_t>(channel(g, alpha)) << 8 |
               static_cast<std::uint32_t>(channel(b, alpha));
    }
  }
  return true;
}

}  // namespace forms
