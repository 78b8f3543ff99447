// The start screen: its title, which points react to the mouse, the exit
// question, and keys that find nothing to act on.
#include <gtest/gtest.h>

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

// Routed to the hidden chapter screen, an Enter on the start screen would open
// an article in a hidden reader. Keys do nothing while the start screen shows,
// before and after a visit.
TEST_F(StartScreenTest, KeysDoNothingWhileTheStartScreenShows) {
  const int fetches = content.fetches;
  for (int key : {kKeyEnter, kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyPageUp, kKeyPageDown}) {
    model.keyDown(key);
  }
  EXPECT_EQ(model.selectedChapter(), 0);
  EXPECT_EQ(model.selectedEntry(), 0);

  model.enterChapterScreen();
  model.selectChapter(5);
  model.returnToStartScreen();
  for (int key : {kKeyEnter, kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) model.keyDown(key);
  EXPECT_EQ(model.selectedChapter(), 5);
  EXPECT_EQ(model.selectedEntry(), 1);
  EXPECT_FALSE(controls().reader.panel.visible);
  EXPECT_EQ(content.fetches, fetches);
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
