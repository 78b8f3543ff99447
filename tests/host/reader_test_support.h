// Fakes for driving the reader model without Windows.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reader/core/article_id.h"
#include "reader/core/chapter_table.h"
#include "reader/core/content_source.h"
#include "reader/core/iconv_char_classifier.h"
#include "reader/core/reader_host.h"
#include "reader/core/reader_model.h"

namespace pelorin::testing {

// A window that records what the model asked of it. Its frame takes 120
// twips at each side and 450 at the top, like a small title bar.
class FakeHost : public ReaderHost {
 public:
  bool confirmExit() override {
    ++exitQuestions;
    return answerYes;
  }
  void requestClose() override { ++closeRequests; }
  forms::Point windowPosition() override { return {bounds.left, bounds.top}; }
  forms::Size setWindowBounds(const forms::Rect& outer) override {
    bounds = outer;
    boundsHistory.push_back(outer);
    return {outer.width - 240, outer.height - 570};
  }

  bool answerYes = false;
  int exitQuestions = 0;
  int closeRequests = 0;
  forms::Rect bounds{1000, 2000, 15360, 11520};
  std::vector<forms::Rect> boundsHistory;
};

// Texts by id; every article of the chapter table, 103 and 104 exist unless
// removed, each a short text naming its id.
class FakeContent : public ContentSource {
 public:
  FakeContent() {
    texts[103] = u"    本篇收在完整版中。";
    texts[104] = u"    软件介绍正文。";
    for (int c = kFirstChapter; c <= kLastChapter; ++c) {
      const int count = static_cast<int>(chapterInfo(c)->captions.size());
      for (int e = 1; e <= count; ++e) {
        const int id = articleId(c, e);
        if (id != 103) texts[id] = u"    第" + number(id) + u"篇。";
      }
    }
  }
  std::optional<std::u16string> fetch(int id) const override {
    ++fetches;
    auto it = texts.find(id);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  static std::u16string number(int n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
  }

  std::map<int, std::u16string> texts;
  mutable int fetches = 0;
};

// A text of `pages` full pages of full-width characters plus `extra` more.
inline std::u16string fullWidthText(int pages, int extra = 0) {
  return std::u16string(static_cast<std::size_t>(pages * 21 * 34 + extra), u'书');
}

struct ReaderFixture {
  explicit ReaderFixture(ScreenMetrics screen = {}) : model(host, content, classifier, screen) {}

  const ReaderForm& controls() const { return model.controls(); }
  // Clicks the middle of a control.
  void clickOn(const forms::Control& control) {
    const forms::Point o = model.form().origin(control);
    model.click({o.x + control.rect.width / 2, o.y + control.rect.height / 2});
  }
  int pageTextOps() const { return static_cast<int>(controls().reader.page.drawing.ops().size()); }

  FakeHost host;
  FakeContent content;
  IconvCharClassifier classifier;
  ReaderModel model;
};

}  // namespace pelorin::testing
