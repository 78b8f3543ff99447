// A fixture: loads that bypass the loader, and code that only looks like one.
#include <windows.h>

// LoadLibraryW(L"in a comment") loads nothing.
HMODULE byName() {
  HMODULE shcore = GetModuleHandleW(L"shcore.dll");
  if (!shcore) shcore = LoadLibraryW(L"shcore.dll");
  return shcore;
}

/* LoadLibraryExW(L"a.dll", nullptr, 0) in a block comment,
   GetModuleHandleW(L"b.dll") too */
HMODULE self() {
  return GetModuleHandleW(nullptr);
}
HMODULE after() {
  return L"// a string"[0] ? LoadLibraryExA("c.dll", nullptr, 0) : nullptr;
}
