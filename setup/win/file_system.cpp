#include "setup/win/file_system.h"

#include <windows.h>

namespace setup::win {

namespace {

constexpr DWORD kUnlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool isDriveRoot(const std::wstring& path) {
  return (path.size() == 2 || (path.size() == 3 && (path[2] == L'\\' || path[2] == L'/'))) &&
         path[1] == L':';
}

}  // namespace

bool folderOrFileExists(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // Roots of drives carry the hidden and system marks on some systems, yet a
  // user who types "D:\" means an existing folder.
  if (isDriveRoot(path)) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return (attributes & kUnlisted) == 0;
}

bool fileExists(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & (kUnlisted | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

bool createFolder(const std::wstring& path) {
  return CreateDirectoryW(path.c_str(), nullptr);
}

bool deleteFile(const std::wstring& path) {
  return DeleteFileW(path.c_str());
}

}  // namespace setup::win
