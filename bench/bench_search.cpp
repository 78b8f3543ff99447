// bench_search: the cost of finding a word in the whole book.
//
// Prints, side by side in one run (median of repeated runs, plain chrono timing):
//   find        BookSearch::find over the introduction and the 73 articles, for
//               queries found in many texts, in few, in none, and a long one;
//   bare scan   std::u16string_view::find of the same query over the same
//               folded texts, without folding the query or making results: the
//               floor the search adds to;
//   index       reading the texts into the search once (done when the find
//               panel first opens).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/median_time.h"
#include "reader/core/book_search.h"
#include "reader/core/text_files_content.h"

namespace {

using namespace pelorin;

constexpr int kRuns = 51;

}  // namespace

int main(int argc, char** argv) {
  const TextFilesContent content(argc > 1 ? argv[1] : PELORIN_TEXTS_DIR);
  std::size_t characters = 0;
  const double indexMs = bench::medianMilliseconds(kRuns, [&] {
    const BookSearch search(content);
    characters = 0;
    for (const BookSearch::Text& text : search.texts()) characters += text.shown.size();
  });
  const BookSearch search(content);
  std::printf("book: %zu texts, %zu characters as searched\n", search.texts().size(), characters);
  std::printf("%-28s %10s %10s %8s\n", "query", "find ms", "bare ms", "texts");
  std::printf("%-28s %10.3f %10s %8s\n", "(index, once)", indexMs, "", "");

  struct Query {
    const char* name;
    std::u16string text;
  };
  const std::vector<Query> queries{
      {"\"120\" (digits)", u"120"},
      {"\"发烧\" (in many texts)", u"发烧"},
      {"\"孩子\" (in every text)", u"孩子"},
      {"\"ＷＨＯ\" (full-width Latin)", u"ＷＨＯ"},
      {"\"咬人的小猫\" (found nowhere)", u"咬人的小猫"},
      {"30 characters", std::u16string(30, u'的')},
  };
  double worst = 0;
  for (const Query& q : queries) {
    std::size_t found = 0;
    const double findMs =
        bench::medianMilliseconds(kRuns, [&] { found = search.find(q.text).size(); });
    const std::u16string folded = foldQuery(q.text);
    std::size_t hits = 0;
    const double bareMs = bench::medianMilliseconds(kRuns, [&] {
      hits = 0;
      for (const BookSearch::Text& text : search.texts()) {
        hits += std::u16string_view(text.folded).find(folded) != std::u16string_view::npos;
      }
    });
    worst = std::max(worst, findMs);
    std::printf("%-28s %10.3f %10.3f %8zu%s\n", q.name, findMs, bareMs, found,
                hits == found ? "" : " (bare scan disagrees)");
  }
  std::printf("slowest search over the whole book: %.3f ms (target < 10 ms)\n", worst);
  return 0;
}
