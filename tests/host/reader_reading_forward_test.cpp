// Reading forward: every text of the real book and every hostile text, opened
// as a user opens it and read from page 1 with the next-page button and keys,
// shows each of its characters exactly once and in order (less each carriage
// return with the character after it, and the highlight brackets), red exactly
// inside the brackets, in cells of the page grid, on every screen.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "reader/core/article_id.h"
#include "reader/core/chapter_table.h"
#include "reader/core/content_ids.h"
#include "tests/host/reader_walk_support.h"

namespace pelorin::testing {
namespace {

using forms::Control;
using forms::TextOp;

// The chapter and entry whose table-of-contents entry opens `id` (103: the
// first entry that shows the notice); {0, 0} for the introduction.
std::pair<int, int> entryOpening(int id) {
  for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
    const int entries = static_cast<int>(chapterInfo(chapter)->captions.size());
    for (int entry = 1; entry <= entries; ++entry) {
      if (articleId(chapter, entry) == id) return {chapter, entry};
    }
  }
  return {0, 0};
}

class Reading {
 public:
  Reading(const ContentSource& content, const ScreenMetrics& screen)
      : content_(content), model_(host_, content, sharedClassifier(), screen) {
    const std::int32_t clientHeight =
        clientFor({0, 0, screen.widthPx * 15, screen.heightPx * 15}).height;
    pitch_ = 440 + expectedExtraSpacing(clientHeight);
  }

  // Opens the text with this id and reads it to its end; what went wrong, or "".
  // The keys reach every entry on every screen (on a display narrower than
  // the chapter panel, some chapter buttons lie outside it).
  std::string readForward(int id) {
    if (id == kIntroductionId) {
      clickOn(controls().start.introductionLink);
    } else {
      const auto [chapter, entry] = entryOpening(id);
      if (chapter == 0) return "no entry opens " + std::to_string(id);
      clickOn(controls().start.enterArea);
      for (int n = kFirstChapter; n < chapter; ++n) model_.keyDown(kKeyRight);
      for (int e = 1; e < entry; ++e) model_.keyDown(kKeyDown);
      model_.keyDown(kKeyEnter);
    }
    const std::optional<std::u16string> text = content_.fetch(id);
    if (!text) {  // a faulty table: the entry opens nothing
      if (controls().reader.panel.visible || !model_.articleText().empty())
        return "an entry whose text is missing opened the reader";
      return "";
    }
    if (!controls().reader.panel.visible || model_.articleText() != *text)
      return "the text did not open";

    std::u16string seen;
    int page = 0;
    while (true) {
      ++page;
      if (model_.currentPage() != page || controls().reader.pageNumber.caption != decimal(page))
        return "page " + std::to_string(page) + " is not numbered so";
      if (std::string fault = checkPage(*text, page); !fault.empty()) return fault;
      for (const auto& op : controls().reader.page.drawing.ops()) seen += std::get<TextOp>(op).text;
      if (!controls().reader.nextPageButton.visible) break;
      if (page > static_cast<int>(text->size())) return "paging does not end";
      switch (page % 3) {  // every way forward a user has
        case 0:
          clickOn(controls().reader.nextPageButton);
          break;
        case 1:
          model_.keyDown(kKeyPageDown);
          break;
        default:
          model_.keyDown(kKeyRight);
          break;
      }
    }
    if (seen != visibleCharacters(*text))
      return "reading forward did not show every character once";
    const auto expectedPages = reference::paginate(*text, sharedClassifier()).size();
    if (static_cast<std::size_t>(page) != expectedPages)
      return std::to_string(page) + " pages, not " + std::to_string(expectedPages);
    return "";
  }

 private:
  const ReaderForm& controls() const { return model_.controls(); }

  void clickOn(const Control& control) {
    const forms::Point o = model_.form().origin(control);
    model_.click({o.x + control.rect.width / 2, o.y + control.rect.height / 2});
  }

