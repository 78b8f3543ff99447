// bench_accessible: what telling screen readers costs the reader per change.
//
// Prints, side by side in one run (median of repeated runs, plain chrono timing):
//   page turn     the model turning a page of the longest article (layout and
//                 the page's drawing list), what every page turn costs anyway;
//   description   the reader screen described afresh (names, states, places,
//                 the page's text) and compared with the last description for
//                 events, what the window adds to each change;
//   chapter step  the same for the chapter screen after a Down key.

#include <cstdio>
#include <vector>

#include "bench/median_time.h"
#include "forms/core/accessible.h"
#include "reader/core/iconv_char_classifier.h"
#include "reader/core/reader_model.h"
#include "reader/core/text_files_content.h"

namespace {

using namespace pelorin;

constexpr int kRuns = 201;

class NoWindow : public ReaderHost {
 public:
  bool confirmExit() override { return false; }
  void requestClose() override {}
  forms::Point windowPosition() override { return {}; }
  forms::Size setWindowBounds(const forms::Rect& outer) override {
    return {outer.width, outer.height};
  }
};

template <typename Work>
double medianMicroseconds(Work work) {
  return 1000.0 * bench::medianMilliseconds(kRuns, work);
}

}  // namespace

int main(int argc, char** argv) {
  const TextFilesContent content(argc > 1 ? argv[1] : PELORIN_TEXTS_DIR);
  const IconvCharClassifier classifier;
  NoWindow window;
  ReaderModel model(window, content, classifier, ScreenMetrics{});
  model.enterChapterScreen();

  forms::AccessibleTree last = model.accessibleTree();
  std::size_t events = 0;
  const auto describe = [&] {
    forms::AccessibleTree now = model.accessibleTree();
    events += forms::accessibleChanges(last, now).size();
    last = std::move(now);
  };
  const double chapterUs = medianMicroseconds([&] {
    model.keyDown(kKeyDown);
    describe();
  });

  model.selectChapter(8);  // the longest text, 0802
  model.openArticle(2);
  last = model.accessibleTree();
  const auto turn = [&] {
    if (model.controls().reader.nextPageButton.visible) {
      model.nextPage();
    } else {
      model.openArticle(2);
    }
  };
  const double turnUs = medianMicroseconds(turn);
  const double describeUs = medianMicroseconds([&] {
                              turn();
                              describe();
                            }) -
                            turnUs;

  std::printf("%-44s %10s\n", "per change", "us");
  std::printf("%-44s %10.1f\n", "page turn in the model (0802)", turnUs);
  std::printf("%-44s %10.1f\n", "reader screen described and compared", describeUs);
  std::printf("%-44s %10.1f\n", "chapter screen: Down, described and compared", chapterUs);
  std::printf("objects on the reader screen: %zu; events told: %zu\n", last.size(), events);
  return 0;
}
