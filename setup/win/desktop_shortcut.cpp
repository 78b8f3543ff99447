#include "setup/win/desktop_shortcut.h"

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

namespace setup::win {

namespace {

// Keeps COM initialised on this thread for the life of one call, balanced.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  // Usable when this call initialised COM or it already was in this apartment.
  bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

}  // namespace

std::wstring desktopFolder() {
  PWSTR path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

bool createShortcut(const std::wstring& folder, const std::wstring& fileName,
                    const std::wstring& target) {
  if (folder.empty()) return false;
  ComScope com;
  if (!com.usable()) return false;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  bool saved = false;
  if (SUCCEEDED(link->SetPath(target.c_str()))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      const std::wstring path = folder + L"\\" + fileName;
      saved = SUCCEEDED(file->Save(path.c_str(), TRUE));
      file->Release();
    }
  }
  link->Release();
  return saved;
}

}  // namespace setup::win
