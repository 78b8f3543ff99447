// Starting other programs from the installer: the installed reader at Finish
// and the maker's web site from the links. Failures are not reported.
#pragma once

#include <windows.h>

#include <string>

namespace setup::win {

// Starts the program by its full path, shown normally, without waiting.
// Where the installer runs elevated over a split token (UAC), the program
// gets the signed-in user's lesser rights: started with the linked lesser
// token when the system allows it, else through the desktop shell. Where
// there is no lesser token, and as the last resort, it is started directly.
// Returns whether a process was started.
bool startProgram(const std::wstring& path);

// Starts the program directly: the path is the application name, never split
// at blanks. Returns whether the process was started.
bool startProcessDirectly(const std::wstring& path, int showState);

// Opens a web address in the user's browser as the signed-in user: where the
// installer runs elevated with a split token, the desktop shell (running with
// the user's own rights) opens it, and nothing opens it with the installer's
// rights; otherwise the shell's "open" verb does, the window as owner. Only
// fixed addresses of the program are passed.
void openAddressAsUser(HWND owner, const std::wstring& address);

}  // namespace setup::win
