// The installation's order of work, its progress bar and its failure paths,
// driven through a recording shell.
#include <gtest/gtest.h>

#include "forms/core/control.h"
#include "setup/core/installation.h"
#include "setup_fake_shell.h"

namespace setup {
namespace {

using testing::FakeShell;

class InstallationTest : public ::testing::Test {
 protected:
  InstallationTest() {
    track.rect = {960, 1320, 4815, 255};
    bar.rect = {0, 0, 15, 255};
  }
  bool run(std::u16string_view folder) { return install(folder, {track, bar}, shell); }

  FakeShell shell;
  forms::Control track;
  forms::Control bar;
};

TEST_F(InstallationTest, NewFolderInTheDesignedOrder) {
  EXPECT_TRUE(run(u"C:\\Program Files\\Pelorin"));
  EXPECT_EQ(shell.log, (std::vector<std::string>{
                           "exists C:\\Program Files\\Pelorin",
                           "mkdir C:\\Program Files\\Pelorin",
                           "pump",
                           "file? C:\\Program Files\\Pelorin\\Pelorin.exe",
                           "pump",
                           "write C:\\Program Files\\Pelorin\\Pelorin.exe",
                           "pump",
                           "shortcut Pelorin.lnk -> C:\\Program Files\\Pelorin\\Pelorin.exe",
                       }));
  EXPECT_EQ(bar.rect.width, 4815) << "one payload file fills the whole track";
  EXPECT_EQ(shell.exitCode, -1);
}

TEST_F(InstallationTest, ExistingFolderIsUsedAndAnOldProgramFileReplaced) {
  shell.folders.insert(u"D:\\书");
  shell.files.insert(u"D:\\书\\Pelorin.exe");
  EXPECT_TRUE(run(u"D:\\书"));
  EXPECT_EQ(shell.log, (std::vector<std::string>{
                           "exists D:\\书",
                           "pump",
                           "file? D:\\书\\Pelorin.exe",
                           "delete D:\\书\\Pelorin.exe",
                           "pump",
                           "write D:\\书\\Pelorin.exe",
                           "pump",
                           "shortcut Pelorin.lnk -> D:\\书\\Pelorin.exe",
                       }));
}

TEST_F(InstallationTest, ProgramFileNameFollowsTheFolderExactlyAsTyped) {
  EXPECT_TRUE(run(u"D:\\Apps\\"));
  EXPECT_TRUE(shell.logged("write D:\\Apps\\\\Pelorin.exe"));
}

TEST_F(InstallationTest, ProgressBarWaitsForTheWrite) {
  shell.onPendingMessages = [&] {
    const bool written = shell.logged("write D:\\x\\Pelorin.exe");
    EXPECT_EQ(bar.rect.width, written ? 4815 : 15);
  };
  EXPECT_TRUE(run(u"D:\\x"));
}

// A failing step of the installation, into the existing or missing folder
// E:\新\ (program file E:\新\\Pelorin.exe), and everything the installer
// then asks of the platform, in order.
struct FailureRow {
  const char* name;
  bool failCreate = false;
  bool failDelete = false;
  bool failWrite = false;
  bool oldFileThere = false;
  std::vector<std::string> log;
  bool programFileLeft = false;
};

void PrintTo(const FailureRow& row, std::ostream* os) {
  *os << row.name;
}

class InstallationFailureTest : public InstallationTest,
                                public ::testing::WithParamInterface<FailureRow> {};

TEST_P(InstallationFailureTest, TellsTheUserAndEndsTheInstaller) {
  const FailureRow& row = GetParam();
  shell.failCreateFolder = row.failCreate;
  shell.failDelete = row.failDelete;
  shell.failWrite = row.failWrite;
  if (!row.failCreate) shell.folders.insert(u"E:\\新\\");
  if (row.oldFileThere) shell.files.insert(u"E:\\新\\\\Pelorin.exe");
  EXPECT_FALSE(run(u"E:\\新\\"));
  EXPECT_EQ(shell.log, row.log);
  EXPECT_EQ(shell.exitCode, kExitInstallFailed);
  EXPECT_EQ(shell.files.count(u"E:\\新\\\\Pelorin.exe") > 0, row.programFileLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, InstallationFailureTest,
    ::testing::Values(
        FailureRow{.name = "FolderCannotBeCreated",
                   .failCreate = true,
                   .log = {"exists E:\\新\\", "mkdir E:\\新\\",
                           "message 提示|无法创建安装文件夹：\r\nE:\\新\\\r\n"
                           "请确认它的上一级文件夹存在并且可以写入，然后重新安装。|ok",
                           "end 1"}},
        FailureRow{.name = "OldProgramFileCannotBeDeleted",
                   .failDelete = true,
                   .oldFileThere = true,
                   .log = {"exists E:\\新\\", "pump", "file? E:\\新\\\\Pelorin.exe",
                           "delete E:\\新\\\\Pelorin.exe",
                           "message 提示|无法替换原有的程序文件：\r\nE:\\新\\\\Pelorin.exe\r\n"
                           "请关闭正在运行的程序，然后重新安装。|ok",
                           "end 1"},
                   .programFileLeft = true},
        FailureRow{
            .name = "WriteFailsAndTheHalfWrittenFileGoes",
            .failWrite = true,
            .log = {"exists E:\\新\\", "pump", "file? E:\\新\\\\Pelorin.exe", "pump",
                    "write E:\\新\\\\Pelorin.exe",
                    "message 提示|安装错误，请关闭正在运行的程序。|ok",
                    "file? E:\\新\\\\Pelorin.exe", "delete E:\\新\\\\Pelorin.exe", "end 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallationTest, WriteFailureWithNothingLeftDeletesNothing) {
  shell.failWrite = true;
  shell.writeLeavesPartialFile = false;
  EXPECT_FALSE(run(u"F:\\p"));
  EXPECT_FALSE(shell.logged("delete F:\\p\\Pelorin.exe"));
  EXPECT_EQ(shell.log.back(), "end 1");
}

TEST_F(InstallationTest, ShortcutFailureIsSilent) {
  shell.failShortcut = true;
  EXPECT_TRUE(run(u"F:\\p"));
  for (const auto& line : shell.log) EXPECT_NE(line.rfind("message", 0), 0u) << line;
  EXPECT_EQ(shell.exitCode, -1);
}

}  // namespace
}  // namespace setup
