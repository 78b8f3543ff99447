#include "reader/win/screen_reading.h"

#include <windows.h>

namespace pelorin {

ScreenMetrics readScreen(const forms::win::TwipsPerPixel& scale) {
  ScreenMetrics screen;
  screen.widthPx = GetSystemMetrics(SM_CXSCREEN);
  screen.heightPx = GetSystemMetrics(SM_CYSCREEN);
  screen.twipsPerPixelX = scale.x;
  screen.twipsPerPixelY = scale.y;
  RECT work{};
  // Without a work area the whole screen is usable: no taskbar to avoid.
  screen.workAreaBottomPx =
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) ? work.bottom : screen.heightPx;
  return screen;
}

}  // namespace pelorin
