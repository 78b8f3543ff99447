// The file system as the installation sees it: lookups that match only
// ordinary entries (not hidden or system ones), folder creation and deletion.
#pragma once

#include <string>

namespace setup::win {

// An ordinary folder or file at the path (a drive's root counts as a folder).
bool folderOrFileExists(const std::wstring& path);
// An ordinary file at the path; folders do not count.
bool fileExists(const std::wstring& path);
// Creates the last level of the path; its parent must exist.
bool createFolder(const std::wstring& path);
bool deleteFile(const std::wstring& path);

}  // namespace setup::win
