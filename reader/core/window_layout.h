// Window geometry of the reader, computed once at start-up from the display.
// All values are twips in 32-bit integers: a 16-bit value would overflow on
// any display wider or taller than 2184 pixels (at 15 twips per pixel).
#pragma once

#include <cstdint>

#include "forms/core/geometry.h"

namespace pelorin {

// The screen as the reader's model sees it. The reader's window shows the
// design's pixels of 15 twips at one scale (device pixels per design pixel),
// so the screen comes to the model in design pixels.
struct ScreenMetrics {
  std::int32_t widthPx = 1024;
  std::int32_t heightPx = 768;
  double twipsPerPixelX = 15;
  double twipsPerPixelY = 15;
  std::int32_t workAreaBottomPx = 768;  // bottom edge of the desktop work area
};

struct WindowLayout {
  forms::Size fullScreen;   // the screen in twips
  forms::Size startWindow;  // 1024 x 768 pixels in twips: the start window's outer size
  std::int32_t taskbarHeight = 0;
  std::int32_t buttonTop = 0;  // top of the reader's buttons on the page panel
  double pageLeft = 0;         // left of the page panel, centred in the reader panel
};

constexpr std::int32_t kPageWidth = 11055;  // width of the page panel

// What the reader needs of a screen, in design pixels: its start window.
constexpr forms::Size kReaderDesignPixels{1024, 768};

// A screen of `width` x `height` device pixels, whose work area ends at
// `workAreaBottom` (device pixels from the screen's top), in design pixels
// of 15 twips at `scale` device pixels each.
ScreenMetrics designScreen(std::int32_t width, std::int32_t height, std::int32_t workAreaBottom,
                           double scale);

// Height of the strip between the work area's bottom and the screen's bottom:
// a bottom taskbar's height, 0 for a taskbar at another edge or none.
std::int32_t taskbarHeight(const ScreenMetrics& screen);

WindowLayout computeWindowLayout(const ScreenMetrics& screen);

}  // namespace pelorin
