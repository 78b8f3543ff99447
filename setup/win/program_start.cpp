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

// How the installer's rights stand. Default: no split token (UAC is off, or
// the built-in administrator, or a user without administrator rights);
// Full: elevated, with the signed-in user's lesser token linked to it.
TOKEN_ELEVATION_TYPE elevationType() {
  KernelHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) {
    return TokenElevationTypeDefault;
  }
  TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
  DWORD size = 0;
  if (!GetTokenInformation(token.get(), TokenElevationType, &type, sizeof type, &size)) {
    return TokenElevationTypeDefault;
  }
  return type;
}

// The lesser token linked to the installer's elevated one, made a primary
// token a process can be started with; empty when the system does not give
// it out for that (under UAC an elevated program may only identify with it,
// and the copy fails).
KernelHandle lesserPrimaryToken() {
  KernelHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return {};
  TOKEN_LINKED_TOKEN linked{};
  DWORD size = 0;
  if (!GetTokenInformation(token.get(), TokenLinkedToken, &linked, sizeof linked, &size)) {
    return {};
  }
  const KernelHandle lesser(linked.LinkedToken);
  KernelHandle primary;
  if (!DuplicateTokenEx(lesser.get(), TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation,
                        TokenPrimary, primary.put())) {
    return {};
  }
  return primary;
}

// Starts the program as a child of the installer, with that token (nullptr:
// the installer's own). The path is the application name, never split at
// blanks; the quoted command line keeps the program's first argument whole.
bool startProcess(HANDLE token, const std::wstring& path, int showState) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showState);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + path + L"\"";
  const BOOL started =
      token ? CreateProcessAsUserW(token, path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                   0, nullptr, nullptr, &startup, &process)
            : CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process);
  // The installer waits for neither: both handles go at once.
  const KernelHandle thread(process.hThread);
  const KernelHandle child(process.hProcess);
  return started != FALSE;
}

// Asks the desktop's own window (Explorer, running as the signed-in user) to
// open a program or a web address, so that what starts does not inherit the
// installer's rights. COM is the caller's: the installer initialises it once
// on its thread.
bool startThroughDesktopShell(const std::wstring& target) {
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
    const Bstr file(SysAllocString(target.c_str()));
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
  return startProcess(nullptr, path, showState);
}

bool startProgram(const std::wstring& path) {
  if (elevationType() == TokenElevationTypeFull) {
    // The reader gets the signed-in user's own rights, not the installer's:
    // started with the lesser token where the system hands it out, else by
    // the desktop shell, which runs with it. The first way keeps the shell
    // out: under Wine the desktop shell's process owns the desktop, and
    // serving the call leaves it with a thread that Wine takes for the
    // reader's, so Wine closes the desktop, and the reader's window with it,
    // a few seconds after the installer has gone.
    const KernelHandle lesser = lesserPrimaryToken();
    if (lesser && startProcess(lesser.get(), path, SW_SHOWNORMAL)) return true;
    if (startThroughDesktopShell(path)) return true;
  }
  // No lesser token to give: the reader runs with the rights the user has.
  return startProcessDirectly(path, SW_SHOWNORMAL);
}

void openAddressAsUser(HWND owner, const std::wstring& address) {
  if (elevationType() == TokenElevationTypeFull) {
    // A browser started by the installer would run as administrator: only
    // the desktop shell, which runs as the user, may open the address.
    startThroughDesktopShell(address);
    return;
  }
  ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace setup::win