  // The page on show: its cells follow reading order on the grid, and its pen
  // is red exactly between "【" and "】" since the page began.
  std::string checkPage(std::u16string_view text, int page) {
    const auto& ops = controls().reader.page.drawing.ops();
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    const std::int64_t from = model_.pageLayout().pageStart(page);
    const std::int64_t to =
        std::min(length + 1, std::int64_t{model_.pageLayout().pageStart(page + 1)});
    std::vector<Colour> colours;
    Colour pen = kBlack;
    for (std::int64_t i = from; i < to; ++i) {
      const char16_t ch = text[static_cast<std::size_t>(i - 1)];
      if (ch == u'\r')
        ++i;
      else if (ch == u'【')
        pen = kRed;
      else if (ch == u'】')
        pen = kBlack;
      else
        colours.push_back(pen);
    }
    std::ostringstream where;
    where << "page " << page << ": ";
    if (colours.size() != ops.size()) {
      where << ops.size() << " characters drawn, " << colours.size() << " in its stretch of text";
      return where.str();
    }
    forms::Point before{-1, -1};
    for (std::size_t i = 0; i < ops.size(); ++i) {
      const TextOp& op = std::get<TextOp>(ops[i]);
      const std::int64_t halfColumn = (op.at.x - 260) / 145;
      const std::int64_t line = (op.at.y - 320) / pitch_;
      const bool endsLine = i + 1 == ops.size() || std::get<TextOp>(ops[i + 1]).at.y != op.at.y;
      const bool onGrid = reference::cellX(static_cast<int>(halfColumn)) == op.at.x &&
                          reference::cellY(static_cast<int>(line), pitch_) == op.at.y &&
                          op.text.size() == 1 &&
                          reference::isPlaceOnLine(halfColumn, op.text[0], endsLine) && line >= 1 &&
                          line <= reference::kLinesPerPage;
      const bool inOrder = std::pair(before.y, before.x) < std::pair(op.at.y, op.at.x);
      if (!onGrid || !inOrder || op.colour != colours[i] || op.text.size() != 1) {
        where << "character " << i << " at " << op.at.x << "," << op.at.y << " colour " << op.colour
              << (onGrid ? "" : " off the grid") << (inOrder ? "" : " out of order");
        return where.str();
      }
      before = op.at;
    }
    return "";
  }

  const ContentSource& content_;
  FakeHost host_;
  ReaderModel model_;
  std::int64_t pitch_;
};

class ReaderReadingForward : public ::testing::TestWithParam<Screen> {};

TEST_P(ReaderReadingForward, ShowsEveryCharacterOnceInOrder) {
  const TextFilesContent book(PELORIN_TEXTS_DIR);
  const std::unique_ptr<FakeContent> hostile = hostileContent();
  for (const auto& [name, content] :
       {std::pair<const char*, const ContentSource*>{"the book", &book},
        {"hostile texts", hostile.get()}}) {
    int opened = 0;
    for (int id : contentIds()) {
      Reading reading(*content, GetParam().metrics);
      const std::string fault = reading.readForward(id);
      EXPECT_EQ(fault, "") << name << ", text " << id;
      opened += content->fetch(id).has_value();
    }
    EXPECT_GE(opened, 73) << name;
  }
}

// A closing mark hanging at the end of line 21 (column 35.0 to 36.0, the
// furthest any character reaches) lies within the page panel's width on every
// screen, clear of the buttons and the page number below and beside it.
TEST_P(ReaderReadingForward, AMarkHangingOnTheLastLineHasRoomOnThePagePanel) {
  FakeContent content;
  content.texts[articleId(kFirstChapter, 1)] = std::u16string(21 * 34, u'书') + u"。";
  FakeHost host;
  ReaderModel model(host, content, sharedClassifier(), GetParam().metrics);
  forms::Form& form = model.form();
  const Control& enter = model.controls().start.enterArea;
  const forms::Point o = form.origin(enter);
  model.click({o.x + enter.rect.width / 2, o.y + enter.rect.height / 2});
  model.keyDown(kKeyEnter);

  const Control& panel = model.controls().reader.page;
  ASSERT_TRUE(panel.visible && model.controls().reader.panel.visible);
  ASSERT_FALSE(panel.drawing.ops().empty());
  const TextOp& mark = std::get<TextOp>(panel.drawing.ops().back());
  ASSERT_EQ(mark.text, u"。");
  // The glyph's cell: one column wide, as high as the 14.25-point font.
  const forms::Rect cell{mark.at.x, mark.at.y, 290, 285};
  EXPECT_EQ(cell.left, 290 * 35 + 260);
  EXPECT_LE(cell.right(), panel.rect.width);
  for (const Control* child : panel.children) {
    if (!child->visible) continue;
    const forms::Rect& r = child->rect;
    const bool apart = r.right() <= cell.left || r.left >= cell.right() || r.bottom() <= cell.top ||
                       r.top >= cell.bottom();
    EXPECT_TRUE(apart) << child->name << " at " << r.left << "," << r.top << " " << r.width << " x "
                       << r.height << " covers the mark at " << cell.left << "," << cell.top;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReaderReadingForward, ::testing::ValuesIn(walkScreens()),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : info.param.name)
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
}  // namespace pelorin::testing
