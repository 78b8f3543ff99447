/*
 * PlatformShell carries out the setup core's requests on Windows: each text arrives as UTF-16 and
 * is copied to a wide string for the win helpers, and their answers are copied back. Message boxes
 * and the folder picker are owned by owner_, and silent_ turns every box into an immediate answer.
 * The payload, its size and its digest check all read resources of the running program's own
 * image. endProgram closes the owner window before posting the quit message.
 */
#include "setup/win/platform_shell.h"

#include <shlobj.h>

#include "forms/win/handles.h"
#include "forms/win/window.h"
#include "reader/core/reader_traces.h"
#include "setup/win/desktop_shortcut.h"
#include "setup/win/file_system.h"
#include "setup/win/folder_picker.h"
#include "setup/win/payload.h"
#include "setup/win/program_start.h"
#include "setup/win/uninstall_entry.h"

namespace setup::win {

MessageAnswer PlatformShell::message(std::u16string_view text, std::u16string_view title,
                                     MessageButtons buttons) {
  // Indexed by the numeric value of buttons, so the order here must follow the order of
  // MessageButtons' enumerators.
  const UINT kinds[] = {MB_OK, MB_YESNO, MB_RETRYCANCEL};
  const UINT type = kinds[static_cast<int>(buttons)] | MB_DEFBUTTON1;
  const int answer =
      silent_ ? 0
              : MessageBoxW(owner_, toWideString(text).c_str(), toWideString(title).c_str(), type);
  // A box that could not be shown, or none shown, counts as No or Cancel:
  // nothing is ended or removed by mistake.
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
      return answer == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::RetryCancel:
      return answer == IDRETRY ? MessageAnswer::Retry : MessageAnswer::Cancel;
  }
  // Reached only when buttons holds a value outside the three cases above.
  return MessageAnswer::No;
}

std::u16string PlatformShell::pickFolder(std::u16string_view title) {
  FolderPicker picker;  // a fresh object for each use, released on return
  return utf16(picker.chooseFolder(owner_, toWideString(title)));
}

bool PlatformShell::folderOrFileExists(std::u16string_view path) {
  return win::folderOrFileExists(toWideString(path));
}

bool PlatformShell::fileExists(std::u16string_view path) {
  return win::fileExists(toWideString(path));
}

bool PlatformShell::driveExists(std::u16string_view root) {
  return win::driveExists(toWideString(root));
}

FileOutcome PlatformShell::createFolder(std::u16string_view path) {
  return win::createFolder(toWideString(path));
}

FileOutcome PlatformShell::deleteFile(std::u16string_view path) {
  return win::deleteFile(toWideString(path));
}

// GetModuleHandleW(nullptr) is the running installer's own module, so the payload comes from its
// resource 101.
FileOutcome PlatformShell::writePayload(std::u16string_view path) {
  return writeResourceToFile(GetModuleHandleW(nullptr), kPayloadResourceId, toWideString(path));
}

// Zero when the resource is missing, the same as for an empty payload.
std::uint64_t PlatformShell::payloadSize() {
  return resourceSize(GetModuleHandleW(nullptr), kPayloadResourceId);
}

// Checks the payload resource against the digest stored in resource 102; false when either is
// missing or empty.
bool PlatformShell::payloadIntact() {
  return payloadMatchesDigest(GetModuleHandleW(nullptr), kPayloadResourceId,
                              kPayloadDigestResourceId);
}

std::wstring PlatformShell::shortcutFolder(ShortcutPlace place) {
  return place == ShortcutPlace::Desktop ? desktopFolder() : startMenuFolder();
}

bool PlatformShell::createDesktopShortcut(std::u16string_view name, std::u16string_view target) {
  return createShortcut(desktopFolder(), toWideString(name), toWideString(target));
}

bool PlatformShell::createStartMenuShortcut(std::u16string_view name, std::u16string_view target) {
  return createShortcut(startMenuFolder(), toWideString(name), toWideString(target));
}

