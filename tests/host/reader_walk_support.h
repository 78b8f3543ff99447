// What the reader's random walk and forward-reading tests run on: the screens,
// the content tables (the real book and a table of hostile texts), snapshots of
// the whole model for "nothing changed" checks, and the reference pages.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "reader/core/iconv_char_classifier.h"
#include "reader/core/reader_model.h"
#include "reader/core/text_files_content.h"
#include "tests/common/reference_page_layout.h"
#include "tests/host/reader_member_names.h"
#include "tests/host/reader_test_support.h"

namespace pelorin::testing {

// A display the reader starts on.
struct Screen {
  std::string name;
  ScreenMetrics metrics;
};

inline void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

// 800x600 to 3840x2160, each without a taskbar and with a 40-pixel one at the
// bottom.
inline std::vector<Screen> walkScreens() {
  std::vector<Screen> screens;
  for (auto [w, h] : {std::pair{800, 600}, {1024, 768}, {1920, 1080}, {3840, 2160}}) {
    for (int taskbar : {0, 40}) {
      const std::string name =
          std::to_string(w) + "x" + std::to_string(h) + (taskbar ? ", taskbar" : ", no taskbar");
      screens.push_back({name, ScreenMetrics{w, h, 15, 15, h - taskbar}});
    }
  }
  return screens;
}

// Texts built to break the layout: empty, tiny, huge, lone carriage returns,
// highlights across page ends, characters code page 936 lacks, surrogates.
inline std::vector<std::u16string> hostileTexts() {
  const std::u16string page(21 * 34, u'书');  // exactly one page of full-width characters
  std::u16string huge;                        // as long as a string resource can be
  for (int i = 0; huge.size() < 65535; ++i) {
    huge += u"    第" + FakeContent::number(i) + u"段：abc【要点" + FakeContent::number(i) +
            u"】，再说一句。\r\n";
    if (i % 7 == 0) huge += std::u16string(67, u'x') + u"\r\n";  // an exactly full line
  }
  huge.resize(65535);
  std::u16string crOnly(999, u'\r');
  std::u16string emptyLines;
  for (int i = 0; i < 100; ++i) emptyLines += u"\r\n";
  std::u16string fullLines;  // exactly full lines, each followed by CR LF
  for (int i = 0; i < 50; ++i)
    fullLines += std::u16string(67, static_cast<char16_t>(u'a' + i % 26)) + u"\r\n";
  std::u16string control;  // every C0 control but CR, then DEL
  for (char16_t c = 0; c < 0x20; ++c)
    if (c != u'\r') control += c;
  control += u'\x7F';

  return {
      u"",
      u"书",
      u"a",
      u"\r",
      u"\r\n",
      u"\n\n\n",
      crOnly,
      u"一\r二\r三\r\n四\r",
      huge,
      page,
      page + u"\r\n",
      page + u"尾",
      page.substr(1) + u"【" + std::u16string(5, u'红') + u"】" + std::u16string(30, u'黑'),
      u"】】【【" + page + page + u"】" + page + u"【",
      u"【】【】【",
      emptyLines,
      fullLines,
      u"\r\n    开头是空行。\r\n\r\n【" + page + u"\r\n" + page,
      // Characters code page 936 has no form for: Hangul, Thai, private use,
      // the non-characters, and a euro sign (which it has, as one byte).
      u"가나다 ภาษา \uE000\uE864\uF8F5 \uFFFE\uFFFF €" + page,
      // A surrogate pair, lone halves, and halves in the wrong order.
      u"\xD83D\xDE00 \xD83D \xDE00 \xDE00\xD83D \xD83D\xD83D" + std::u16string(700, u'\xD800'),
      control + u"\r\n" + control,
  };
}

// The hostile texts spread over every id of the content table; two article
// ids are left out, as in a faulty table.
inline std::unique_ptr<FakeContent> hostileContent() {
  auto content = std::make_unique<FakeContent>();
  const std::vector<std::u16string> texts = hostileTexts();
  std::size_t next = 0;
  for (auto& [id, text] : content->texts) text = texts[next++ % texts.size()];
  content->texts.erase(906);
  content->texts.erase(1602);
  return content;
}

// The classifier every test of this kind shares: building its table is costly.
inline const IconvCharClassifier& sharedClassifier() {
  static const IconvCharClassifier classifier;
  return classifier;
}

// Reference pages of each text seen, computed once.
class ReferencePages {
 public:
  const std::vector<reference::Page>& of(const std::u16string& text) {
    if (lastText_ && *lastText_ == text) return *lastPages_;
    auto it = cache_.find(text);
    if (it == cache_.end())
      it = cache_.emplace(text, reference::paginate(text, sharedClassifier())).first;
    lastText_ = &it->first;
    lastPages_ = &it->second;
    return it->second;
  }

