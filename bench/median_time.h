// The median time of a piece of work run again and again: a few slow runs
// (a page fault, the machine busy elsewhere) do not move it.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace pelorin::bench {

template <typename Work>
double medianMilliseconds(int runs, Work work) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(runs));
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
  return ms[static_cast<size_t>(runs / 2)];
}

}  // namespace pelorin::bench
