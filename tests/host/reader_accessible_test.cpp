// The reader's screens as a screen reader sees them, and the book driven by
// the objects' default actions alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::AccessibleEvent;
using forms::AccessibleEventKind;
using forms::AccessibleObject;
using forms::AccessibleRole;
using forms::AccessibleTree;

// Fixture that joins gtest to ReaderFixture, whose model, content, host and controls() the tests
// use directly. Each helper reads a new accessible tree on every call, so it sees the screen as
// the last action left it.
class ReaderAccessibleTest : public ::testing::Test, public ReaderFixture {
 protected:
  // The object of that name on the screen on show; fails the test when
  // there is not exactly one.
  AccessibleObject object(std::u16string_view name,
                          std::optional<AccessibleRole> role = std::nullopt) {
    // The tree is read anew rather than kept, because any action may rename, reorder, hide or
    // select objects.
    const AccessibleTree tree = model.accessibleTree();
    // Matches by name, and by role only when a role is given. The chapter tab and the chapter
    // heading share a name and differ only in role.
    const auto named = [&](const AccessibleObject& o) {
      return o.name == name && (!role || o.role == *role);
    };
    // Counting before finding turns a missing or a duplicated name into a test failure. The lookup
    // still goes on, so the caller has something to read.
    EXPECT_EQ(std::count_if(tree.begin(), tree.end(), named), 1);
    const auto it = std::find_if(tree.begin(), tree.end(), named);
    // When nothing matches, an empty AccessibleObject is returned, so a caller reading its fields
    // after the failed count still reads a valid object.
    return it == tree.end() ? AccessibleObject{} : *it;
  }
  // Its default action, as a screen reader runs it.
  void act(std::u16string_view name, std::optional<AccessibleRole> role = std::nullopt) {
    // If the name is not unique, object has already failed the test. ASSERT_TRUE then returns from
    // act on an object without an action, so o.action() runs only when one is set.
    const AccessibleObject o = object(name, role);
    ASSERT_TRUE(o.action) << "no default action";
    o.action();
  }
  // Names in tree order. Tests use its size to count the objects in the tree and back() to find
  // the last one.
  std::vector<std::u16string> names() {
    std::vector<std::u16string> out;
    for (const AccessibleObject& o : model.accessibleTree()) out.push_back(o.name);
    return out;
  }
  // Joins the names of all focused objects. Two focused objects show up as their names run
  // together instead of passing unnoticed, and the result is empty when nothing holds the focus.
  std::u16string focusedName() {
    std::u16string focused;
    for (const AccessibleObject& o : model.accessibleTree()) {
      if (o.state.focused) focused += o.name;
    }
    return focused;
  }
};

// On the start screen the tree holds exactly these three objects in this order, the enter area
// holds the focus, and each object is visible and focusable.
TEST_F(ReaderAccessibleTest, StartScreenShowsItsThreeCommandsWithTheEnterAreaFocused) {
  const AccessibleTree tree = model.accessibleTree();
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0].name, u"软件介绍");
  EXPECT_EQ(tree[0].role, AccessibleRole::Link);
  EXPECT_EQ(tree[1].name, u"点击进入");
  EXPECT_EQ(tree[1].role, AccessibleRole::PushButton);
  EXPECT_TRUE(tree[1].state.focused);
  EXPECT_EQ(tree[1].rect, (forms::Rect{7920, 5640, 1215, 1455}));  // the ball's hot spot
  EXPECT_EQ(tree[2].name, u"退出");
  // Fixed bounds, so a move of the exit command in the layout fails here.
  EXPECT_EQ(tree[2].rect, (forms::Rect{12000, 5880, 630, 285}));
  for (const AccessibleObject& o : tree) {
    EXPECT_FALSE(o.state.invisible);
    EXPECT_TRUE(o.state.focusable);
  }
  EXPECT_EQ(focusedName(), u"点击进入");
}

