/*
 * Finds the shell folders that hold shortcuts and reads or writes shell links there through the
 * ShellLink COM object, which loads and saves a link through its IPersistFile interface. Every
 * failed step ends as an empty string or false rather than an error.
 */
#include "setup/win/desktop_shortcut.h"

#include <windows.h>
// after windows.h
#include <objbase.h>
#include <shlobj.h>

#include "forms/win/handles.h"

namespace setup::win {

using forms::win::ComPtr;
using forms::win::TaskMemory;

namespace {

std::wstring knownFolder(REFKNOWNFOLDERID id) {
  TaskMemory<PWSTR> path;
  // A failed lookup gives empty, the same answer as no folder at all.
  if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, path.put()))) return {};
  return path ? std::wstring(path.get()) : std::wstring();
}

}  // namespace

std::wstring desktopFolder() {
  return knownFolder(FOLDERID_Desktop);
}

std::wstring startMenuFolder() {
  const std::wstring common = knownFolder(FOLDERID_CommonPrograms);
  // Falls back to the user's own Programs folder only when the all-users one comes back empty.
  return common.empty() ? knownFolder(FOLDERID_Programs) : common;
}

std::wstring shortcutTarget(const std::wstring& path) {
  // With no file at the path, the answer is empty and no link object is created.
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistFile> file;
  wchar_t target[MAX_PATH] = {};
  // Each call runs only when the one before it succeeded. SLGP_RAWPATH returns the target as
  // stored, with environment variables not expanded.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.putVoid())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, file.putVoid())) ||
      FAILED(file->Load(path.c_str(), STGM_READ)) ||
      FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) {
    return {};
  }
  return target;
}

// COM is the caller's: the installer initialises it once on its thread.
bool createShortcut(const std::wstring& folder, const std::wstring& fileName,
                    const std::wstring& target) {
  if (folder.empty()) return false;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.putVoid()))) {
    return false;
  }
  if (FAILED(link->SetPath(target.c_str()))) return false;
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.putVoid()))) return false;
  // Joined with a backslash, for example a desktop folder plus "Pelorin.lnk".
  const std::wstring path = folder + L"\\" + fileName;
  return SUCCEEDED(file->Save(path.c_str(), TRUE));
}

}  // namespace setup::win
