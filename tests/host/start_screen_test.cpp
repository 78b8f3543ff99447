// The start screen: its title, which points react to the mouse, the exit
// question, and its keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::Point;
using forms::TextOp;

class StartScreenTest : public ::testing::Test, public ReaderFixture {};

// What a click at this point of a fresh start screen does.
std::string commandAt(Point at) {
  ReaderFixture fresh;
  fresh.model.click(at);
  if (fresh.model.introMode()) return "introduction";
  if (fresh.controls().chapters.screen.visible) return "chapter screen";
  if (fresh.host.closeRequests > 0) return "close";
  return "nothing";
}

TEST_F(StartScreenTest, TitleIsDrawnTwiceIntoTheBackground) {
  const auto& ops = controls().window.drawing.ops();
  ASSERT_EQ(ops.size(), 2u);
  const auto& blue = std::get<TextOp>(ops[0]);
  const auto& red = std::get<TextOp>(ops[1]);
  EXPECT_EQ(blue.text, u"P e l o r i n");
  EXPECT_EQ(blue.at, (Point{3000, 1000}));
  EXPECT_EQ(blue.colour, 0x00FF9965u);
  EXPECT_EQ(red.at, (Point{2955, 1045}));
  EXPECT_EQ(red.colour, 0x000000FFu);
  EXPECT_EQ(red.font.face, u"华文中宋");
  EXPECT_EQ(red.font.points, 56);
  EXPECT_TRUE(red.font.bold);
}

TEST(StartScreen, OnlyTheThreeCommandsReactToTheMouse) {
  struct Case {
    const char* what;
    Point at;
    const char* result;
  };
  for (const Case& k : {
           Case{"the enter area's corner", {7925, 5645}, "chapter screen"},
           Case{"the caption 点击进入", {8400, 6450}, "chapter screen"},
           Case{"the ball's rim on the left", {7850, 6300}, "nothing"},
           Case{"the ball's rim at the top", {8400, 5560}, "nothing"},
           Case{"the ball's rim at the bottom", {8400, 7200}, "nothing"},
           Case{"a slogan character", {7250, 6850}, "nothing"},
           Case{"a slogan disc's edge", {7980, 7900}, "nothing"},
           Case{"the title", {4000, 1300}, "nothing"},
           Case{"the introduction oval outside its label", {6760, 3200}, "nothing"},
           Case{"the introduction link", {7400, 3450}, "introduction"},
           Case{"the exit oval outside its label", {11800, 5800}, "nothing"},
           Case{"the exit link", {12300, 6000}, "close"},
       }) {
    EXPECT_EQ(commandAt(k.at), k.result) << k.what;
  }
}

TEST_F(StartScreenTest, ExitQuestionDecidesWhetherTheWindowCloses) {
  host.answerYes = false;
  EXPECT_FALSE(model.queryClose());
  host.answerYes = true;
  EXPECT_TRUE(model.queryClose());
  EXPECT_EQ(host.exitQuestions, 2);
}

// The keys of the chapter screen and the reader never reach them while they
// lie hidden under the start screen: the arrows and page keys do nothing
// there, before and after a visit.
TEST_F(StartScreenTest, HiddenScreensTakeNoKeysWhileTheStartScreenShows) {
  const int fetches = content.fetches;
  for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyPageUp, kKeyPageDown, kKeyF3}) {
    model.keyDown(key);
  }
  EXPECT_EQ(model.selectedChapter(), 0);
  EXPECT_EQ(model.selectedEntry(), 0);

  model.enterChapterScreen();
  model.selectChapter(5);
  model.returnToStartScreen();
  for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) model.keyDown(key);
  EXPECT_EQ(model.selectedChapter(), 5);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_EQ(content.fetches, fetches);
}

