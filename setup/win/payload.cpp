#include "setup/win/payload.h"

#include <string_view>

#include "setup/core/sha256.h"
#include "setup/win/file_system.h"

namespace setup::win {

namespace {

// Resource type names match without regard to case: "custom" finds CUSTOM.
HRSRC findPayload(HMODULE module, WORD resourceId) {
  return FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"custom");
}

// The bytes of a resource of type "custom"; empty when it is missing. A
// loaded resource is part of the module's image and needs no freeing.
std::string_view resourceBytes(HMODULE module, WORD resourceId) {
  HRSRC found = findPayload(module, resourceId);
  if (!found) return {};
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), size};
}

}  // namespace

bool payloadMatchesDigest(HMODULE module, WORD payloadId, WORD digestId) {
  const std::string_view payload = resourceBytes(module, payloadId);
  const std::string_view digest = resourceBytes(module, digestId);
  if (payload.empty() || digest.empty()) return false;
  return matchesDigest(payload.data(), payload.size(), digest);
}

FileOutcome writeResourceToFile(HMODULE module, WORD resourceId, const std::wstring& path) {
  HRSRC found = findPayload(module, resourceId);
  if (!found) return FileOutcome::Failed;
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return FileOutcome::Failed;

  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return outcomeOf(GetLastError(), path);
  DWORD written = 0;
  // An old file that is still there (one the existence check does not see,
  // such as a hidden one) is written over: it ends where the payload ends.
  DWORD error = ERROR_SUCCESS;
  if (!WriteFile(file, bytes, size, &written, nullptr)) {
    error = GetLastError();
  } else if (written != size) {
    error = ERROR_DISK_FULL;  // a short write: the drive took no more
  } else if (!SetEndOfFile(file)) {
    error = GetLastError();
  }
  if (!CloseHandle(file) && error == ERROR_SUCCESS) error = GetLastError();
  return error == ERROR_SUCCESS ? FileOutcome::Done : outcomeOf(error, path);
}

DWORD resourceSize(HMODULE module, WORD resourceId) {
  HRSRC found = findPayload(module, resourceId);
  return found ? SizeofResource(module, found) : 0;
}

}  // namespace setup::win
