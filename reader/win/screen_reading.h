// The display the reader shows on: the scale of its window (device pixels
// per design pixel: the monitor's dpi / 96, less where the monitor is too
// small for the 1024 x 768 design) and the monitor as the model sees it, in
// design pixels, with the bottom of its work area (above a bottom taskbar).
#pragma once

#include <windows.h>

#include "forms/win/display_dpi.h"
#include "reader/core/window_layout.h"

namespace pelorin {

struct ReaderDisplay {
  double scale = 1.0;
  RECT monitor{};  // screen pixels
  ScreenMetrics screen;
};

// The display of `area` at `dpi`.
ReaderDisplay readDisplay(const forms::win::MonitorArea& area, int dpi);
// The primary monitor, where the reader starts.
ReaderDisplay readPrimaryDisplay();

}  // namespace pelorin
