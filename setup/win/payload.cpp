#include "setup/win/payload.h"

namespace setup::win {

bool writeResourceToFile(HMODULE module, WORD resourceId, const std::wstring& path) {
  // Resource type names match without regard to case: "custom" finds CUSTOM.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"custom");
  if (!found) return false;
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return false;

  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // An old file that is still there (one the existence check does not see,
  // such as a hidden one) is written over: it ends where the payload ends.
  const bool wrote =
      WriteFile(file, bytes, size, &written, nullptr) && written == size && SetEndOfFile(file);
  const bool closed = CloseHandle(file);
  return wrote && closed;
}

}  // namespace setup::win
