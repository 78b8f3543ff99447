#include "setup/win/platform_shell.h"

#include "forms/win/window.h"
#include "setup/win/desktop_shortcut.h"
#include "setup/win/file_system.h"
#include "setup/win/folder_picker.h"
#include "setup/win/payload.h"
#include "setup/win/program_start.h"

namespace setup::win {

MessageAnswer PlatformShell::message(std::u16string_view text, std::u16string_view title,
                                     MessageButtons buttons) {
  const UINT type = (buttons == MessageButtons::Ok ? MB_OK : MB_YESNO) | MB_DEFBUTTON1;
  const int answer =
      MessageBoxW(owner_, toWideString(text).c_str(), toWideString(title).c_str(), type);
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // A box that could not be shown counts as No: nothing is ended by mistake.
  return answer == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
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

FileOutcome PlatformShell::writePayload(std::u16string_view path) {
  return writeResourceToFile(GetModuleHandleW(nullptr), kPayloadResourceId, toWideString(path));
}

std::uint64_t PlatformShell::payloadSize() {
  return resourceSize(GetModuleHandleW(nullptr), kPayloadResourceId);
}

bool PlatformShell::createDesktopShortcut(std::u16string_view name, std::u16string_view target) {
  return createShortcut(desktopFolder(), toWideString(name), toWideString(target));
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
  if (owner_ && IsWindow(owner_)) DestroyWindow(owner_);
  PostQuitMessage(exitCode);
}

}  // namespace setup::win