std::u16string PlatformShell::shortcutTarget(ShortcutPlace place, std::u16string_view name) {
  const std::wstring folder = shortcutFolder(place);
  // An empty folder would leave "\name", a path from the current drive's root, so no lookup is
  // made.
  if (folder.empty()) return {};
  return utf16(win::shortcutTarget(folder + L"\\" + toWideString(name)));
}

FileOutcome PlatformShell::deleteShortcut(ShortcutPlace place, std::u16string_view name) {
  const std::wstring folder = shortcutFolder(place);
  // The same guard: with no folder, nothing is deleted at the drive's root.
  if (folder.empty()) return FileOutcome::Failed;
  return win::deleteFile(folder + L"\\" + toWideString(name));
}

FileOutcome PlatformShell::copyInstaller(std::u16string_view path) {
  const std::u16string own = ownProgramFile();
  if (own.empty()) return FileOutcome::Failed;
  const std::wstring from = toWideString(own);
  const std::wstring to = toWideString(path);
  // The uninstaller itself, run without arguments, installs into its own
  // folder: it is already there.
  if (CompareStringOrdinal(from.c_str(), -1, to.c_str(), -1, TRUE) == CSTR_EQUAL) {
    return FileOutcome::Done;
  }
  return copyFile(from, to);
}

std::u16string PlatformShell::ownProgramFile() {
  // Long enough for any path Windows gives a program; a path cut short is none.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  // GetModuleFileNameW returns 0 on failure and the full buffer size when it had to cut the path,
  // so a length of 32768 means truncated.
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  return utf16(path);
}

std::uint64_t PlatformShell::fileSize(std::u16string_view path) {
  return win::fileSize(toWideString(path));
}

std::u16string PlatformShell::productVersion() {
  return win::productVersion(GetModuleHandleW(nullptr));
}

bool PlatformShell::writeUninstallEntry(const UninstallEntry& entry) {
  return win::writeUninstallEntry(entry);
}

bool PlatformShell::removeUninstallEntry() {
  return win::removeUninstallEntry();
}

std::u16string PlatformShell::uninstallEntryFolder() {
  return win::uninstallEntryFolder();
}

bool PlatformShell::readerRunning() {
  const std::wstring name = toWideString(pelorin::kReaderRunningLock);
  const forms::win::KernelHandle lock(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
  // A lock the uninstaller may not open is there all the same.
  return lock || GetLastError() == ERROR_ACCESS_DENIED;
}

std::u16string PlatformShell::roamingAppDataFolder() {
  forms::win::TaskMemory<PWSTR> path;
  // Empty when the known folder cannot be resolved or comes back null.
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, path.put())) || !path) {
    return {};
  }
  return utf16(path.get());
}

std::vector<std::u16string> PlatformShell::folderContents(std::u16string_view path) {
  std::vector<std::u16string> names;
  // Names are copied one by one, in the order win::folderContents gives them.
  for (const std::wstring& name : win::folderContents(toWideString(path))) {
    names.push_back(utf16(name));
  }
  return names;
}

FileOutcome PlatformShell::removeFolder(std::u16string_view path) {
  return win::removeFolder(toWideString(path));
}

bool PlatformShell::removeAtRestart(std::u16string_view path) {
  return win::removeAtRestart(toWideString(path));
}

void PlatformShell::processPendingMessages() {
  // A quit among the messages is left for the program's own loop.
  forms::win::processPendingMessages();
}

void PlatformShell::startProgram(std::u16string_view path) {
  win::startProgram(toWideString(path));
}

void PlatformShell::openAddress(std::u16string_view address) {
  win::openAddressAsUser(owner_, toWideString(address));
}

void PlatformShell::endProgram(int exitCode) {
  // An owner already destroyed, or none, is skipped, and the quit is posted either way.
  if (owner_ && IsWindow(owner_)) DestroyWindow(owner_);
  PostQuitMessage(exitCode);
}

}  // namespace setup::win
