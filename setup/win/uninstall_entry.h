// The program's entry in Windows' list of installed programs ("Apps &
// features", "Programs and Features"), and the version it shows.
#pragma once

#include <windows.h>

#include <string>

#include "setup/core/setup_shell.h"

namespace setup::win {

// HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelorin, in the
// registry view of the program's own width: a 32-bit installer's entry lies
// where Windows lists 32-bit programs.
extern const wchar_t kUninstallKey[];

// Writes every value of the entry, NoModify and NoRepair = 1 among them;
// false when the key or a value could not be written.
bool writeUninstallEntry(const UninstallEntry& entry);
// Deletes the entry; true also when it is not there.
bool removeUninstallEntry();
// The entry's InstallLocation; empty when there is no entry.
std::u16string uninstallEntryFolder();

// The product version of the module's version resource, "1.0.0.0"; empty
// when it has none.
std::u16string productVersion(HMODULE module);

}  // namespace setup::win
