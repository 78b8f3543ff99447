// A fixture: the loader itself may load DLLs.
#include <windows.h>

HMODULE loadSystemDll(const wchar_t* fileName) {
  return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}
