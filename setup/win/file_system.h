// The file system as the installation sees it: lookups that match only
// ordinary entries (not hidden or system ones), folder creation and deletion,
// and what a failed change means for the user.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "setup/core/setup_shell.h"

namespace setup::win {

// An ordinary folder or file at the path (a drive's root counts as a folder).
bool folderOrFileExists(const std::wstring& path);
// An ordinary file at the path; folders do not count.
bool fileExists(const std::wstring& path);
// The root of a drive ("C:\") or of a share ("\\server\share\") is there and
// can be read: a drive letter with no drive, or a drive with no medium, is not.
bool driveExists(const std::wstring& root);
// Creates the last level of the path; its parent must exist. A folder that is
// there already, hidden from the lookups, counts as made.
FileOutcome createFolder(const std::wstring& path);
FileOutcome deleteFile(const std::wstring& path);

// Copies a file over whatever is at the destination.
FileOutcome copyFile(const std::wstring& from, const std::wstring& to);
// The size of a file; 0 when it is not there.
std::uint64_t fileSize(const std::wstring& path);
// The names of the entries of a folder, hidden ones included; empty when
// the folder is empty or not there.
std::vector<std::wstring> folderContents(const std::wstring& path);
// Removes an empty folder; NotEmpty when something is still in it.
FileOutcome removeFolder(const std::wstring& path);
// Has the system delete the file or empty folder when the computer next
// starts (needs administrator rights, which the installer asks for).
bool removeAtRestart(const std::wstring& path);

// What the error a file operation on the path ended with means: a full disk,
// a file held by a running program, a read-only file, a folder or file of that
// name in the way, or anything else.
FileOutcome outcomeOf(DWORD error, const std::wstring& path);

}  // namespace setup::win
