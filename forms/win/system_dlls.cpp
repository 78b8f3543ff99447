#include "forms/win/system_dlls.h"

namespace forms::win {

namespace {

// The DLLs loaded in advance where the search cannot be restricted: those
// system components load by name while the programs run (themes, window
// composition, version information, cryptography, shell helpers).
// In ASCII, to keep the program small.
constexpr const char* kLoadedLaterByName[] = {
    "uxtheme.dll", "dwmapi.dll",  "version.dll", "cryptbase.dll",
    "propsys.dll", "profapi.dll", "userenv.dll",
};

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Whether LoadLibraryExW takes the LOAD_LIBRARY_SEARCH_* flags: the systems
// that have SetDefaultDllDirectories do (Windows 8 on, Windows 7 with its
// loader update).
SetDefaultDllDirectoriesFunction setDefaultDllDirectories() {
  return procedure<SetDefaultDllDirectoriesFunction>(GetModuleHandleW(L"kernel32.dll"),
                                                     "SetDefaultDllDirectories");
}

// Whether the process's activation context (the program's manifest) sends
// loads of that name to a side-by-side assembly in the system's store: the
// loader then takes that file and searches no folder.
bool redirectedSideBySide(const wchar_t* fileName) {
  ACTCTX_SECTION_KEYED_DATA data{};
  data.cbSize = sizeof data;
  return FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, fileName,
                                  &data) != FALSE;
}

}  // namespace

bool restrictDllSearchToSystemFolder() {
  // The current folder leaves the search in any case: loads that pass their
  // own search flags (a COM server loaded by its full path searches beside
  // itself first, then the system folders) would still look there.
  SetDllDirectoryW(L"");
  if (const SetDefaultDllDirectoriesFunction setDirectories = setDefaultDllDirectories();
      setDirectories && setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return true;
  }
  for (const char* name : kLoadedLaterByName) {
    wchar_t wide[16] = {};
    for (int i = 0; name[i] && i < 15; ++i) wide[i] = static_cast<wchar_t>(name[i]);
    static_cast<void>(loadSystemDll(wide));
  }
  return false;
}

HMODULE loadSystemDll(const wchar_t* fileName) {
  if (redirectedSideBySide(fileName)) return LoadLibraryW(fileName);
  if (setDefaultDllDirectories()) {
    return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  wchar_t path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  if (length == 0 || length + 1 + lstrlenW(fileName) >= MAX_PATH) return nullptr;
  if (path[length - 1] != L'\\') lstrcatW(path, L"\\");
  lstrcatW(path, fileName);
  // Its own imports are searched for beside it, in the system folder, first.
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace forms::win
