/*
 * Finds, reads and writes the reading record file through Win32 calls. readingRecordPath loads
 * shell32 and looks up SHGetKnownFolderPath at run time to get the roaming application-data
 * folder. readRecordFile and writeRecordFile both treat an empty path as failure, so a system
 * without that folder simply has no record. Reading gives up on anything over kLargestRecord
 * bytes. Writing goes through a sibling ".new" file that replaces the record only once it is fully
 * written and flushed.
 */
#include "reader/win/reading_record_file.h"

#include <windows.h>
// after windows.h
#include <shlobj.h>

#include "forms/win/handles.h"
#include "forms/win/system_dlls.h"
#include "reader/core/reader_traces.h"

namespace pelorin {

namespace {

// FOLDERID_RoamingAppData, defined here: the import library's symbol is
// data that a static program cannot take from shell32.
constexpr GUID kRoamingAppData = {
    0x3EB685DB, 0x65F9, 0x4CF6, {0xA0, 0x3A, 0xE3, 0xEF, 0x65, 0x72, 0x9F, 0x3D}};

// Larger files are not records.
constexpr DWORD kLargestRecord = 256;

using Module = forms::win::UniqueHandle<HMODULE, FreeLibrary>;

// Copies each char16_t code unit into a wchar_t one to one, with no conversion.
std::wstring wide(std::u16string_view text) {
  return {text.begin(), text.end()};
}

// A file handle of CreateFileW, which names no file by INVALID_HANDLE_VALUE.
forms::win::KernelHandle ownedFile(HANDLE file) {
  // Turns INVALID_HANDLE_VALUE into null, so callers test every failure with a single `!file`.
  return forms::win::KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// The folder part of a path: everything before its last backslash.
std::wstring folderOf(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  // For example, "a\\b\\c.dat" gives "a\\b", and a path with no backslash gives an empty string.
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace

std::wstring readingRecordPath() {
  const Module shell32(forms::win::loadSystemDll(L"shell32.dll"));
  const auto getKnownFolderPath =
      forms::win::procedure<decltype(&SHGetKnownFolderPath)>(shell32.get(), "SHGetKnownFolderPath");
  // A shell32 without this export gives an empty path, which both file functions then refuse.
  if (!getKnownFolderPath) return {};
  forms::win::TaskMemory<PWSTR> folder;
  // An HRESULT failure, a null pointer or an empty folder string all give an empty path.
  if (FAILED(getKnownFolderPath(kRoamingAppData, KF_FLAG_DEFAULT, nullptr, folder.put())) ||
      !folder || !*folder.get()) {
    return {};
  }
  return std::wstring(folder.get()) + L"\\" + wide(kReadingPositionFile);
}

std::optional<std::string> readRecordFile(const std::wstring& path) {
  if (path.empty()) return {};
  const forms::win::KernelHandle file =
      ownedFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  LARGE_INTEGER size{};
  // A file over kLargestRecord bytes (256) is refused before any byte is read.
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > kLargestRecord) return {};
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  // A zero-length file skips ReadFile and comes back as an empty record rather than nothing; a
  // short read counts as failure.
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    return {};
  }
  return bytes;
}

bool writeRecordFile(const std::wstring& path, const std::string& bytes) {
  if (path.empty()) return false;
  const std::wstring folder = folderOf(path);
  // Creates only the last folder level, and an existing folder is accepted; if the parent folder
  // is missing, the write fails here.
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return false;
  }
  const std::wstring temporary = path + L".new";
  bool written = false;
  {
    // The handle closes at the end of this block, before MoveFileExW, because the file is opened
    // with no sharing.
    const forms::win::KernelHandle file =
        ownedFile(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD done = 0;
    // Success needs every byte written and the buffers flushed before the rename.
    written =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
        done == bytes.size() && FlushFileBuffers(file.get());
  }
  // Replaces any old record; with MOVEFILE_WRITE_THROUGH the call returns only once the move is on
  // disk.
  if (written && MoveFileExW(temporary.c_str(), path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  // Reached on a write or move failure; removes the leftover ".new" file, so the old record stays
  // as it was.
  DeleteFileW(temporary.c_str());
  return false;
}

}  // namespace pelorin
