// Where the process takes its DLLs from. A program run from a downloads
// folder must not load a DLL that lies next to it: every DLL it loads comes
// from the system folder.
#pragma once

#include <windows.h>

namespace forms::win {

// Restricts the DLL search of the whole process to the system folder, for
// every later load by name, the program's own and those system components
// make on its behalf. Call it first in wWinMain, before anything loads a DLL.
// The current folder leaves the search in any case. Where the system cannot
// restrict the search (Windows 7 without its loader update), loads the DLLs
// that system components ask for later by name from the system folder at
// once, so that a later load by name finds them loaded. True when the search
// is restricted.
bool restrictDllSearchToSystemFolder();

// Loads a DLL by its file name ("gdiplus.dll") from the system folder only,
// or the one the program's manifest redirects that name to (the common
// controls 6); nullptr when there is none.
HMODULE loadSystemDll(const wchar_t* fileName);

// A function of a loaded DLL as the pointer type it has (decltype of its
// declaration); nullptr when the DLL lacks it.
template <typename Function>
Function procedure(HMODULE module, const char* name) {
  if (!module) return nullptr;
  // Through the generic function pointer type: the cast to the real type is
  // then one the compiler accepts without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace forms::win
