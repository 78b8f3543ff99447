// A fixture: a load in a header of the other program.
#pragma once
#include <windows.h>

inline HMODULE shell() {
  return CoLoadLibrary(const_cast<LPOLESTR>(L"x.dll"), TRUE);
}