// Start screen → 睡眠作息 → 睡前程序 → 下一页 → 关闭 → 返回 → 退出, by default
// actions alone, with what each screen shows on the way.
TEST_F(ReaderAccessibleTest, TheBookIsDrivenByDefaultActionsAlone) {
  // The second entry of the 睡眠作息 chapter gets a text whose first line has a marked phrase. The
  // page value checked below must show that line with the 【】 marks removed.
  content.texts[402] = u"    睡前程序【要固定】。\n" + fullWidthText(1);
  // The enter area's default action is the only way this test reaches the chapter screen. The
  // ASSERT stops the run here if the screen did not open.
  act(u"点击进入");
  ASSERT_TRUE(controls().chapters.screen.visible);
  // The chapter entering selects, and its heading over the entries.
  EXPECT_TRUE(object(u"成长地图", AccessibleRole::PageTab).state.selected);
  // Called only for its check: object fails the test unless exactly one static text carries the
  // chapter's name.
  object(u"成长地图", AccessibleRole::StaticText);
  EXPECT_EQ(object(u"帮助说明").role, AccessibleRole::PushButton);
  EXPECT_EQ(object(u"返回").role, AccessibleRole::PushButton);
  // Hidden objects stay in the tree, flagged invisible, rather than being dropped. That is why the
  // count below includes the strip.
  EXPECT_TRUE(object(u"还原").state.invisible);  // the strip of a minimised reader

  act(u"睡眠作息", AccessibleRole::PageTab);
  EXPECT_TRUE(object(u"睡眠作息", AccessibleRole::PageTab).state.selected);
  object(u"睡眠作息", AccessibleRole::StaticText);  // the heading
  EXPECT_FALSE(object(u"成长地图").state.selected);
  // The commands, the tabs, the heading, the entries and the strip's three.
  EXPECT_EQ(names().size(), 3u + 16u + 1u + chapterInfo(4)->captions.size() + 3u);
  const AccessibleObject entry = object(u"2. 睡前程序：安稳入睡");
  EXPECT_EQ(entry.role, AccessibleRole::ListItem);
  EXPECT_FALSE(entry.state.selected);
  // Opening a chapter puts the focus on its first entry, while the second entry is not yet marked
  // selected.
  EXPECT_TRUE(object(u"1. 睡多久，作息怎么排").state.focused);

  act(u"2. 睡前程序：安稳入睡");
  ASSERT_TRUE(controls().reader.panel.visible);
  // The same text now names the reader's title. Because object requires the name to be unique, no
  // list item of that name can remain in the tree.
  EXPECT_EQ(object(u"2. 睡前程序：安稳入睡").role, AccessibleRole::StaticText);  // the title
  const AccessibleObject page = object(u"正文");
  EXPECT_EQ(page.role, AccessibleRole::Text);
  EXPECT_TRUE(page.state.focused);
  EXPECT_TRUE(page.state.readOnly);
  // The page has no default action: a screen reader reads its value and runs nothing.
  EXPECT_FALSE(page.action);
  // The first 15 UTF-16 units are four spaces, the seven characters of the phrase without its
  // marks, 。, the line break, and the first two characters of fullWidthText(1). That makes 4 + 7 +
  // 1 + 1 + 2 = 15.
  EXPECT_EQ(page.value.substr(0, 15), u"    睡前程序要固定。\n书书");
  EXPECT_EQ(object(u"第 1 页").role, AccessibleRole::StaticText);
  EXPECT_TRUE(object(u"上一页").state.invisible);
  EXPECT_FALSE(object(u"下一页").state.invisible);
  // The reader opens with 淡蓝色 as the chosen background swatch.
  EXPECT_TRUE(object(u"淡蓝色").state.selected);

  // The next-page button's default action turns to page 2, which shows the previous-page button.
  act(u"下一页");
  EXPECT_EQ(model.currentPage(), 2);
  EXPECT_FALSE(object(u"上一页").state.invisible);
  const std::u16string secondPage = object(u"正文").value;
  EXPECT_NE(secondPage, page.value);
  EXPECT_EQ(secondPage.find(u'【'), std::u16string::npos);
  // Beyond the first line, the text is fullWidthText(1) alone, and this test reads it as made of 书
  // only.
  EXPECT_EQ(secondPage, std::u16string(secondPage.size(), u'书'));
  // The tree's order puts the next-page button last on the reader screen.
  EXPECT_EQ(names().back(), u"下一页");
  object(u"第 2 页");

  // Closing the reader returns to the chapter screen, where the entry just read is now the
  // selected one.
  act(u"关闭");
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_TRUE(object(u"2. 睡前程序：安稳入睡").state.selected);
  act(u"返回");
  EXPECT_FALSE(controls().chapters.screen.visible);
  // 退出 asks the host to close exactly once; the test counts that request on the fake host.
  act(u"退出");
  EXPECT_EQ(host.closeRequests, 1);
}

// Reading every page's value in turn must give the article's text with the 【】 marks removed, with
// nothing lost or repeated where one page ends and the next begins.
TEST_F(ReaderAccessibleTest, PagesTogetherReadTheWholeTextWithoutTheMarks) {
  content.texts[201] = u"    【先看】" + fullWidthText(2, 5) + u"\n    【完】";
  // The chapter screen opens on 成长地图, so openArticle(1) shows texts[201], which the find test also
  // ties to that chapter.
  model.enterChapterScreen();
  model.openArticle(1);
  std::u16string read;
  // The page's value is added before the next-page button is tested, so the last page is read too
  // before the loop ends.
  for (;;) {
    read += object(u"正文").value;
    if (!controls().reader.nextPageButton.visible) break;
    model.nextPage();
  }
  // The two marked lines around fullWidthText(2, 5) fill exactly three pages.
  EXPECT_EQ(model.currentPage(), 3);
  EXPECT_EQ(read, u"    先看" + fullWidthText(2, 5) + u"\n    完");
}

