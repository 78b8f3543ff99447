#include "setup/win/desktop_shortcut.h"

#include <windows.h>
// after windows.h
#include <objbase.h>
#include <shlobj.h>

#include "forms/win/handles.h"

namespace setup::win {

using forms::win::ComPtr;
using forms::win::TaskMemory;

std::wstring desktopFolder() {
  TaskMemory<PWSTR> path;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, path.put()))) return {};
  return path ? std::wstring(path.get()) : std::wstring();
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
  const std::wstring path = folder + L"\\" + fileName;
  return SUCCEEDED(file->Save(path.c_str(), TRUE));
}

}  // namespace setup::win
