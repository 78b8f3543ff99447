// What the installer's model asks of the platform. The Win32 shell implements
// it with message boxes, the folder browse dialog, the file system, the shell
// link and process start; the host tests implement it with a recording fake.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {
struct Control;
}

namespace setup {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Exit codes of the installer: a finished or cancelled run, and a run that an
// installation failure ended.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitInstallFailed = 1;

// How a change to the file system went, as far as the user can act on it.
enum class FileOutcome {
  Done,
  InUse,         // another program holds the file open, such as the running reader
  ReadOnly,      // the file is marked read-only
  DiskFull,      // the drive has no room left
  NameInTheWay,  // a file stands where a folder must go, or a folder where a file must
  Failed,        // any other reason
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
  // Puts a shortcut file of that name on the user's desktop, pointing at the target; false when
  // it could not (the caller says nothing about it).
  virtual bool createDesktopShortcut(std::u16string_view name, std::u16string_view target) = 0;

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
