// The reader's screens as a screen reader sees them: the start screen's three
// commands, the chapter chart with its table of contents, the page with its
// buttons, and the find panel over either of the last two.
#include <string>
#include <tuple>

#include "reader/core/chapter_table.h"
#include "reader/core/reader_model.h"

namespace pelorin {

using forms::AccessibleObject;
using forms::AccessibleRole;
using forms::AccessibleTree;
using forms::Control;

namespace {

// The colour each swatch shows, by its index.
std::u16string swatchName(int index) {
  // Indices match the swatch indices set in buildReader (0 to 3); through the default, any other
  // index also reads as 米白色.
  switch (index) {
    case 0:
      return u"灰色";
    case 1:
      return u"绿色";
    case 2:
      return u"淡蓝色";
    default:
      return u"米白色";
  }
}

// What a page says, read aloud: its text without the marks of key sentences.
std::u16string readable(std::u16string_view text) {
  // Drops only the two marks, which the page treats as pen switches taking no room, and keeps
  // every other character in order; the result is never longer than the input, so the reserve
  // covers it.
  std::u16string out;
  out.reserve(text.size());
  for (char16_t ch : text) {
    if (ch != u'【' && ch != u'】') out.push_back(ch);
  }
  return out;
}

// Collects accessible objects in the order they are added, which is the order a screen reader
// walks them; each is described against the one form given at construction. take moves the list
// out, so it is the last call on a builder.
class TreeBuilder {
 public:
  explicit TreeBuilder(const forms::Form& form) : form_(form) {}

  AccessibleObject& add(const Control& control, std::u16string name, AccessibleRole role) {
    tree_.push_back(forms::describeControl(form_, control, std::move(name), role));
    AccessibleObject& object = tree_.back();
    // Anything describeControl gives an action becomes focusable; where a caller clears the action
    // afterwards, as for the page text, it sets focusable itself.
    if (object.action) object.state.focusable = true;
    return object;
  }
  AccessibleTree take() { return std::move(tree_); }

