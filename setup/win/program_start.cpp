#include "setup/win/program_start.h"

// shellapi.h before shldisp.h (the alphabetical order keeps it so): its
// ShellExecute macro then names the shell dispatch object's method and the
// call below alike, ShellExecuteW.
#include <exdisp.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "forms/win/handles.h"

namespace setup::win {

namespace {

using forms::win::ComPtr;
using forms::win::KernelHandle;

// A BSTR for one call.
using Bstr = forms::win::UniqueHandle<BSTR, SysFreeString>;

bool runsElevated() {
  KernelHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  return GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size) &&
         elevation.TokenIsElevated != 0;
}

// Asks the desktop's own window (Explorer, running as the signed-in user) to
// start the program, so that it does not inherit the installer's rights. COM
// is the caller's: the installer initialises it once on its thread.
bool startThroughDesktopShell(const std::wstring& path) {
  ComPtr<IShellWindows> windows;
  ComPtr<IDispatch> desktopDispatch;
  ComPtr<IServiceProvider> services;
  ComPtr<IShellBrowser> browser;
  ComPtr<IShellView> view;
  ComPtr<IDispatch> viewDispatch;
  ComPtr<IShellFolderViewDual> folderView;
  ComPtr<IDispatch> applicationDispatch;
  ComPtr<IShellDispatch2> shell;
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
    const Bstr file(SysAllocString(path.c_str()));
    VARIANT arguments, folder, verb, show;
    VariantInit(&arguments);
    VariantInit(&folder);
    VariantInit(&verb);
    VariantInit(&show);
    show.vt = VT_I4;
    show.lVal = SW_SHOWNORMAL;
    return SUCCEEDED(shell->ShellExecute(file.get(), arguments, folder, verb, show));
  }
  return false;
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
