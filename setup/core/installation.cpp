#include "setup/core/installation.h"

#include <cstdint>
#include <string>

#include "forms/core/geometry.h"
#include "setup/core/product.h"
#include "setup/core/texts.h"

namespace setup {

namespace {

constexpr int kPayloadFiles = 1;

void stop(SetupShell& shell, const std::u16string& message) {
  shell.message(message, kNoticeTitle, MessageButtons::Ok);
  shell.endProgram(kExitInstallFailed);
}

// After each payload file the bar spans that share of the track.
void advance(ProgressDisplay progress, int filesWritten) {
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

bool install(std::u16string_view installFolder, ProgressDisplay progress, SetupShell& shell) {
  const std::u16string programFile = programFilePath(installFolder);

  if (shell.folderOrFileExists(installFolder)) {
    if (shell.fileExists(installFolder)) {
      stop(shell, fileInTheWayMessage(installFolder));
      return false;
    }
  } else if (const FileOutcome made = shell.createFolder(installFolder);
             made != FileOutcome::Done) {
    stop(shell, folderNotMadeMessage(made, installFolder, shell));
    return false;
  }
  shell.processPendingMessages();

  if (shell.fileExists(programFile)) {
    const FileOutcome deleted = shell.deleteFile(programFile);
    if (deleted != FileOutcome::Done) {
      stop(shell, notReplacedMessage(deleted, programFile));
      return false;
    }
  }
  shell.processPendingMessages();

  if (const FileOutcome written = shell.writePayload(programFile); written != FileOutcome::Done) {
    shell.message(notWrittenMessage(written, programFile, shell), kNoticeTitle, MessageButtons::Ok);
    // Nothing half-written stays behind.
    if (shell.fileExists(programFile)) shell.deleteFile(programFile);
    shell.endProgram(kExitInstallFailed);
    return false;
  }
  advance(progress, 1);
  shell.processPendingMessages();

  shell.createDesktopShortcut(shortcutFileName(), programFile);
  return true;
}

}  // namespace setup
