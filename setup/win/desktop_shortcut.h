// The shortcuts to the installed program: on the user's desktop and in the
// Start menu's Programs folder of all users.
#pragma once

#include <string>

namespace setup::win {

// The user's desktop folder, or empty when the shell cannot tell.
std::wstring desktopFolder();

// The Programs folder of the Start menu of all users, or the user's own when
// the shell cannot tell; empty when it cannot tell either.
std::wstring startMenuFolder();

// The target a shell link names, as stored; empty when there is no link or
// it cannot be read. COM must be initialised on the calling thread.
std::wstring shortcutTarget(const std::wstring& path);

// Saves a shell link named fileName (e.g. "Pelorin.lnk") in the folder whose
// target is the program file, and nothing else set: no arguments, working
// folder, icon, description or hot key. False when it could not be made.
// COM must be initialised on the calling thread.
bool createShortcut(const std::wstring& folder, const std::wstring& fileName,
                    const std::wstring& target);

}  // namespace setup::win
