/*
 * Keeps the program's entry in the HKLM uninstall list: writeUninstallEntry creates the key and
 * sets its text and number values, removeUninstallEntry deletes it, and uninstallEntryFolder reads
 * its InstallLocation back. productVersion reads the four product version numbers from the
 * module's version resource by scanning for the fixed part's signature rather than walking the
 * block's headers.
 */
#include "setup/win/uninstall_entry.h"

#include <algorithm>
#include <cstring>

#include "forms/win/handles.h"
#include "setup/core/texts.h"

namespace setup::win {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pelorin";

namespace {

using RegistryKey = forms::win::UniqueHandle<HKEY, RegCloseKey>;

bool setText(HKEY key, const wchar_t* name, const std::u16string& value) {
  const std::wstring text(value.begin(), value.end());
  // The size in bytes counts the closing NUL: "C:\A" is 4 characters, 5 with it, so 10 bytes.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes) ==
         ERROR_SUCCESS;
}

bool setNumber(HKEY key, const wchar_t* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value) == ERROR_SUCCESS;
}

}  // namespace

bool writeUninstallEntry(const UninstallEntry& entry) {
  RegistryKey key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  // The chain stops at the first value that fails, and the values already set stay in the key.
  return setText(key.get(), L"DisplayName", entry.displayName) &&
         setText(key.get(), L"DisplayVersion", entry.displayVersion) &&
         setText(key.get(), L"Publisher", entry.publisher) &&
         setText(key.get(), L"DisplayIcon", entry.displayIcon) &&
         setText(key.get(), L"InstallLocation", entry.installLocation) &&
         setText(key.get(), L"UninstallString", entry.uninstallString) &&
         setText(key.get(), L"QuietUninstallString", entry.quietUninstallString) &&
         setText(key.get(), L"URLInfoAbout", entry.urlInfoAbout) &&
         setNumber(key.get(), L"EstimatedSize", entry.estimatedSizeKb) &&
         setNumber(key.get(), L"NoModify", 1) && setNumber(key.get(), L"NoRepair", 1);
}

bool removeUninstallEntry() {
  const LSTATUS status = RegDeleteKeyW(HKEY_LOCAL_MACHINE, kUninstallKey);
  // A key that is not there counts as removed, so removing twice succeeds.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::u16string uninstallEntryFolder() {
  DWORD bytes = 0;
  // The first call, with no buffer, asks only for the size in bytes, closing NUL included.
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation", RRF_RT_REG_SZ, nullptr,
                   nullptr, &bytes) != ERROR_SUCCESS ||
      bytes < sizeof(wchar_t)) {
    return {};
  }
  std::u16string folder(bytes / sizeof(wchar_t), u'\0');
  // The value can change between the two calls; if it grew, this read fails and the folder is
  // empty.
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation", RRF_RT_REG_SZ, nullptr,
                   folder.data(), &bytes) != ERROR_SUCCESS) {
    return {};
  }
  // bytes now holds what was read, so the string is cut to that and its trailing NULs dropped: 10
  // bytes for "C:\P" give 5 characters, then 4.
  folder.resize(std::min<std::size_t>(folder.size(), bytes / sizeof(wchar_t)));
  while (!folder.empty() && folder.back() == u'\0') folder.pop_back();
  return folder;
}

std::u16string productVersion(HMODULE module) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));  // RT_VERSION
  if (!found) return {};
  const DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
  if (!bytes) return {};
  // The fixed part starts with its signature, on a 32-bit boundary after the
  // block's header and its name "VS_VERSION_INFO".
  constexpr DWORD kSignature = 0xFEEF04BD;
  // Steps of 4 bytes from the start, stopping while a whole VS_FIXEDFILEINFO still fits; memcpy
  // copies each candidate so no unaligned read is made.
  for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, bytes + at, sizeof info);
    if (info.dwSignature != kSignature) continue;
    return joinTexts({decimalText(HIWORD(info.dwProductVersionMS)), u".",
                      decimalText(LOWORD(info.dwProductVersionMS)), u".",
                      decimalText(HIWORD(info.dwProductVersionLS)), u".",
                      decimalText(LOWORD(info.dwProductVersionLS))});
  }
  return {};
}

}  // namespace setup::win
