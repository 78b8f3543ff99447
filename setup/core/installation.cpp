#include "setup/core/installation.h"

#include <string>

#include "forms/core/geometry.h"
#include "setup/core/product.h"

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

}  // namespace

bool install(std::u16string_view installFolder, ProgressDisplay progress, SetupShell& shell) {
  const std::u16string programFile = programFilePath(installFolder);

  if (!shell.folderOrFileExists(installFolder) && !shell.createFolder(installFolder)) {
    stop(shell, u"无法创建安装文件夹：\r\n" + std::u16string(installFolder) +
                    u"\r\n请确认它的上一级文件夹存在并且可以写入，然后重新安装。");
    return false;
  }
  shell.processPendingMessages();

  if (shell.fileExists(programFile) && !shell.deleteFile(programFile)) {
    stop(shell, u"无法替换原有的程序文件：\r\n" + programFile +
                    u"\r\n请关闭正在运行的程序，然后重新安装。");
    return false;
  }
  shell.processPendingMessages();

  if (!shell.writePayload(programFile)) {
    shell.message(kWriteFailedMessage, kNoticeTitle, MessageButtons::Ok);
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
