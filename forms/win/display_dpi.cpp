#include "forms/win/display_dpi.h"

#include "forms/win/handles.h"
#include "forms/win/system_dlls.h"

namespace forms::win {

namespace {

// shcore's GetDpiForMonitor, with MDT_EFFECTIVE_DPI (0).
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

GetDpiForMonitorFunction dpiForMonitorFunction() {
  // Asked for only at start-up and when the dpi changes, so it is looked up
  // each time; once loaded, shcore stays loaded for the life of the program.
  // From the system folder only: Windows 7 has no shcore.dll, and a search by
  // name there would take one lying beside the program.
  return procedure<GetDpiForMonitorFunction>(loadSystemDll(L"shcore.dll"), "GetDpiForMonitor");
}

MonitorArea areaOf(HMONITOR monitor) {
  MonitorArea area;
  area.monitor = monitor;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor && GetMonitorInfoW(monitor, &info)) {
    area.whole = info.rcMonitor;
    area.work = info.rcWork;
    return area;
  }
  // No monitor information: the primary screen and its work area.
  area.whole = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area.work, 0)) area.work = area.whole;
  return area;
}

}  // namespace

int systemDpi() {
  const ScreenDc screen = screenDc();
  if (!screen) return USER_DEFAULT_SCREEN_DPI;
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int monitorDpi(HMONITOR monitor) {
  if (const auto function = dpiForMonitorFunction(); function && monitor) {
    UINT x = 0;
    UINT y = 0;
    if (SUCCEEDED(function(monitor, kEffectiveDpi, &x, &y)) && y > 0) return static_cast<int>(y);
  }
  return systemDpi();
}

MonitorArea monitorAt(POINT point) {
  return areaOf(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

MonitorArea monitorOf(const RECT& rect) {
  return areaOf(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

}  // namespace forms::win
