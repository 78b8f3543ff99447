/*
 * Carries out an install through SetupShell and builds the uninstall registration, which it writes
 * last. install checks the payload and makes or reuses the folder. It then removes an old program
 * file, writes the program and copies the installer as the uninstaller, then adds shortcuts and
 * writes the uninstall entry. Every failure shows a message and ends the program through stop or
 * undo; undo also deletes the files this run wrote. The progress bar widens once, after the
 * program file is written.
 */
#include "setup/core/installation.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "forms/core/geometry.h"
#include "setup/core/product.h"
#include "setup/core/texts.h"

namespace setup {

namespace {

// Only the program file counts toward the progress bar; copying the uninstaller does not move it.
constexpr int kPayloadFiles = 1;

constexpr std::u16string_view kEntryNotWrittenMessage =
    u"无法在系统中登记卸载信息，安装没有完成。\r\n请以管理员身份重新运行安装程序。";

// Returns exitCode as well, so install can hand the code straight back.
int stop(SetupShell& shell, std::u16string_view message, int exitCode = kExitInstallFailed) {
  shell.message(message, kNoticeTitle, MessageButtons::Ok);
  shell.endProgram(exitCode);
  return exitCode;
}

// Deletes the files this run wrote, newest first, after a later step failed.
void removeWritten(SetupShell& shell, std::initializer_list<std::u16string_view> files) {
  // A file that was never written is skipped; the outcome of deleteFile is not checked.
  for (std::u16string_view file : files) {
    if (shell.fileExists(file)) shell.deleteFile(file);
  }
}

// Tells the user, deletes what this run wrote and ends the installer.
int undo(SetupShell& shell, std::u16string_view message,
         std::initializer_list<std::u16string_view> written) {
  shell.message(message, kNoticeTitle, MessageButtons::Ok);
  removeWritten(shell, written);
  shell.endProgram(kExitInstallFailed);
  return kExitInstallFailed;
}

// Quoted, so that a folder with blanks stays one program path.
std::u16string uninstallCommand(std::u16string_view installFolder, std::u16string_view switches) {
  // With switches "/uninstall /S" the result is the quoted uninstaller path, a blank, then the
  // switches.
  return joinTexts({u"\"", uninstallerPath(installFolder), u"\" ", switches});
}

// After each payload file the bar spans that share of the track.
void advance(ProgressDisplay progress, int filesWritten) {
  // For a track 1440 twips wide, one file out of kPayloadFiles (1) gives a bar 1440 wide.
  const float width = static_cast<float>(progress.track.rect.width) * filesWritten / kPayloadFiles;
  progress.bar.rect.width = forms::roundTwips(width);
}

// What failed, the path on a line of its own, and what the user can do.
std::u16string aboutPath(std::u16string_view what, std::u16string_view path,
                         std::u16string_view then) {
  return joinTexts({what, u"\r\n", path, u"\r\n", then});
}

std::u16string fileInTheWayMessage(std::u16string_view folder) {
  return aboutPath(u"无法安装到这个文件夹：", folder,
                   u"这里已有一个同名的文件，挡住了要创建的文件夹。请换一个安装文件夹，"
                   u"或者先移走这个文件，然后重新安装。");
}

std::u16string diskFullMessage(std::u16string_view path, std::uint64_t payloadBytes) {
  // A payload size of 0 leaves out the sentence about the space needed.
  const std::u16string needed =
      payloadBytes == 0 ? u"" : joinTexts({u"安装需要 ", spaceText(payloadBytes), u" 的空间。"});
  return aboutPath(u"磁盘空间不足，无法写入：", path,
                   joinTexts({needed, u"请腾出磁盘空间，或者换一个安装文件夹，然后重新安装。"}));
}

std::u16string readOnlyMessage(std::u16string_view programFile) {
  return aboutPath(u"原有的程序文件是只读的，无法替换：", programFile,
                   u"请在这个文件的属性中去掉“只读”，然后重新安装。");
}

std::u16string folderNotMadeMessage(FileOutcome outcome, std::u16string_view folder,
                                    SetupShell& shell) {
  // NameInTheWay and DiskFull get their own wording; every other outcome gets the general one.
  switch (outcome) {
    case FileOutcome::NameInTheWay:
      return fileInTheWayMessage(folder);
    case FileOutcome::DiskFull:
      return diskFullMessage(folder, shell.payloadSize());
    default:
      return aboutPath(u"无法创建安装文件夹：", folder,
                       u"请确认它的上一级文件夹存在并且可以写入，然后重新安装。");
  }
}

std::u16string notReplacedMessage(FileOutcome outcome, std::u16string_view programFile) {
  switch (outcome) {
    case FileOutcome::ReadOnly:
      return readOnlyMessage(programFile);
    case FileOutcome::InUse:
      return aboutPath(u"无法替换原有的程序文件：", programFile,
                       u"请关闭正在运行的程序，然后重新安装。");
    default:
      return aboutPath(u"无法替换原有的程序文件：", programFile,
                       u"请确认这个文件可以修改，然后重新安装。");
  }
}

std::u16string notWrittenMessage(FileOutcome outcome, std::u16string_view programFile,
                                 SetupShell& shell) {
  switch (outcome) {
    // InUse uses the shared kWriteFailedMessage, without naming the path.
    case FileOutcome::InUse:
      return std::u16string(kWriteFailedMessage);
    case FileOutcome::ReadOnly:
      return readOnlyMessage(programFile);
    case FileOutcome::DiskFull:
      return diskFullMessage(programFile, shell.payloadSize());
    case FileOutcome::NameInTheWay:
      return aboutPath(u"无法写入程序文件：", programFile,
                       u"这里已有一个同名的文件夹，挡住了程序文件。请换一个安装文件夹，"
                       u"或者先移走这个文件夹，然后重新安装。");
    default:
      return aboutPath(u"无法写入程序文件：", programFile,
                       u"请确认安装文件夹可以写入，然后重新安装。");
  }
}

}  // namespace

UninstallEntry uninstallEntryFor(std::u16string_view installFolder, std::u16string_view version,
                                 std::uint64_t installedBytes) {
  UninstallEntry entry;
  entry.displayName = std::u16string(kProductTitle);
  entry.displayVersion = std::u16string(version);
  entry.publisher = std::u16string(kMakerName);
  entry.displayIcon = programFilePath(installFolder);
  entry.installLocation = std::u16string(installFolder);
  entry.uninstallString = uninstallCommand(installFolder, u"/uninstall");
  entry.quietUninstallString = uninstallCommand(installFolder, u"/uninstall /S");
  entry.urlInfoAbout = std::u16string(kMakerWebAddress);
  // Rounds up to whole kilobytes: 1025 bytes gives 2, and 0 bytes gives 0.
  entry.estimatedSizeKb = static_cast<std::uint32_t>((installedBytes + 1023) / 1024);
  return entry;
}

int install(std::u16string_view installFolder, ProgressDisplay progress, SetupShell& shell) {
  // A broken download writes nothing at all.
  if (!shell.payloadIntact()) return stop(shell, kDamagedMessage, kExitPayloadDamaged);

  const std::u16string programFile = programFilePath(installFolder);
  const std::u16string uninstaller = uninstallerPath(installFolder);

  // An existing folder is reused; a file with that name stops the install before anything is
  // written.
  if (shell.folderOrFileExists(installFolder)) {
    if (shell.fileExists(installFolder)) return stop(shell, fileInTheWayMessage(installFolder));
  } else if (const FileOutcome made = shell.createFolder(installFolder);
             made != FileOutcome::Done) {
    return stop(shell, folderNotMadeMessage(made, installFolder, shell));
  }
  shell.processPendingMessages();

  // An old program file is deleted first; if that fails, the install stops without undo, since
  // this run has written nothing yet.
  if (shell.fileExists(programFile)) {
    const FileOutcome deleted = shell.deleteFile(programFile);
    if (deleted != FileOutcome::Done) return stop(shell, notReplacedMessage(deleted, programFile));
  }
  shell.processPendingMessages();

  if (const FileOutcome written = shell.writePayload(programFile); written != FileOutcome::Done) {
    // Only the program file may be partly written, so it is the only one removed.
    return undo(shell, notWrittenMessage(written, programFile, shell), {programFile});
  }
  advance(progress, 1);
  shell.processPendingMessages();

  if (const FileOutcome copied = shell.copyInstaller(uninstaller); copied != FileOutcome::Done) {
    // The uninstaller is removed before the program file, newest first.
    return undo(shell, notWrittenMessage(copied, uninstaller, shell), {uninstaller, programFile});
  }
  shell.processPendingMessages();

  const std::u16string shortcut = shortcutFileName();
  // A failed shortcut does not stop the install; the flags only decide which shortcuts to remove
  // if the entry fails.
  const bool onDesktop = shell.createDesktopShortcut(shortcut, programFile);
  const bool inStartMenu = shell.createStartMenuShortcut(shortcut, programFile);

  // Last, once everything it lists is in place.
  const UninstallEntry entry =
      uninstallEntryFor(installFolder, shell.productVersion(),
                        shell.fileSize(programFile) + shell.fileSize(uninstaller));
  // A failed entry undoes the rest: first the shortcuts that were made, then both files. The
  // folder itself stays.
  if (!shell.writeUninstallEntry(entry)) {
    if (onDesktop) shell.deleteShortcut(ShortcutPlace::Desktop, shortcut);
    if (inStartMenu) shell.deleteShortcut(ShortcutPlace::StartMenu, shortcut);
    return undo(shell, kEntryNotWrittenMessage, {uninstaller, programFile});
  }
  return kExitNormal;
}

}  // namespace setup
