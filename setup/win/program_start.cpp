#include "setup/win/program_start.h"

// shellapi.h first: its ShellExecute macro then names the shell dispatch
// object's method and the calls below alike.
#include <exdisp.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace setup::win {

namespace {

// Releases a COM interface when it goes out of scope.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (p_) p_->Release();
  }
  T** put() { return &p_; }
  void** putVoid() { return reinterpret_cast<void**>(&p_); }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// A BSTR for one call.
class Bstr {
 public:
  explicit Bstr(const std::wstring& text) : s_(SysAllocString(text.c_str())) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(s_); }
  BSTR get() const { return s_; }

 private:
  BSTR s_;
};

bool runsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool known =
      GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
  CloseHandle(token);
  return known && elevation.TokenIsElevated != 0;
}

// Asks the desktop's own window (Explorer, running as the signed-in user) to
// start the program, so that it does not inherit the installer's rights.
bool startThroughDesktopShell(const std::wstring& path) {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool started = false;
  {
    Ref<IShellWindows> windows;
    Ref<IDispatch> desktopDispatch;
    Ref<IServiceProvider> services;
    Ref<IShellBrowser> browser;
    Ref<IShellView> view;
    Ref<IDispatch> viewDispatch;
    Ref<IShellFolderViewDual> folderView;
    Ref<IDispatch> applicationDispatch;
    Ref<IShellDispatch2> shell;
    VARIANT location;
    VariantInit(&location);
    VARIANT root;
    VariantInit(&root);
    LONG desktopWindow = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                   IID_IShellWindows, windows.putVoid())) &&
        windows->FindWindowSW(&location, &root, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                              desktopDispatch.put()) == S_OK &&
        desktopDispatch &&
        SUCCEEDED(desktopDispatch->QueryInterface(IID_IServiceProvider, services.putVoid())) &&
        SUCCEEDED(
            services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.putVoid())) &&
        SUCCEEDED(browser->QueryActiveShellView(view.put())) &&
        SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, viewDispatch.putVoid())) &&
        SUCCEEDED(viewDispatch->QueryInterface(IID_IShellFolderViewDual, folderView.putVoid())) &&
        SUCCEEDED(folderView->get_Application(applicationDispatch.put())) && applicationDispatch &&
        SUCCEEDED(applicationDispatch->QueryInterface(IID_IShellDispatch2, shell.putVoid()))) {
      Bstr file(path);
      VARIANT arguments, folder, verb, show;
      VariantInit(&arguments);
      VariantInit(&folder);
      VariantInit(&verb);
      VariantInit(&show);
      show.vt = VT_I4;
      show.lVal = SW_SHOWNORMAL;
      started = SUCCEEDED(shell->ShellExecute(file.get(), arguments, folder, verb, show));
    }
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return started;
}

}  // namespace

bool startProcessDirectly(const std::wstring& path, int showState) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showState);
  PROCESS_INFORMATION process{};
  // The quoted command line keeps the program's first argument whole too.
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool startProgram(const std::wstring& path) {
  if (runsElevated() && startThroughDesktopShell(path)) return true;
  return startProcessDirectly(path, SW_SHOWNORMAL);
}

void openAddressThroughCommandWindow(const std::wstring& address) {
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
  std::wstring commandLine = L"cmd.exe /c start " + address;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(cmd.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

void openAddress(HWND owner, const std::wstring& address) {
  ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace setup::win
