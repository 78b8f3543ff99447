// What the installer was asked to do on its command line. Without arguments
// it shows the wizard; administrators and uninstall entries pass switches:
//
//   PelorinSetup.exe /S                       installs into the default folder, no window
//   PelorinSetup.exe /S /D=C:\path with blanks  ... into that folder
//   PelorinSetup.exe /D=C:\folder             the wizard, with that folder offered
//   Uninstall.exe /uninstall [/S]             removes the installed program
//
// "/D=" takes the rest of the line as it stands, blanks included, so it must
// come last; it is also taken whole when a launcher has quoted it.
#pragma once

#include <string>
#include <string_view>

namespace setup {

enum class RunMode { Wizard, SilentInstall, Uninstall, SilentUninstall };

enum class ArgumentFault {
  None,
  UnknownSwitch,      // an argument the installer does not know
  FolderNotLast,      // a quoted "/D=..." followed by more arguments
  EmptyFolder,        // "/D=" with nothing after it
  FolderForUninstall  // "/D=" together with /uninstall: the uninstaller knows its folder
};

struct Arguments {
  RunMode mode = RunMode::Wizard;
  // The folder given with /D=, as written; empty when none was given.
  std::u16string folder;
  ArgumentFault fault = ArgumentFault::None;
  // The argument that caused the fault, for the message.
  std::u16string culprit;

  bool silent() const { return mode == RunMode::SilentInstall || mode == RunMode::SilentUninstall; }
};

// Reads the whole command line as Windows hands it to the program, the
// program's own path first (quoted or not).
Arguments parseCommandLine(std::u16string_view commandLine);

// The message for a command line with a fault; empty for none.
std::u16string argumentFaultMessage(const Arguments& arguments);

}  // namespace setup
