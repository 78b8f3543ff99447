/*
 * Wraps Win32 file calls for the installer. The lookups treat hidden or system entries as absent.
 * Each call that changes something returns Done on success, or passes the thread's last error to
 * outcomeOf. outcomeOf turns that error into a FileOutcome, and looks at the path again to tell
 * the causes of an access-denied error apart.
 */
#include "setup/win/file_system.h"

#include "forms/win/handles.h"

namespace setup::win {

namespace {

// An entry with either mark counts as absent for the lookups below.
constexpr DWORD kUnlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Accepts "D:", "D:\" and "D:/": a length of 2, or 3 ending in a separator, with a colon as the
// second character.
bool isDriveRoot(const std::wstring& path) {
  return (path.size() == 2 || (path.size() == 3 && (path[2] == L'\\' || path[2] == L'/'))) &&
         path[1] == L':';
}

// Whether some program holds the file open so that it cannot be changed:
// Windows refuses a running program's file with "access denied", the same
// answer as for missing rights, so the file is asked to be opened for writing
// with every kind of sharing, which only another holder can refuse.
bool heldByAnotherProgram(const std::wstring& path) {
  const forms::win::KernelHandle file(forms::win::noneIfInvalid(CreateFileW(
      path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
  // Only a sharing violation counts. Any other failure, such as missing rights or a missing file,
  // gives false. The handle closes a file that did open.
  return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

bool folderOrFileExists(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // Roots of drives carry the hidden and system marks on some systems, yet a
  // user who types "D:\" means an existing folder.
  if (isDriveRoot(path)) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // Anywhere but a drive root, a hidden or system entry counts as absent.
  return (attributes & kUnlisted) == 0;
}

bool fileExists(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // Either mark, or the directory bit, rules the path out.
  return (attributes & (kUnlisted | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

bool driveExists(const std::wstring& root) {
  if (root.empty()) return false;
  // No "insert a disk" box for an empty drive: the answer is just no.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  const DWORD attributes = GetFileAttributesW(root.c_str());
  // The previous error mode comes back right after the one lookup, so the rest of the process
  // keeps its own setting.
  SetErrorMode(previous);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileOutcome createFolder(const std::wstring& path) {
  if (CreateDirectoryW(path.c_str(), nullptr)) return FileOutcome::Done;
  const DWORD error = GetLastError();
  // ERROR_ALREADY_EXISTS also comes for a file of that name. Only a folder there counts as made; a
  // file falls through to outcomeOf as NameInTheWay.
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return FileOutcome::Done;
    }
  }
  return outcomeOf(error, path);
}

FileOutcome deleteFile(const std::wstring& path) {
  if (DeleteFileW(path.c_str())) return FileOutcome::Done;
  return outcomeOf(GetLastError(), path);
}

FileOutcome copyFile(const std::wstring& from, const std::wstring& to) {
  // FALSE lets the copy overwrite. The error is judged against the destination, the path that gets
  // changed.
  if (CopyFileW(from.c_str(), to.c_str(), FALSE)) return FileOutcome::Done;
  return outcomeOf(GetLastError(), to);
}

std::uint64_t fileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 0;
  // Joins the two 32-bit halves: a high part of 1 and a low part of 0 give 4294967296 bytes.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::wstring> folderContents(const std::wstring& path) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  // "C:\App" and "C:\App\" both become the pattern "C:\App\*".
  const bool separated = !path.empty() && (path.back() == L'\\' || path.back() == L'/');
  const forms::win::FileSearch search(forms::win::noneIfInvalid(
      FindFirstFileW((path + (separated ? L"*" : L"\\*")).c_str(), &found)));
  if (!search) return names;
  do {
    const std::wstring name = found.cFileName;
    // The folder's own "." and ".." entries are skipped.
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search.get(), &found));
  return names;
}

FileOutcome removeFolder(const std::wstring& path) {
  if (RemoveDirectoryW(path.c_str())) return FileOutcome::Done;
  const DWORD error = GetLastError();
  // Checked here because outcomeOf has no case for this error.
  if (error == ERROR_DIR_NOT_EMPTY) return FileOutcome::NotEmpty;
  return outcomeOf(error, path);
}

bool removeAtRestart(const std::wstring& path) {
  // A null destination with the delay flag schedules a deletion, not a move.
  return MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

FileOutcome outcomeOf(DWORD error, const std::wstring& path) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileOutcome::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return FileOutcome::InUse;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return FileOutcome::NameInTheWay;
    case ERROR_ACCESS_DENIED: {
      // Access denied has several causes, so the path's attributes pick one. A missing path gives
      // Failed, a folder gives NameInTheWay and a read-only file gives ReadOnly. Otherwise a
      // sharing probe decides between InUse and Failed.
      const DWORD attributes = GetFileAttributesW(path.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) return FileOutcome::Failed;
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileOutcome::NameInTheWay;
      if (attributes & FILE_ATTRIBUTE_READONLY) return FileOutcome::ReadOnly;
      return heldByAnotherProgram(path) ? FileOutcome::InUse : FileOutcome::Failed;
    }
    default:
      return FileOutcome::Failed;
  }
}

}  // namespace setup::win
