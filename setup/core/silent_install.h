// The installation without a window (/S): the folder given with /D=, or the
// default one, checked by the same rules as the folder page, then installed.
#pragma once

#include <string_view>

#include "setup/core/setup_shell.h"

namespace setup {

// Installs into the folder (the default folder when empty) and returns the
// exit code: kExitNormal, kExitFolderRefused for a folder the folder page
// would refuse, or the code the installation ended with. An existing folder
// is used, as when the user answers Yes on the folder page. The shell shows
// nothing: it is the silent one.
int installSilently(std::u16string_view folder, SetupShell& shell);

}  // namespace setup