TEST_F(ReaderAccessibleTest, ColourSwatchesAreNamedByColourAndTheChosenOneIsSelected) {
  model.enterChapterScreen();
  model.openArticle(1);
  std::vector<std::u16string> swatches;
  for (const AccessibleObject& o : model.accessibleTree()) {
    // Keeps only the objects whose control belongs to the colourSwatches array, in tree order.
    if (controls().reader.colourSwatches.indexOf(o.control) >= 0) swatches.push_back(o.name);
  }
  EXPECT_EQ(swatches, (std::vector<std::u16string>{u"绿色", u"灰色", u"淡蓝色", u"米白色"}));
  act(u"灰色");
  EXPECT_TRUE(object(u"灰色").state.selected);
  EXPECT_FALSE(object(u"淡蓝色").state.selected);
  // The choice must reach the page control's own back colour, not only the swatch's accessible
  // state.
  EXPECT_EQ(controls().reader.page.backColour, 0x00E0E0E0u);
}

// With find open, its objects head the tree: close, the box, the count, then the result rows.
TEST_F(ReaderAccessibleTest, FindPanelShowsItsBoxAndResultsAboveTheScreen) {
  model.enterChapterScreen();
  model.openFind();
  // The typed search text, which matches one article.
  model.findTextChanged(u"第201篇");
  const AccessibleTree tree = model.accessibleTree();
  ASSERT_GE(tree.size(), 4u);
  EXPECT_EQ(tree[0].name, u"关闭");
  EXPECT_EQ(tree[1].name, u"查找");
  EXPECT_EQ(tree[1].role, AccessibleRole::Text);
  EXPECT_EQ(tree[1].value, u"第201篇");
  EXPECT_TRUE(tree[1].state.focused);
  EXPECT_EQ(tree[2].name, u"找到 1 篇");
  EXPECT_EQ(tree[3].role, AccessibleRole::ListItem);
  // A row's name joins the chapter name, the entry caption, and the text around the match, taken
  // from the row's before and after captions.
  EXPECT_EQ(tree[3].name, u"成长地图 " + std::u16string(chapterInfo(2)->captions[0]) + u"：" +
                              controls().find.rows[0].before.caption + u"第201篇" +
                              controls().find.rows[0].after.caption);
  EXPECT_TRUE(tree[3].state.selected);
  EXPECT_EQ(focusedName(), u"查找");  // the chapter screen's entry gives up the focus
  // The row's action is run directly. It closes find and opens the article with the page focused.
  tree[3].action();
  EXPECT_FALSE(model.findOpen());
  EXPECT_EQ(focusedName(), u"正文");
}

// What a listener hears as the keyboard and the screens move.
TEST_F(ReaderAccessibleTest, ChangesAreToldAsEvents) {
  // Sized so that one PageDown from the first page reaches the last page, page 2, as the final
  // step expects.
  content.texts[201] = std::u16string(21 * 34, u'一') + std::u16string(21 * 34, u'二');
  using K = AccessibleEventKind;
  using Heard = std::vector<std::pair<K, std::u16string>>;
  const std::u16string first = u"1. 三到六岁：一张成长地图";
  const std::u16string second = u"2. 大脑发育的黄金时期";
  // Each step has a label for the failure message, the action, and the events it must cause in
  // order, each given as a kind and the name of the object it points at.
  struct Step {
    const char* what;
    std::function<void()> run;
    Heard heard;
  };
  // The steps run in order on one model, each starting where the one before left the screen.
  const std::vector<Step> steps{
      {"Tab on the start screen", [&] { model.keyDown(kKeyTab); }, {{K::Focus, u"退出"}}},
      {"Shift+Tab back", [&] { model.keyDown(kKeyTab, false, true); }, {{K::Focus, u"点击进入"}}},
      {"Enter: the chapter screen",
       [&] { model.keyDown(kKeyEnter); },
       {{K::Reordered, u""}, {K::Focus, first}}},
      {"Down to the next entry",
       [&] { model.keyDown(kKeyDown); },
       {{K::Selection, second}, {K::Focus, second}}},
      {"Up again", [&] { model.keyDown(kKeyUp); }, {{K::Selection, first}, {K::Focus, first}}},
      {"Enter: the reader",
       [&] { model.keyDown(kKeyEnter); },
       {{K::Reordered, u""}, {K::Focus, u"正文"}}},
      {"a page turned to the last",
       [&] { model.keyDown(kKeyPageDown); },
       {{K::ValueChanged, u"正文"},
        {K::NameChanged, u"第 2 页"},
        {K::StateChanged, u"上一页"},
        {K::StateChanged, u"下一页"}}},
  };
  // What a step is heard to do is only the difference accessibleChanges finds between the trees
  // before and after it.
  AccessibleTree before = model.accessibleTree();
  for (const Step& step : steps) {
    step.run();
    const AccessibleTree after = model.accessibleTree();
    Heard heard;
    for (const AccessibleEvent& e : forms::accessibleChanges(before, after)) {
      // An event with a negative index points at no object, as the reordering events do, and is
      // heard with an empty name. Other events are named from the tree after the step.
      heard.emplace_back(e.kind, e.index < 0 ? u"" : after[static_cast<std::size_t>(e.index)].name);
    }
    EXPECT_EQ(heard, step.heard) << step.what;
    // The tree after one step becomes the tree before the next, so each step hears only its own
    // changes.
    before = after;
  }
}

}  // namespace
}  // namespace pelorin::testing
