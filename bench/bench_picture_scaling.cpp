// bench_picture_scaling: the cost of enlarging a full-screen picture (the
// start picture's 1024 x 768) to a display scaled to 150 % and 200 %, with
// the program's cubic filter, on the host. Beside it, the floor: writing the
// same number of pixels once (a copy of an enlarged picture of that size).
// Prints medians of repeated runs (plain chrono timing).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "forms/core/picture_scaling.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;

template <typename Work>
double medianMilliseconds(Work work) {
  std::vector<double> ms;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
  return ms[kRuns / 2];
}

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
    const double scaled =
        medianMilliseconds([&] { forms::scalePicture(source.data(), from, target.data(), to); });
    const double floor = medianMilliseconds(
        [&] { std::memcpy(copy.data(), target.data(), target.size() * sizeof(std::uint32_t)); });
    std::printf("1024 x 768 to %d x %d: cubic filter %.1f ms, one copy of the result %.2f ms\n",
                to.width, to.height, scaled, floor);
  }
  return 0;
}
