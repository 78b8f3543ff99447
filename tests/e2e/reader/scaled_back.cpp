/*
 * Brings a screenshot of a scaled window back to design size by area-weighted averaging, and
 * measures how two screenshots differ. coverages works out, once per axis, which source pixels
 * each result pixel covers and what fraction of each. scaledBack multiplies a row's weight by a
 * column's weight, so each result pixel is the average over a rectangle of source pixels that may
 * be fractional at its edges. imageDifference and differencePicture compare only the overlap of
 * the two shots, counted from the top left.
 */
#include "tests/e2e/reader/scaled_back.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace reader_e2e {

using e2e::Pixel;
using e2e::Screenshot;

namespace {

// The source pixels under result pixel i, with the part of each it covers.
struct Coverage {
  int first = 0;
  std::vector<double> weights;
};

// Example with scale 1.5 and source size 6: result pixel 1 spans 1.5 to 3.0, so first is 1 and the
// weights are {0.5, 1}. With scale 0.5, result pixel 1 spans 0.5 to 1.0, giving the single weight
// 0.5 on source pixel 0, so enlarging repeats pixels.
std::vector<Coverage> coverages(int resultSize, int sourceSize, double scale) {
  std::vector<Coverage> result(static_cast<size_t>(resultSize));
  for (int i = 0; i < resultSize; ++i) {
    const double start = i * scale;
    // Clamping to sourceSize keeps floating-point drift in (i + 1) * scale from adding a column
    // past the source's end.
    const double end = std::min((i + 1) * scale, static_cast<double>(sourceSize));
    Coverage& c = result[static_cast<size_t>(i)];
    c.first = static_cast<int>(std::floor(start));
    // s is an int compared with a fractional end, so a source pixel that is only partly covered at
    // the far edge still gets its fraction.
    for (int s = c.first; s < end; ++s) {
      c.weights.push_back(std::min<double>(s + 1, end) - std::max<double>(s, start));
    }
  }
  return result;
}

}  // namespace

Screenshot scaledBack(const Screenshot& shot, double scale) {
  // The 1e-9 keeps a quotient that should be whole, but lands a hair below it, from flooring one
  // pixel short.
  const int width = static_cast<int>(std::floor(shot.width() / scale + 1e-9));
  const int height = static_cast<int>(std::floor(shot.height() / scale + 1e-9));
  const std::vector<Coverage> columns = coverages(width, shot.width(), scale);
  const std::vector<Coverage> rows = coverages(height, shot.height(), scale);
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (const Coverage& row : rows) {
    for (const Coverage& column : columns) {
      double sum[3] = {0, 0, 0};
      double total = 0;
      // Each source pixel's weight is its row weight times its column weight, which is the area of
      // the pixel that the result pixel covers.
      for (size_t j = 0; j < row.weights.size(); ++j) {
        for (size_t i = 0; i < column.weights.size(); ++i) {
          const double w = row.weights[j] * column.weights[i];
          const COLORREF c = shot.pixel(
              Pixel{column.first + static_cast<int>(i), row.first + static_cast<int>(j)});
          sum[0] += w * GetRValue(c);
          sum[1] += w * GetGValue(c);
          sum[2] += w * GetBValue(c);
          total += w;
        }
      }
      const auto channel = [&](double value) {
        // Dividing by the summed weight, rather than by scale squared, makes the average correct
        // for any coverage, including the last row or column. The result is rounded to nearest and
        // then clamped to a byte.
        return static_cast<BYTE>(std::clamp(std::lround(value / total), 0L, 255L));
      };
      pixels.push_back(RGB(channel(sum[0]), channel(sum[1]), channel(sum[2])));
    }
  }
  return Screenshot::ofPixels(width, height, std::move(pixels));
}

ImageDifference imageDifference(const Screenshot& a, const Screenshot& b, int threshold) {
  const int width = std::min(a.width(), b.width());
  const int height = std::min(a.height(), b.height());
  double sum = 0;
  int off = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF ca = a.pixel(Pixel{x, y});
      const COLORREF cb = b.pixel(Pixel{x, y});
      const int d[3] = {std::abs(GetRValue(ca) - GetRValue(cb)),
                        std::abs(GetGValue(ca) - GetGValue(cb)),
                        std::abs(GetBValue(ca) - GetBValue(cb))};
      sum += d[0] + d[1] + d[2];
      // A pixel counts as off when its worst channel exceeds the threshold, not its summed
      // difference.
      off += *std::max_element(d, d + 3) > threshold;
    }
  }
  const double pixels = static_cast<double>(width) * height;
  // When either shot is empty, both measures are zero instead of a division by zero.
  if (pixels == 0) return {};
  // The sum holds three channel differences per pixel, so dividing by 3 * pixels gives the mean
  // per channel.
  return {sum / (3 * pixels), off / pixels};
}

Screenshot differencePicture(const Screenshot& a, const Screenshot& b) {
  const int width = std::min(a.width(), b.width());
  const int height = std::min(a.height(), b.height());
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF ca = a.pixel(Pixel{x, y});
      const COLORREF cb = b.pixel(Pixel{x, y});
      // Each difference lies in 0 to 255, so it fits a channel of RGB as it is.
      pixels.push_back(RGB(std::abs(GetRValue(ca) - GetRValue(cb)),
                           std::abs(GetGValue(ca) - GetGValue(cb)),
                           std::abs(GetBValue(ca) - GetBValue(cb))));
    }
  }
  return Screenshot::ofPixels(width, height, std::move(pixels));
}

}  // namespace reader_e2e
