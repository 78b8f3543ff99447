// Puts the reader on the machine: the payload checked, the install folder, the
// program file written from the payload, the progress bar, the uninstaller,
// the desktop and Start menu shortcuts and the uninstall entry, in that order.
#pragma once

#include <cstdint>
#include <string_view>

#include "forms/core/control.h"
#include "setup/core/setup_shell.h"

namespace setup {

// The bar inside its track on the installing page.
struct ProgressDisplay {
  const forms::Control& track;  // Picture5
  forms::Control& bar;          // Shape1
};

// The message of a program file that cannot be written because a running
// program holds it.
inline constexpr std::u16string_view kWriteFailedMessage = u"安装错误，请关闭正在运行的程序。";
inline constexpr std::u16string_view kNoticeTitle = u"提示";
// The message of a payload that fails its check: a broken download.
inline constexpr std::u16string_view kDamagedMessage = u"安装程序已损坏，请重新下载。";

// Runs the installation into the folder. Returns kExitNormal when the program
// file, the uninstaller and the uninstall entry are written and the shortcut
// steps are over (made or not). On a failure it tells the user what stands in
// the way, ends the installer through the shell and returns the exit code it
// ended with; nothing half-written stays: the files and shortcuts this run
// made are deleted again. A payload that fails its check writes nothing.
int install(std::u16string_view installFolder, ProgressDisplay progress, SetupShell& shell);

// The entry of the list of installed programs for an installation into the
// folder of that size, with the uninstaller's commands quoted.
UninstallEntry uninstallEntryFor(std::u16string_view installFolder, std::u16string_view version,
                                 std::uint64_t installedBytes);

}  // namespace setup
