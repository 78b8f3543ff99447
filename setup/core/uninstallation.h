// Takes the reader off the machine again, run by the uninstaller that the
// installation wrote beside the program file: the program file, the
// shortcuts that still point at it, the uninstall entry, the user's reading
// position, the uninstaller itself and the install folder once nothing else
// is in it. Nothing else is ever deleted: a file the user put in the folder
// stays, and so does the folder that holds it.
#pragma once

#include <string_view>

#include "setup/core/setup_shell.h"

namespace setup {

inline constexpr std::u16string_view kUninstallTitle = u"卸载《Pelorin》";
inline constexpr std::u16string_view kUninstallQuestion = u"确定要从你的电脑上删除《Pelorin》吗？";
inline constexpr std::u16string_view kCloseReaderMessage =
    u"《Pelorin》正在运行。请先关闭它，然后点“重试”。";

// Runs the uninstallation and returns the exit code. The uninstaller's own
// program file (shell.ownProgramFile()) names the install folder. Asked
// first unless silent; a No removes nothing and ends normally. While the
// reader runs nothing is removed: the user is asked to close it (silently:
// kExitReaderRunning). A program file that cannot be deleted stops
// everything (kExitUninstallIncomplete), so that the entry stays for another
// try; any other part that cannot be removed is reported and the rest goes
// on. The last message says what was removed, or what could not be and why.
int uninstall(SetupShell& shell, bool silent);

}  // namespace setup
