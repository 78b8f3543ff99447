// Puts the reader on the machine: the install folder, the program file written
// from the payload, the progress bar and the desktop shortcut, in that order.
#pragma once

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

// Runs the installation into the folder. Returns true when the program file is
// written and the shortcut step is over (made or not). On a failure it tells
// the user what stands in the way, ends the installer through the shell and
// returns false; a half-written program file is deleted, and nothing done
// before the failure is undone.
bool install(std::u16string_view installFolder, ProgressDisplay progress, SetupShell& shell);

}  // namespace setup
