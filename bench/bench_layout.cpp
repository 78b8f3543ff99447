// bench_layout: the cost of laying out the whole book, page by page.
//
// Prints, side by side in one run (median of repeated runs, plain chrono timing):
//   layout      every page of every text through PageLayout into a surface that only
//               sums what it is given;
//   bare calls  the same characters, each classified and handed to the same surface
//               once, without the layout's rules: the floor that the layout adds to;
//   cold        a fresh classifier classifying every character of the book once
//               (the one-time iconv cost before its table is filled).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "reader/core/content_ids.h"
#include "reader/core/iconv_char_classifier.h"
#include "reader/core/page_layout.h"
#include "reader/core/text_files_content.h"

namespace {

using namespace pelorin;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 21;

// Sums what it is given, so no call can be optimised away.
class SummingSurface : public PageSurface {
 public:
  void printChar(std::int32_t x, std::int32_t y, char16_t glyph, Colour colour) override {
    sum += static_cast<std::uint64_t>(x) * 31 + static_cast<std::uint64_t>(y) + glyph + colour;
    ++calls;
  }
  std::uint64_t sum = 0;
  std::uint64_t calls = 0;
};

template <typename Work>
double medianSeconds(Work work) {
  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    work();
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::nth_element(seconds.begin(), seconds.begin() + kRuns / 2, seconds.end());
  return seconds[kRuns / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const TextFilesContent content(argc > 1 ? argv[1] : PELORIN_TEXTS_DIR);
  std::vector<std::u16string> texts;
  std::size_t units = 0;
  for (int id : contentIds()) {
    if (auto text = content.fetch(id)) {
      units += text->size();
      texts.push_back(std::move(*text));
    }
  }
  const IconvCharClassifier classifier;
  PageLayout layout(classifier);
  SummingSurface surface;

  int pages = 0;
  const auto layOutBook = [&] {
    pages = 0;
    for (const auto& text : texts) {
      layout.startArticle();
      for (int page = 1;; ++page) {
        ++pages;
        if (!layout.drawPage(text, page, surface)) break;
      }
    }
  };
  const auto bareCalls = [&] {
    for (const auto& text : texts)
      for (char16_t ch : text) {
        const CharClass cls = classifier.classify(ch);
        surface.printChar(550, 760, cls.glyph, kBlack);
      }
  };

  layOutBook();  // fills the classifier's table
  surface.calls = 0;
  layOutBook();
  const std::uint64_t printed = surface.calls;
  const double layoutSeconds = medianSeconds(layOutBook);
  const double bareSeconds = medianSeconds(bareCalls);
  const double coldSeconds = medianSeconds([&] {
    const IconvCharClassifier fresh;
    for (const auto& text : texts)
      for (char16_t ch : text) surface.sum += fresh.classify(ch).fullWidth;
  });

  std::printf("book: %zu texts, %zu UTF-16 units, %llu printed characters, %d pages\n",
              texts.size(), units, static_cast<unsigned long long>(printed), pages);
  std::printf("median of %d runs:\n", kRuns);
  std::printf("  layout      %8.3f ms for the book  %8.0f ns/page  %6.2f ns/character\n",
              layoutSeconds * 1e3, layoutSeconds * 1e9 / pages, layoutSeconds * 1e9 / printed);
  std::printf("  bare calls  %8.3f ms for the book  %8.0f ns/page  %6.2f ns/character\n",
              bareSeconds * 1e3, bareSeconds * 1e9 / pages, bareSeconds * 1e9 / units);
  std::printf("  cold        %8.3f ms to classify the book with a fresh classifier\n",
              coldSeconds * 1e3);
  std::printf("(checksum %llu)\n", static_cast<unsigned long long>(surface.sum));
  return 0;
}
