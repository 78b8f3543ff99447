// PelorinSetup: the installer of the Pelorin e-book.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <objbase.h>

#include "setup/win/wizard_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // The folder browse dialog and the shell link need COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  int exitCode = setup::kExitInstallFailed;
  {
    setup::win::WizardWindow window(instance);
    if (window.open(showCommand)) exitCode = window.run();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