// What a run of keys on a fresh start screen does. Shift is written "S-".
TEST(StartScreen, KeysMoveTheFocusAndRunTheFocusedCommand) {
  struct Case {
    std::vector<const char*> keys;
    const char* result;
  };
  const std::map<std::string, std::pair<int, bool>> codes{
      {"Tab", {kKeyTab, false}},     {"S-Tab", {kKeyTab, true}},      {"Enter", {kKeyEnter, false}},
      {"Space", {kKeySpace, false}}, {"Escape", {kKeyEscape, false}}, {"Down", {kKeyDown, false}},
  };
  for (const Case& k : {
           Case{{"Enter"}, "chapter screen"},
           Case{{"Space"}, "chapter screen"},
           Case{{"Tab", "Enter"}, "close"},
           Case{{"Tab", "Space"}, "close"},
           Case{{"S-Tab", "Enter"}, "introduction"},
           Case{{"Tab", "Tab", "Enter"}, "introduction"},
           Case{{"Tab", "Tab", "Tab", "Enter"}, "chapter screen"},
           Case{{"Tab", "S-Tab", "Enter"}, "chapter screen"},
           Case{{"Escape"}, "close"},
           Case{{"S-Tab", "Escape"}, "close"},
           Case{{"Down", "Tab"}, "nothing"},
       }) {
    ReaderFixture fresh;
    std::string run;
    for (const char* key : k.keys) {
      const auto [code, shift] = codes.at(key);
      fresh.model.keyDown(code, false, shift);
      run += std::string(key) + " ";
    }
    std::string result = "nothing";
    if (fresh.model.introMode()) {
      result = "introduction";
    } else if (fresh.controls().chapters.screen.visible) {
      result = "chapter screen";
    } else if (fresh.host.closeRequests > 0) {
      result = "close";
    }
    EXPECT_EQ(result, k.result) << run;
  }
}

// The mark rings the focused command's caption, 2 pixels out, once one of
// the start screen's keys was used; the chapter screen has none, and coming back puts the focus on
// 点击进入 again.
TEST_F(StartScreenTest, FocusMarkShowsOnceAKeyWasUsed) {
  EXPECT_EQ(model.focusMarkRect(), forms::Rect{});
  for (int key : {kKeyDown, kKeyRight, kKeyPageDown, kKeyF3}) model.keyDown(key);
  EXPECT_EQ(model.focusMarkRect(), forms::Rect{}) << "keys of other screens show no mark";
  model.keyDown(kKeyTab);
  EXPECT_EQ(model.focusMarkRect(), (forms::Rect{11970, 5850, 690, 345}));  // 退出
  model.keyDown(kKeyTab);
  EXPECT_EQ(model.focusMarkRect(), (forms::Rect{6810, 3300, 1320, 360}));  // 软件介绍
  model.keyDown(kKeyTab);
  EXPECT_EQ(model.focusMarkRect(), (forms::Rect{7990, 6330, 1080, 300}));  // 点击进入
  model.keyDown(kKeyTab);
  model.keyDown(kKeyTab, false, true);
  model.keyDown(kKeyEnter);
  ASSERT_TRUE(controls().chapters.screen.visible);
  EXPECT_EQ(model.focusMarkRect(), forms::Rect{});
  clickOn(controls().chapters.backHotSpot);  // 返回
  ASSERT_FALSE(controls().chapters.screen.visible);
  EXPECT_EQ(&model.startKeys().focus(), &controls().start.enterArea);
  EXPECT_EQ(model.focusMarkRect(), (forms::Rect{7990, 6330, 1080, 300}));
}

TEST_F(StartScreenTest, ReaderButtonsStandAboveABottomTaskbarOnAnyDisplay) {
  ReaderFixture big(ScreenMetrics{3840, 2160, 15, 15, 2120});
  EXPECT_EQ(big.controls().reader.nextPageButton.rect.top, 30820);
  EXPECT_EQ(big.controls().reader.pageNumber.rect.top, 30870);
  EXPECT_EQ(big.controls().reader.page.rect.height, 32400);
  EXPECT_EQ(big.controls().reader.panel.rect.width, 15360);
  EXPECT_EQ(big.controls().reader.page.rect.left, 2152);
  big.content.texts[201] = fullWidthText(1);
  big.model.enterChapterScreen();
  big.model.openArticle(1);
  // Extra spacing (32400 - 570 - 11010) / 21 = 991.4 rounds to 991.
  EXPECT_EQ(std::get<TextOp>(big.controls().reader.page.drawing.ops().back()).at.y,
            (440 + 991) * 21 + 320);
}

}  // namespace
}  // namespace pelorin::testing
