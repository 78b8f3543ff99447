#include "forms/win/common_controls.h"

// after windows.h
#include <commctrl.h>

#include "forms/win/system_dlls.h"

namespace forms::win {

bool initCommonControls(DWORD classes) {
  // Loaded again on each call (the system keeps one copy): the programs call
  // this once or twice, and keep no state for it.
  using InitFunction = decltype(&InitCommonControlsEx);
  const auto init = procedure<InitFunction>(loadSystemDll(L"comctl32.dll"), "InitCommonControlsEx");
  if (!init) return false;
  INITCOMMONCONTROLSEX request{sizeof request, classes};
  return init(&request) != FALSE;
}

}  // namespace forms::win
