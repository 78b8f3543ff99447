/*
 * Scales device pixels down to 15-twip design pixels, then derives the reader's window geometry in
 * twips from them: full screen, start window, bottom strip, button top and page left.
 */
#include "reader/core/window_layout.h"

#include "forms/core/display_scale.h"

namespace pelorin {

using forms::roundTwips;

ScreenMetrics designScreen(std::int32_t width, std::int32_t height, std::int32_t workAreaBottom,
                           double scale) {
  ScreenMetrics screen;
  screen.widthPx = forms::toDesignPixels(width, scale);
  screen.heightPx = forms::toDesignPixels(height, scale);
  screen.twipsPerPixelX = forms::kDesignTwipsPerPixel;
  screen.twipsPerPixelY = forms::kDesignTwipsPerPixel;
  screen.workAreaBottomPx = forms::toDesignPixels(workAreaBottom, scale);
  return screen;
}

std::int32_t taskbarHeight(const ScreenMetrics& screen) {
  const double screenHeightTwips = screen.heightPx * screen.twipsPerPixelY;
  // The screen's height in pixels less the work area's bottom, back in twips: 768 and 728 at 15
  // twips per pixel give 600.
  return roundTwips((screenHeightTwips / screen.twipsPerPixelY - screen.workAreaBottomPx) *
                    screen.twipsPerPixelY);
}

WindowLayout computeWindowLayout(const ScreenMetrics& screen) {
  WindowLayout layout;
  layout.fullScreen = {roundTwips(screen.widthPx * screen.twipsPerPixelX),
                       roundTwips(screen.heightPx * screen.twipsPerPixelY)};
  layout.startWindow = {roundTwips(1024 * screen.twipsPerPixelX),
                        roundTwips(768 * screen.twipsPerPixelY)};
  layout.taskbarHeight = taskbarHeight(screen);
  layout.buttonTop = layout.fullScreen.height - layout.taskbarHeight - 980;
  // Kept as a double: (15360 - 11055) / 2 is 2152.5 at 15 twips per pixel.
  layout.pageLeft = (layout.startWindow.width - kPageWidth) / 2.0;
  return layout;
}

}  // namespace pelorin
