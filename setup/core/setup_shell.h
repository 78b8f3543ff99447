// What the installer's model asks of the platform. The Win32 shell implements
// it with message boxes, the folder browse dialog, the file system, the shell
// link and process start; the host tests implement it with a recording fake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
struct Control;
}

namespace setup {

enum class MessageButtons { Ok, YesNo, RetryCancel };
enum class MessageAnswer { Ok, Yes, No, Retry, Cancel };

// Exit codes of the installer and its uninstaller, one for each way a run can
// end, so that a script running them silently can tell what happened.
inline constexpr int kExitNormal = 0;               // done, or cancelled by the user
inline constexpr int kExitInstallFailed = 1;        // a file or the uninstall entry not written
inline constexpr int kExitFolderRefused = 2;        // the install folder breaks a rule
inline constexpr int kExitPayloadDamaged = 3;       // the carried program fails its check
inline constexpr int kExitBadArguments = 4;         // a command line it does not understand
inline constexpr int kExitReaderRunning = 5;        // uninstall: the reader is still running
inline constexpr int kExitUninstallIncomplete = 6;  // uninstall: something could not be removed

// How a change to the file system went, as far as the user can act on it.
enum class FileOutcome {
  Done,
  InUse,         // another program holds the file open, such as the running reader
  ReadOnly,      // the file is marked read-only
  DiskFull,      // the drive has no room left
  NameInTheWay,  // a file stands where a folder must go, or a folder where a file must
  NotEmpty,      // a folder that still holds something
  Failed,        // any other reason
};

// Where the installer puts a shortcut to the program: the user's desktop, and
// the Start menu's Programs folder of all users.
enum class ShortcutPlace { Desktop, StartMenu };

// The values of the program's entry in the system's list of installed
// programs, from which it is removed.
struct UninstallEntry {
  std::u16string displayName;
  std::u16string displayVersion;
  std::u16string publisher;
  std::u16string displayIcon;
  std::u16string installLocation;
  std::u16string uninstallString;
  std::u16string quietUninstallString;
  std::u16string urlInfoAbout;
  std::uint32_t estimatedSizeKb = 0;
  // NoModify and NoRepair are always 1: the program has nothing to modify or repair.
};

class SetupShell {
 public:
  virtual ~SetupShell() = default;

  // A modal message box owned by the window, without an icon; the first
  // button is the default.
  virtual MessageAnswer message(std::u16string_view text, std::u16string_view title,
                                MessageButtons buttons) = 0;

  // The folder browse dialog with that prompt; the chosen folder's path, or
  // empty when nothing was chosen.
  virtual std::u16string pickFolder(std::u16string_view title) = 0;

  // Gives the keyboard focus to a native control of the window.
  virtual void focusControl(const forms::Control& control) = 0;

  // Directory lookups: an ordinary folder or file (not hidden or system) at
  // the path; an ordinary file only.
  virtual bool folderOrFileExists(std::u16string_view path) = 0;
  virtual bool fileExists(std::u16string_view path) = 0;
  // Whether the root of a drive ("C:\") or of a network share
  // ("\\server\share\") is there and ready.
  virtual bool driveExists(std::u16string_view root) = 0;

  // Creates the last level of a folder path; Done also when a folder of that
  // name is there already, unseen by the lookups because it is hidden.
  virtual FileOutcome createFolder(std::u16string_view path) = 0;
  // Deletes a file.
  virtual FileOutcome deleteFile(std::u16string_view path) = 0;
  // Writes the payload resource, whole and unchanged, to the path in one
  // write, closing the file again whatever happens.
  virtual FileOutcome writePayload(std::u16string_view path) = 0;
  // The payload's size in bytes: what the program file will take; 0 when
  // the installer carries no payload.
  virtual std::uint64_t payloadSize() = 0;
  // Whether the payload has the digest the build stored beside it.
  virtual bool payloadIntact() = 0;
  // Puts a shortcut file of that name on the user's desktop, pointing at the target; false when
  // it could not (the caller says nothing about it).
  virtual bool createDesktopShortcut(std::u16string_view name, std::u16string_view target) = 0;
  // The same in the Start menu's Programs folder of all users.
  virtual bool createStartMenuShortcut(std::u16string_view name, std::u16string_view target) = 0;
  // The target of the shortcut file of that name in that place; empty when
  // there is none or it cannot be read.
  virtual std::u16string shortcutTarget(ShortcutPlace place, std::u16string_view name) = 0;
  virtual FileOutcome deleteShortcut(ShortcutPlace place, std::u16string_view name) = 0;

  // A copy of the installer's own program file at the path: the uninstaller.
  virtual FileOutcome copyInstaller(std::u16string_view path) = 0;
  // The installer's (or uninstaller's) own program file.
  virtual std::u16string ownProgramFile() = 0;
  // The size of a file in bytes; 0 when it is not there.
  virtual std::uint64_t fileSize(std::u16string_view path) = 0;
  // The product version from the installer's version resource, "1.0.0.0".
  virtual std::u16string productVersion() = 0;
  // Writes or removes the program's entry in the list of installed programs;
  // removing an entry that is not there succeeds.
  virtual bool writeUninstallEntry(const UninstallEntry& entry) = 0;
  virtual bool removeUninstallEntry() = 0;
  // The install folder the entry names (its InstallLocation); empty when
  // there is no entry.
  virtual std::u16string uninstallEntryFolder() = 0;

  // Whether the reader runs in this session (its single-instance lock is held).
  virtual bool readerRunning() = 0;
  // The signed-in user's roaming application-data folder; empty when unknown.
  virtual std::u16string roamingAppDataFolder() = 0;
  // The names of the entries of a folder, hidden ones included.
  virtual std::vector<std::u16string> folderContents(std::u16string_view path) = 0;
  // Removes a folder that is empty; NotEmpty when something is still in it.
  virtual FileOutcome removeFolder(std::u16string_view path) = 0;
  // Has the system delete a file, or an empty folder, when the computer next
  // starts: for the uninstaller's own running file and the folder holding it.
  virtual bool removeAtRestart(std::u16string_view path) = 0;

  // Lets the window repaint and handle the input that waits for it.
  virtual void processPendingMessages() = 0;

  // Starts the installed program by its full path, visible, without waiting.
  virtual void startProgram(std::u16string_view path) = 0;
  // Opens a web address in the user's browser as the signed-in user, never
  // with the installer's rights and never through a command window.
  virtual void openAddress(std::u16string_view address) = 0;

  // Ends the installer: the window goes away and the process exits.
  virtual void endProgram(int exitCode) = 0;
};

}  // namespace setup
