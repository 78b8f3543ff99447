// The dpi of the display a window shows on, and the display's size, for a
// program that declares per-monitor dpi awareness. The per-monitor calls are
// looked up at run time: Windows 7 lacks them, and there the system's dpi,
// the same on every monitor, is the answer.
#pragma once

#include <windows.h>

namespace forms::win {

// The dpi all monitors share for a system-aware program: the screen's
// logical pixels per inch; 96 when the screen cannot be asked.
int systemDpi();

// The effective dpi of `monitor`; the system's dpi without per-monitor dpi.
int monitorDpi(HMONITOR monitor);

// The monitor a point of the virtual screen is on (the nearest one), with its
// whole area and its work area in screen pixels.
struct MonitorArea {
  HMONITOR monitor = nullptr;
  RECT whole{};
  RECT work{};
};
MonitorArea monitorAt(POINT point);
// The monitor most of `rect` lies on.
MonitorArea monitorOf(const RECT& rect);

}  // namespace forms::win
