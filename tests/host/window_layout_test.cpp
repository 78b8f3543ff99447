#include "reader/core/window_layout.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

struct LayoutCase {
  const char* what;
  ScreenMetrics screen;
  forms::Size full;
  std::int32_t taskbar;
  std::int32_t buttonTop;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.what;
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
    ::testing::Values(
        LayoutCase{"1024x768, 30-pixel bottom taskbar",
                   {1024, 768, 15, 15, 738},
                   {15360, 11520},
                   450,
                   10090},
        LayoutCase{"taskbar at the top, left or right",
                   {1024, 768, 15, 15, 768},
                   {15360, 11520},
                   0,
                   10540},
        LayoutCase{"1920x1080 with Wine's 20-pixel taskbar",
                   {1920, 1080, 15, 15, 1060},
                   {28800, 16200},
                   300,
                   14920},
        // Beyond 32767 twips: a 16-bit value would wrap round to a negative top.
        LayoutCase{
            "3840x2160, 40-pixel taskbar", {3840, 2160, 15, 15, 2120}, {57600, 32400}, 600, 30820}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(WindowLayout, StartWindowIs1024By768PixelsAtAnyDpi) {
  const WindowLayout layout = computeWindowLayout({2560, 1440, 12, 12, 1440});
  EXPECT_EQ(layout.startWindow, (forms::Size{12288, 9216}));
  EXPECT_EQ(layout.fullScreen, (forms::Size{30720, 17280}));
}

}  // namespace
}  // namespace pelorin
