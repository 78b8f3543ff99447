// PelorinSetup: the installer of the Pelorin e-book, and its uninstaller.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <objbase.h>

#include "forms/win/common_controls.h"
#include "forms/win/system_dlls.h"
#include "setup/core/command_line.h"
#include "setup/core/installation.h"
#include "setup/core/silent_install.h"
#include "setup/core/uninstallation.h"
#include "setup/win/platform_shell.h"
#include "setup/win/wizard_window.h"

namespace {

// The run the command line asks for; the wizard when it asks for nothing.
int run(HINSTANCE instance, int showCommand, const setup::Arguments& arguments) {
  setup::win::PlatformShell platform;
  platform.setSilent(arguments.silent());
  if (arguments.fault != setup::ArgumentFault::None) {
    platform.message(setup::argumentFaultMessage(arguments), setup::kNoticeTitle,
                     setup::MessageButtons::Ok);
    return setup::kExitBadArguments;
  }
  switch (arguments.mode) {
    case setup::RunMode::SilentInstall:
      return setup::installSilently(arguments.folder, platform);
    case setup::RunMode::Uninstall:
    case setup::RunMode::SilentUninstall:
      return setup::uninstall(platform, arguments.silent());
    case setup::RunMode::Wizard:
      break;
  }
  setup::win::WizardWindow window(instance);
  if (!arguments.folder.empty()) window.offerFolder(arguments.folder);
  return window.open(showCommand) ? window.run() : setup::kExitInstallFailed;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // First of all: the installer runs with administrator rights from wherever
  // it was downloaded to, so no DLL may come from that folder.
  forms::win::restrictDllSearchToSystemFolder();
  // The folder browse dialog and the shell links need COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  forms::win::initCommonControls(ICC_STANDARD_CLASSES);
  // The whole line as Windows passed it: "/D=" takes the rest of it, blanks
  // and all, which the split arguments would have cut apart.
  const std::wstring_view line = GetCommandLineW();
  const int exitCode =
      run(instance, showCommand, setup::parseCommandLine(std::u16string(line.begin(), line.end())));
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
