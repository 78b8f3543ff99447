/*
 * Checks computeWindowLayout, which turns screen metrics (pixel size, twips per pixel and work
 * area bottom) into twip sizes for the full screen, the start window, the taskbar and the reader
 * buttons, and designScreen, which rescales a physical display into design pixels of 15 twips
 * before that layout. The parameterized suite covers a taskbar at the bottom, a taskbar elsewhere
 * and a screen beyond 16 bits of twips.
 */
#include "reader/core/window_layout.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

// One display for the parameterized suite, with its expected full screen size, taskbar height and
// button top, all in twips.
struct LayoutCase {
  const char* name;
  ScreenMetrics screen;
  forms::Size full;
  std::int32_t taskbar;
  std::int32_t buttonTop;
};

// Lets gtest print a case by its name in failure messages rather than as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WindowLayoutTest, FollowsTheScreen) {
  const LayoutCase& c = GetParam();
  const WindowLayout layout = computeWindowLayout(c.screen);
  EXPECT_EQ(layout.fullScreen, c.full);
  // The start window stays 1024 by 768 pixels of 15 twips whatever the screen size.
  EXPECT_EQ(layout.startWindow, (forms::Size{15360, 11520}));
  EXPECT_EQ(layout.taskbarHeight, c.taskbar);
  // Button top is the full height less the taskbar less 980: at 1024x768 with a work area ending
  // at 738, the taskbar is 30 × 15 = 450 and 11520 − 450 − 980 = 10090.
  EXPECT_EQ(layout.buttonTop, c.buttonTop);
  EXPECT_DOUBLE_EQ(layout.pageLeft, 2152.5);
}

// Each instance is named by its case's name field, which therefore has to be a valid test name
// without spaces.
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

// At 12 twips per pixel the start window is 1024 × 12 by 768 × 12 and the full screen 2560 × 12 by
// 1440 × 12; a work area reaching the bottom means no taskbar.
TEST(WindowLayout, StartWindowIs1024By768PixelsAtAnyDpi) {
  const WindowLayout layout = computeWindowLayout({2560, 1440, 12, 12, 1440});
  EXPECT_EQ(layout.startWindow, (forms::Size{12288, 9216}));
  EXPECT_EQ(layout.fullScreen, (forms::Size{30720, 17280}));
}

// The model sees every display in design pixels of 15 twips: a scaled display
// lays out as the display of that many design pixels at 96 dpi would, with
// the design's start window and the taskbar as high as it shows.
struct DesignScreenCase {
  const char* display;
  std::int32_t width, height, workAreaBottom;
  double scale;
  ScreenMetrics seen;
  std::int32_t buttonTop;
};

constexpr DesignScreenCase kDesignScreens[] = {
    {"1920x1080, 20-pixel taskbar, 144 dpi: scaled by 1080/768 to fit",
     1920,
     1080,
     1060,
     1080.0 / 768,
     {1365, 768, 15, 15, 754},
     11520 - 210 - 980},
    {"1920x1080 at 120 dpi", 1920, 1080, 1080, 1.25, {1536, 864, 15, 15, 864}, 12960 - 980},
    {"3840x2160, 40-pixel taskbar, 192 dpi",
     3840,
     2160,
     2120,
     2.0,
     {1920, 1080, 15, 15, 1060},
     16200 - 300 - 980},
    {"800x600 at 96 dpi, shown at 600/768",
     800,
     600,
     600,
     600.0 / 768,
     {1024, 768, 15, 15, 768},
     11520 - 980},
    {"96 dpi: the pixels as they are",
     1366,
     768,
     738,
     1.0,
     {1366, 768, 15, 15, 738},
     11520 - 450 - 980},
};

TEST(DesignScreen, IsTheDisplayInDesignPixels) {
  for (const DesignScreenCase& c : kDesignScreens) {
    const ScreenMetrics seen = designScreen(c.width, c.height, c.workAreaBottom, c.scale);
    EXPECT_EQ(seen.widthPx, c.seen.widthPx) << c.display;
    EXPECT_EQ(seen.heightPx, c.seen.heightPx) << c.display;
    EXPECT_EQ(seen.workAreaBottomPx, c.seen.workAreaBottomPx) << c.display;
    EXPECT_EQ(seen.twipsPerPixelX, 15) << c.display;
    EXPECT_EQ(seen.twipsPerPixelY, 15) << c.display;
    const WindowLayout layout = computeWindowLayout(seen);
    // Whatever the scale, the start window comes out as the design's 15360 by 11520.
    EXPECT_EQ(layout.startWindow, (forms::Size{15360, 11520})) << c.display;
    EXPECT_EQ(layout.buttonTop, c.buttonTop) << c.display;
  }
}

}  // namespace
}  // namespace pelorin
