#include "setup/win/platform_shell.h"

#include "setup/win/desktop_shortcut.h"
#include "setup/win/file_system.h"
#include "setup/win/folder_picker.h"
#include "setup/win/payload.h"
#include "setup/win/program_start.h"

namespace setup::win {

MessageAnswer PlatformShell::message(std::u16string_view text, std::u16string_view title,
                                     MessageButtons buttons) {
  const UINT type = (buttons == MessageButtons::Ok ? MB_OK : MB_YESNO) | MB_DEFBUTTON1;
  const int answer = MessageBoxW(owner_, wide(text).c_str(), wide(title).c_str(), type);
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // A box that could not be shown counts as No: nothing is ended by mistake.
  return answer == IDYES ? MessageAnswer::Yes : MessageAnswer::No;
}

std::u16string PlatformShell::pickFolder(std::u16string_view title) {
  Class1 dialog;  // a fresh object for each use, released on return
  return utf16(dialog.getFolder(owner_, wide(title)));
}

bool PlatformShell::folderOrFileExists(std::u16string_view path) {
  return win::folderOrFileExists(wide(path));
}

bool PlatformShell::fileExists(std::u16string_view path) {
  return win::fileExists(wide(path));
}

bool PlatformShell::createFolder(std::u16string_view path) {
  return win::createFolder(wide(path));
}

bool PlatformShell::deleteFile(std::u16string_view path) {
  return win::deleteFile(wide(path));
}

bool PlatformShell::writePayload(std::u16string_view path) {
  return writeResourceToFile(GetModuleHandleW(nullptr), kPayloadResourceId, wide(path));
}

bool PlatformShell::createDesktopShortcut(std::u16string_view name, std::u16string_view target) {
  return createShortcut(desktopFolder(), wide(name), wide(target));
}

void PlatformShell::processPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave the quit for the program's own loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void PlatformShell::startProgram(std::u16string_view path) {
  win::startProgram(wide(path));
}

void PlatformShell::openAddressThroughCommandWindow(std::u16string_view address) {
  win::openAddressThroughCommandWindow(wide(address));
}

void PlatformShell::openAddress(std::u16string_view address) {
  win::openAddress(owner_, wide(address));
}

void PlatformShell::endProgram(int exitCode) {
  if (owner_ && IsWindow(owner_)) DestroyWindow(owner_);
  PostQuitMessage(exitCode);
}

}  // namespace setup::win
