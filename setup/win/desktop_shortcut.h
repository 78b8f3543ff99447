// The shortcut to the installed program on the user's desktop.
#pragma once

#include <string>

namespace setup::win {

// The user's desktop folder, or empty when the shell cannot tell.
std::wstring desktopFolder();

// Saves a shell link named fileName (e.g. "Pelorin.lnk") in the folder whose
// target is the program file, and nothing else set: no arguments, working
// folder, icon, description or hot key. False when it could not be made.
// COM must be initialised on the calling thread.
bool createShortcut(const std::wstring& folder, const std::wstring& fileName,
                    const std::wstring& target);

}  // namespace setup::win
