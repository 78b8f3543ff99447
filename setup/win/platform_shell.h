// The installer's platform on Windows: message boxes owned by the wizard
// window, the folder browse dialog, the file system, the payload, the desktop
// shortcut, the message pump, starting programs and ending the installer.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "setup/core/setup_shell.h"

namespace setup::win {

// A copy of the text for the Win32 calls, NUL-terminated (c_str()).
inline std::wstring toWideString(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}
inline std::u16string utf16(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}

class PlatformShell : public SetupShell {
 public:
  explicit PlatformShell(HWND owner = nullptr) : owner_(owner) {}
  // A silent platform shows nothing: every message box is answered at once
  // (OK, No, Cancel), as /S asks.
  void setSilent(bool silent) { silent_ = silent; }
  void setOwner(HWND owner) { owner_ = owner; }

  MessageAnswer message(std::u16string_view text, std::u16string_view title,
                        MessageButtons buttons) override;
  std::u16string pickFolder(std::u16string_view title) override;
  // The platform alone has no controls; the wizard's window gives the focus.
  void focusControl(const forms::Control&) override {}
  bool folderOrFileExists(std::u16string_view path) override;
  bool fileExists(std::u16string_view path) override;
  bool driveExists(std::u16string_view root) override;
  FileOutcome createFolder(std::u16string_view path) override;
  FileOutcome deleteFile(std::u16string_view path) override;
  FileOutcome writePayload(std::u16string_view path) override;
  std::uint64_t payloadSize() override;
  bool payloadIntact() override;
  bool createDesktopShortcut(std::u16string_view name, std::u16string_view target) override;
  bool createStartMenuShortcut(std::u16string_view name, std::u16string_view target) override;
  std::u16string shortcutTarget(ShortcutPlace place, std::u16string_view name) override;
  FileOutcome deleteShortcut(ShortcutPlace place, std::u16string_view name) override;
  FileOutcome copyInstaller(std::u16string_view path) override;
  std::u16string ownProgramFile() override;
  std::uint64_t fileSize(std::u16string_view path) override;
  std::u16string productVersion() override;
  bool writeUninstallEntry(const UninstallEntry& entry) override;
  bool removeUninstallEntry() override;
  std::u16string uninstallEntryFolder() override;
  bool readerRunning() override;
  std::u16string roamingAppDataFolder() override;
  std::vector<std::u16string> folderContents(std::u16string_view path) override;
  FileOutcome removeFolder(std::u16string_view path) override;
  bool removeAtRestart(std::u16string_view path) override;
  void processPendingMessages() override;
  void startProgram(std::u16string_view path) override;
  void openAddress(std::u16string_view address) override;
  // Destroys the owner window and posts the quit message with the exit code;
  // the program's message loop then ends the process.
  void endProgram(int exitCode) override;

 private:
  // The folder of a place for shortcuts.
  static std::wstring shortcutFolder(ShortcutPlace place);

  HWND owner_;
  bool silent_ = false;
};

}  // namespace setup::win