 private:
  const forms::Form& form_;
  AccessibleTree tree_;
};

}  // namespace

forms::Rect ReaderModel::focusMarkRect() const {
  // The reader and the find panel are children of the chapter screen, so while that screen is
  // visible the start screen's focus mark is not drawn and an empty rectangle is returned.
  if (controls_.chapters.screen.visible) return {};
  return startKeys_.focusMarkRect(form_);
}

AccessibleTree ReaderModel::accessibleTree() const {
  TreeBuilder tree(form_);
  const StartScreen& start = controls_.start;
  const ChapterScreen& chapters = controls_.chapters;
  const ReaderScreen& reader = controls_.reader;
  const FindPanel& find = controls_.find;

  // Start screen: its three commands alone, with the focus on whichever one startKeys_ is on,
  // found by comparing control addresses.
  if (!chapters.screen.visible) {
    const Control* focus = &startKeys_.focus();
    for (const auto& [control, name, role] :
         {std::tuple{&start.introductionLink, u"软件介绍", AccessibleRole::Link},
          std::tuple{&start.enterArea, u"点击进入", AccessibleRole::PushButton},
          std::tuple{&start.exitLink, u"退出", AccessibleRole::Link}}) {
      tree.add(*control, name, role).state.focused = control == focus;
    }
    return tree.take();
  }

  // With the find panel open, its controls come first and its box holds the focus, so keysInList
  // keeps the page and the table of contents from also claiming it.
  if (find.panel.visible) {
    tree.add(find.closeHotSpot, u"关闭", AccessibleRole::PushButton);
    AccessibleObject& box = tree.add(find.box, u"查找", AccessibleRole::Text);
    box.value = find.box.text;
    box.state.focusable = true;
    box.state.focused = true;
    if (!find.count.caption.empty()) {
      tree.add(find.count, find.count.caption, AccessibleRole::StaticText);
    }
    for (const FindResultRow& row : find.rows) {
      if (!row.hotSpot.visible) continue;
      std::u16string name = row.heading.caption;
      if (!row.caption.caption.empty()) name += u" " + row.caption.caption;
      name += u"：" + row.before.caption + row.match.caption + row.after.caption;
      AccessibleObject& item = tree.add(row.hotSpot, std::move(name), AccessibleRole::ListItem);
      item.state.selectable = true;
      // hotSpot.index is the row number, so the selection is matched by its row among those on
      // show: with firstShownResult_ 3 and selectedResult_ 5, row 2 is selected.
      item.state.selected = row.hotSpot.index == selectedResult_ - firstShownResult_;
    }
  }
  const bool keysInList = !find.panel.visible;

  if (reader.panel.visible) {
    tree.add(reader.title, reader.title.caption, AccessibleRole::StaticText);
    AccessibleObject& page = tree.add(reader.page, u"正文", AccessibleRole::Text);
    page.action = nullptr;
    page.state.readOnly = true;
    page.state.focusable = true;
    page.state.focused = keysInList;
    // A page's text runs up to the start of the next page; when that start is not yet known,
    // pageStart gives 0 and the text is read to its end, e.g. first 120 and next 0 reads from
    // index 119 to the end.
    const std::int32_t first = pageLayout_.pageStart(currentPage_);
    const std::int32_t next = pageLayout_.pageStart(currentPage_ + 1);
    if (first >= 1 && !pageText_.empty()) {
      const std::size_t from = static_cast<std::size_t>(first - 1);
      const std::size_t to = next > first ? static_cast<std::size_t>(next - 1) : pageText_.size();
      // A start beyond the end of the text, as for the page after the last, leaves the value
      // unset.
      if (from < pageText_.size()) {
        page.value = readable(std::u16string_view(pageText_).substr(from, to - from));
      }
    }
    tree.add(reader.pageNumber, u"第 " + reader.pageNumber.caption + u" 页",
             AccessibleRole::StaticText);
    for (const Control* swatch : reader.colourSwatches) {
      AccessibleObject& object =
          tree.add(*swatch, swatchName(swatch->index), AccessibleRole::PushButton);
      object.state.selectable = true;
      object.state.selected = swatch->index == pageColour_;
    }
    tree.add(reader.minimiseIcon, u"最小化", AccessibleRole::PushButton);
    tree.add(reader.closeIcon, u"关闭窗口", AccessibleRole::PushButton);
    tree.add(reader.previousArticleButton, u"上一篇", AccessibleRole::PushButton);
    tree.add(reader.nextArticleButton, u"下一篇", AccessibleRole::PushButton);
    tree.add(reader.closeButton, u"关闭", AccessibleRole::PushButton);
    tree.add(reader.previousPageButton, u"上一页", AccessibleRole::PushButton);
    tree.add(reader.nextPageButton, u"下一页", AccessibleRole::PushButton);
    return tree.take();
  }

  tree.add(chapters.helpHotSpot, u"帮助说明", AccessibleRole::PushButton);
  tree.add(chapters.findHotSpot, u"查找", AccessibleRole::PushButton);
  tree.add(chapters.backHotSpot, u"返回", AccessibleRole::PushButton);
  // Chapter numbers without info get no tab, so there can be fewer tabs than numbers in the
  // chapter range.
  for (int n = kFirstChapter; n <= kLastChapter; ++n) {
    const ChapterInfo* chapter = chapterInfo(n);
    if (!chapter) continue;
    AccessibleObject& tab =
        tree.add(chapters.buttons[n], std::u16string(chapter->heading), AccessibleRole::PageTab);
    tab.state.selectable = true;
    tab.state.selected = n == highlightedChapter_;
  }
  tree.add(chapters.heading, chapters.heading.caption, AccessibleRole::StaticText);
  for (const Control* entry : chapters.entries) {
    if (entry->caption.empty()) continue;
    AccessibleObject& item = tree.add(*entry, entry->caption, AccessibleRole::ListItem);
    item.state.selectable = true;
    item.state.selected = entry->index == selectedEntry_;
    item.state.focused = item.state.selected && keysInList;
  }
  tree.add(chapters.stripRestoreIcon, u"还原", AccessibleRole::PushButton);
  tree.add(chapters.stripCloseIcon, u"关闭窗口", AccessibleRole::PushButton);
  tree.add(chapters.answerCaption, chapters.answerCaption.caption, AccessibleRole::PushButton);
  return tree.take();
}

}  // namespace pelorin
