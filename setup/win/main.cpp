// PelorinSetup: the installer of the Pelorin e-book.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <objbase.h>

#include "forms/win/common_controls.h"
#include "forms/win/system_dlls.h"
#include "setup/win/wizard_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // First of all: the installer runs with administrator rights from wherever
  // it was downloaded to, so no DLL may come from that folder.
  forms::win::restrictDllSearchToSystemFolder();
  // The folder browse dialog and the shell link need COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  forms::win::initCommonControls(ICC_STANDARD_CLASSES);
  int exitCode = setup::kExitInstallFailed;
  {
    setup::win::WizardWindow window(instance);
    if (window.open(showCommand)) exitCode = window.run();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