 private:
  std::map<std::u16string, std::vector<reference::Page>> cache_;
  const std::u16string* lastText_ = nullptr;
  const std::vector<reference::Page>* lastPages_ = nullptr;
};

// The client area the fake window gives for an outer rectangle.
inline forms::Size clientFor(const forms::Rect& outer) {
  FakeHost window;
  return window.setWindowBounds(outer);
}

// The extra line spacing the reader must use once an article opens on a client
// area this high.
inline std::int32_t expectedExtraSpacing(std::int32_t clientHeight) {
  if (clientHeight <= 11010) return 0;
  // The default rounding mode rounds halves to the even neighbour.
  return static_cast<std::int32_t>(std::nearbyint((clientHeight - 11010) / 21.0));
}

inline std::u16string decimal(int n) {
  const std::string s = std::to_string(n);
  return {s.begin(), s.end()};
}

// Every control of a form, parents before children.
inline std::vector<forms::Control*> allControls(forms::Form& form) {
  std::vector<forms::Control*> controls{&form.root()};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (forms::Control* child : controls[i]->children) controls.push_back(child);
  }
  return controls;
}

// Everything of the model a user could see or that decides what follows.
struct ControlState {
  const forms::Control* control;
  bool visible;
  forms::Rect rect;
  std::u16string caption;
  std::string picture;
  forms::Colour fore;
  forms::Colour back;
  std::uint64_t drawing;  // generation of the persistent image
  forms::Point from;
  bool operator==(const ControlState&) const = default;
};

struct ModelState {
  std::vector<ControlState> controls;
  int chapter;
  int highlightedChapter;
  int entry;
  int page;
  bool introMode;
  std::u16string text;
  forms::Point savedPosition;
  forms::Rect windowBounds;
  bool operator==(const ModelState&) const = default;
};

inline ModelState snapshot(ReaderModel& model, const FakeHost& host) {
  ModelState state{{},
                   model.selectedChapter(),
                   model.highlightedChapter(),
                   model.selectedEntry(),
                   model.currentPage(),
                   model.introMode(),
                   model.articleText(),
                   model.savedWindowPosition(),
                   host.bounds};
  for (const forms::Control* c : allControls(model.form())) {
    state.controls.push_back({c, c->visible, c->rect, c->caption, c->picture, c->foreColour,
                              c->backColour, c->drawing.generation(), c->from});
  }
  return state;
}

// What differs between two snapshots, for failure messages; empty when equal.
inline std::string difference(const ModelState& before, const ModelState& after,
                              const ReaderForm& ui) {
  std::string out;
  auto note = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  if (before.chapter != after.chapter) note("selected chapter");
  if (before.highlightedChapter != after.highlightedChapter) note("highlighted chapter");
  if (before.entry != after.entry) note("selected entry");
  if (before.page != after.page) note("current page");
  if (before.introMode != after.introMode) note("intro mode");
  if (before.text != after.text) note("article text");
  if (before.savedPosition != after.savedPosition) note("saved window position");
  if (before.windowBounds != after.windowBounds) note("window bounds");
  for (std::size_t i = 0; i < before.controls.size() && i < after.controls.size(); ++i) {
    if (before.controls[i] != after.controls[i]) note(memberName(ui, before.controls[i].control));
  }
  return out;
}

// The text a reader of `text` sees, in order: every character but a carriage
// return with the character after it and the highlight brackets, each as the
// classifier prints it.
inline std::u16string visibleCharacters(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r')
      ++i;
    else if (text[i] != u'【' && text[i] != u'】')
      out += sharedClassifier().classify(text[i]).glyph;
  }
  return out;
}

}  // namespace pelorin::testing
