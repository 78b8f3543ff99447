// bench_picture_scaling: the cost of enlarging a full-screen picture (the
// start picture's 1024 x 768) to a display scaled to 150 % and 200 %, with
// the program's cubic filter, on the host. Beside it, the floor: writing the
// same number of pixels once (a copy of an enlarged picture of that size).
// Prints medians of repeated runs (plain chrono timing).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/median_time.h"
#include "forms/core/picture_scaling.h"

namespace {

constexpr int kRuns = 15;

}  // namespace

int main() {
  const forms::Size from{1024, 768};
  // A picture with detail everywhere: a smooth gradient crossed by hard
  // one-pixel lines, opaque.
  std::vector<std::uint32_t> source(static_cast<std::size_t>(from.width) * from.height);
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) {
      const std::uint32_t level = (x % 37 == 0 || y % 29 == 0) ? 255u : (x + y) / 8 % 256;
      source[static_cast<std::size_t>(y) * from.width + x] =
          0xFF000000u | level << 16 | (255 - level) << 8 | (level / 2);
    }
  }
  for (const forms::Size to : {forms::Size{1536, 1152}, forms::Size{2048, 1536}}) {
    std::vector<std::uint32_t> target(static_cast<std::size_t>(to.width) * to.height);
    std::vector<std::uint32_t> copy(target.size());
    const double scaled = pelorin::bench::medianMilliseconds(
        kRuns, [&] { forms::scalePicture(source.data(), from, target.data(), to); });
    const double byTables = pelorin::bench::medianMilliseconds(
        kRuns, [&] { forms::scalePictureByTables(source.data(), from, copy.data(), to); });
    const double floor = pelorin::bench::medianMilliseconds(kRuns, [&] {
      std::memcpy(copy.data(), target.data(), target.size() * sizeof(std::uint32_t));
    });
    std::printf(
        "1024 x 768 to %d x %d: cubic filter %.1f ms (through weight tables %.1f ms), one copy of "
        "the result %.2f ms\n",
        to.width, to.height, scaled, byTables, floor);
  }
  return 0;
}
