// The display as the reader lays itself out on it: size, twips per pixel and
// the bottom of the work area (above a bottom taskbar).
#pragma once

#include "forms/win/units.h"
#include "reader/core/window_layout.h"

namespace pelorin {

ScreenMetrics readScreen(const forms::win::TwipsPerPixel& scale);

}  // namespace pelorin
