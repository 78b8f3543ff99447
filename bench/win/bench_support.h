// What the Windows benchmarks share: a stopwatch, medians, the reader's
// screen as Windows reports it, a host for a reader model that needs no
// window, and the result lines that tools/bench.sh gathers into its table.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "forms/core/geometry.h"
#include "forms/win/units.h"
#include "reader/core/reader_host.h"
#include "reader/core/window_layout.h"

namespace bench {

// Milliseconds since construction or the last restart, from the
// performance counter.
class Stopwatch {
 public:
  Stopwatch() { restart(); }
  void restart() { QueryPerformanceCounter(&start_); }
  double milliseconds() const {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) /
           static_cast<double>(frequency.QuadPart);
  }

 private:
  LARGE_INTEGER start_{};
};

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// How many times each measurement is repeated: the first argument of the
// program, or `fallback`.
inline int runsFromArguments(int argc, wchar_t** argv, int fallback) {
  if (argc > 1) {
    const int runs = _wtoi(argv[1]);
    if (runs > 0) return runs;
  }
  return fallback;
}

// A reader model's window that always has the same client area, whatever
// bounds the model asks for: the real window's, for a model that only
// mirrors where things are, or the whole screen with no frame.
class FixedClientHost : public pelorin::ReaderHost {
 public:
  explicit FixedClientHost(forms::Size client) : client_(client) {}
  bool confirmExit() override { return true; }
  void requestClose() override {}
  forms::Point windowPosition() override { return {}; }
  forms::Size setWindowBounds(const forms::Rect&) override { return client_; }

 private:
  forms::Size client_;
};

// Timings of the reader and of its baseline, taken in pairs one right after
// the other, so both see the same load of the machine.
struct Pairs {
  std::vector<double> reader;
  std::vector<double> baseline;
  void add(double readerValue, double baselineValue) {
    reader.push_back(readerValue);
    baseline.push_back(baselineValue);
  }
  // The pairs' ratios, reader over baseline.
  std::vector<double> ratios() const {
    std::vector<double> out;
    for (std::size_t i = 0; i < reader.size() && i < baseline.size(); ++i)
      if (baseline[i] > 0) out.push_back(reader[i] / baseline[i]);
    return out;
  }
  // Their median: steadier than the ratio of the medians when other work
  // slows the machine now and then.
  double ratio() const { return median(ratios()); }
};

// One row of the benchmark table: the reader's figure against its baseline.
// Printed as a line that starts with "RESULT|", for tools/bench.sh.
struct Result {
  std::string what;
  double reader = 0;
  double baseline = 0;
  double ratio = 0;
  double lowestRatio = 0;  // the spread of the paired ratios; both 0 when unpaired
  double highestRatio = 0;
  std::string unit = "ms";
  double ratioTarget = 0;   // the ratio must not exceed this; 0 for no target
  std::string extraTarget;  // a further target on the reader's figure, described
  bool extraTargetMet = true;
};

// A result of paired timings, each divided by `per` (pages, turns, ...).
inline Result resultOf(const std::string& what, const Pairs& pairs, double per = 1) {
  Result r;
  r.what = what;
  r.reader = median(pairs.reader) / per;
  r.baseline = median(pairs.baseline) / per;
  const std::vector<double> ratios = pairs.ratios();
  r.ratio = median(ratios);
  if (!ratios.empty()) {
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    r.lowestRatio = *lowest;
    r.highestRatio = *highest;
  }
  return r;
}

// The build and the machine a benchmark runs on, as Windows sees them: the
// program's width and the processors it may use.
inline void printBuildAndMachine() {
  SYSTEM_INFO system{};
  GetNativeSystemInfo(&system);
  std::printf("build: %d-bit; machine: %lu processors\n", static_cast<int>(sizeof(void*) * 8),
              static_cast<unsigned long>(system.dwNumberOfProcessors));
}

inline void print(const Result& r) {
  const double ratio = r.ratio > 0 ? r.ratio : r.baseline > 0 ? r.reader / r.baseline : 0;
  char ratioTarget[32] = "";
  if (r.ratioTarget > 0)
    std::snprintf(ratioTarget, sizeof ratioTarget, "ratio <= %g", r.ratioTarget);
  std::string target = ratioTarget;
  if (!r.extraTarget.empty()) target += (target.empty() ? "" : ", ") + r.extraTarget;
  const bool ratioMet = r.ratioTarget <= 0 || ratio <= r.ratioTarget;
  const char* verdict = target.empty() ? "-" : ratioMet && r.extraTargetMet ? "met" : "NOT met";
  // The ratio with the spread of the paired ones beside it: how far one
  // pair can stray from the median on this machine.
  char ratioText[48];
  if (r.highestRatio > 0) {
    std::snprintf(ratioText, sizeof ratioText, "%.2f (%.2f-%.2f)", ratio, r.lowestRatio,
                  r.highestRatio);
  } else {
    std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
  }
  std::printf("RESULT|%s|%.3f %s|%.3f %s|%s|%s|%s\n", r.what.c_str(), r.reader, r.unit.c_str(),
              r.baseline, r.unit.c_str(), ratioText, target.c_str(), verdict);
  std::fflush(stdout);
}

}  // namespace bench
