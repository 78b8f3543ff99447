#include "reader/core/window_layout.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

struct LayoutCase {
  const char* name;
  ScreenMetrics screen;
  forms::Size full;
  std::int32_t taskbar;
  std::int32_t buttonTop;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WindowLayoutTest, FollowsTheScreen) {
  const LayoutCase& c = GetParam();
  const WindowLayout layout = computeWindowLayout(c.screen);
  EXPECT_EQ(layout.fullScreen, c.full);
  EXPECT_EQ(layout.startWindow, (forms::Size{15360, 11520}));
  EXPECT_EQ(layout.taskbarHeight, c.taskbar);
  EXPECT_EQ(layout.buttonTop, c.buttonTop);
  EXPECT_DOUBLE_EQ(layout.pageLeft, 2152.5);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowLayoutTest,
    ::testing::Values(LayoutCase{.name = "Screen1024x768WithA30PixelTaskbarAtTheBottom",
                                 .screen = {1024, 768, 15, 15, 738},
                                 .full = {15360, 11520},
                                 .taskbar = 450,
                                 .buttonTop = 10090},
                      LayoutCase{.name = "TaskbarAtTheTopLeftOrRight",
                                 .screen = {1024, 768, 15, 15, 768},
                                 .full = {15360, 11520},
                                 .taskbar = 0,
                                 .buttonTop = 10540},
                      LayoutCase{.name = "Screen1920x1080WithWinesTaskbar",
                                 .screen = {1920, 1080, 15, 15, 1060},
                                 .full = {28800, 16200},
                                 .taskbar = 300,
                                 .buttonTop = 14920},
                      // Beyond 32767 twips: a 16-bit value would wrap round to a negative top.
                      LayoutCase{.name = "Screen3840x2160BeyondSixteenBits",
                                 .screen = {3840, 2160, 15, 15, 2120},
                                 .full = {57600, 32400},
                                 .taskbar = 600,
                                 .buttonTop = 30820}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowLayout, StartWindowIs1024By768PixelsAtAnyDpi) {
  const WindowLayout layout = computeWindowLayout({2560, 1440, 12, 12, 1440});
  EXPECT_EQ(layout.startWindow, (forms::Size{12288, 9216}));
  EXPECT_EQ(layout.fullScreen, (forms::Size{30720, 17280}));
}

}  // namespace
}  // namespace pelorin
