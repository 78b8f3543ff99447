// The installation's order of work, its progress bar, its failure paths and
// what it records for the uninstaller, driven through a recording shell;
// the installation without a window.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/core/control.h"
#include "setup/core/installation.h"
#include "setup/core/silent_install.h"
#include "tests/host/setup_fake_shell.h"

namespace setup {
namespace {

using testing::FakeShell;

// A fixture whose progress track and bar are given fixed rectangles. The tests expect the bar to
// start at the 15 set here and to grow to the track's 4815.
class InstallationTest : public ::testing::Test {
 protected:
  InstallationTest() {
    // The third value, 4815, is the width the bar reaches when the payload is written.
    track.rect = {960, 1320, 4815, 255};
    bar.rect = {0, 0, 15, 255};
  }
  // True only for the normal exit code; any failure code gives false.
  bool run(std::u16string_view folder) {
    return install(folder, {track, bar}, shell) == kExitNormal;
  }

  FakeShell shell;
  forms::Control track;
  forms::Control bar;
};

// The payload is checked before anything touches the disk. A pump follows each file step, and the
// program file is looked up before it is written. There is no old file, so no delete happens. The
// run ends with the uninstall entry and no end call.
TEST_F(InstallationTest, NewFolderInTheDesignedOrder) {
  EXPECT_TRUE(run(u"C:\\Program Files\\Pelorin"));
  EXPECT_EQ(shell.log,
            (std::vector<std::string>{
                "check payload",
                "exists C:\\Program Files\\Pelorin",
                "mkdir C:\\Program Files\\Pelorin",
                "pump",
                "file? C:\\Program Files\\Pelorin\\Pelorin.exe",
                "pump",
                "write C:\\Program Files\\Pelorin\\Pelorin.exe",
                "pump",
                "copy installer C:\\Program Files\\Pelorin\\Uninstall.exe",
                "pump",
                "shortcut Pelorin.lnk -> C:\\Program Files\\Pelorin\\Pelorin.exe",
                "start menu shortcut Pelorin.lnk -> C:\\Program Files\\Pelorin\\Pelorin.exe",
                "write entry",
            }));
  EXPECT_EQ(bar.rect.width, 4815) << "one payload file fills the whole track";
  EXPECT_EQ(shell.exitCode, -1);
}

// An existing folder is not created. It is checked not to be a file, and the old program file is
// deleted before the new one is written.
TEST_F(InstallationTest, ExistingFolderIsUsedAndAnOldProgramFileReplaced) {
  shell.folders.insert(u"D:\\书");
  shell.files.insert(u"D:\\书\\Pelorin.exe");
  EXPECT_TRUE(run(u"D:\\书"));
  EXPECT_EQ(shell.log, (std::vector<std::string>{
                           "check payload",
                           "exists D:\\书",
                           "file? D:\\书",
                           "pump",
                           "file? D:\\书\\Pelorin.exe",
                           "delete D:\\书\\Pelorin.exe",
                           "pump",
                           "write D:\\书\\Pelorin.exe",
                           "pump",
                           "copy installer D:\\书\\Uninstall.exe",
                           "pump",
                           "shortcut Pelorin.lnk -> D:\\书\\Pelorin.exe",
                           "start menu shortcut Pelorin.lnk -> D:\\书\\Pelorin.exe",
                           "write entry",
                       }));
}

// The folder's own trailing separator is the one before the file name, so the
// shortcut names the file exactly as Windows stores it.
TEST_F(InstallationTest, TrailingSeparatorIsNotDoubled) {
  // Both runs share one shell, so the log accumulates and `logged` searches all of it. Forward
  // slashes are kept as typed in the shortcut target.
  EXPECT_TRUE(run(u"D:\\Apps\\"));
  EXPECT_TRUE(shell.logged("write D:\\Apps\\Pelorin.exe"));
  EXPECT_TRUE(shell.logged("shortcut Pelorin.lnk -> D:\\Apps\\Pelorin.exe"));
  EXPECT_TRUE(run(u"D:/Apps/"));
  EXPECT_TRUE(shell.logged("shortcut Pelorin.lnk -> D:/Apps/Pelorin.exe"));
}

// At every pump, the bar must still be at its starting width until the write is logged, and at
// full width after it.
TEST_F(InstallationTest, ProgressBarWaitsForTheWrite) {
  shell.onPendingMessages = [&] {
    const bool written = shell.logged("write D:\\x\\Pelorin.exe");
    EXPECT_EQ(bar.rect.width, written ? 4815 : 15);
  };
  EXPECT_TRUE(run(u"D:\\x"));
}

// A failing step of the installation, into the existing or missing folder
// E:\新\ (program file E:\新\Pelorin.exe), and everything the installer
// then asks of the platform, in order.
struct FailureRow {
  const char* name;
  // The outcome set for `createFolder`; anything but Done also leaves the folder missing.
  FileOutcome create = FileOutcome::Done;
  FileOutcome remove = FileOutcome::Done;
  FileOutcome write = FileOutcome::Done;
  bool oldFileThere = false;
  // The complete expected log, compared line by line.
  std::vector<std::string> log;
  // Whether the program file still exists when the run has ended.
  bool programFileLeft = false;
};

void PrintTo(const FailureRow& row, std::ostream* os) {
  *os << row.name;
}

class InstallationFailureTest : public InstallationTest,
                                public ::testing::WithParamInterface<FailureRow> {};

// The folder is given with its trailing backslash. It is created up front only when creation is
// meant to succeed, so the failing-create row reaches `mkdir`.
TEST_P(InstallationFailureTest, TellsTheUserAndEndsTheInstaller) {
  const FailureRow& row = GetParam();
  shell.createFolderOutcome = row.create;
  shell.deleteOutcome = row.remove;
  shell.writeOutcome = row.write;
  if (row.create == FileOutcome::Done) shell.folders.insert(u"E:\\新\\");
  if (row.oldFileThere) shell.files.insert(u"E:\\新\\Pelorin.exe");
  EXPECT_FALSE(run(u"E:\\新\\"));
  EXPECT_EQ(shell.log, row.log);
  EXPECT_EQ(shell.exitCode, kExitInstallFailed);
  EXPECT_EQ(shell.files.count(u"E:\\新\\Pelorin.exe") > 0, row.programFileLeft);
}

// After a write fails, the half-written file is looked up and deleted before the end call. A
// delete that fails because the file is in use leaves the file behind. "end 1" is the
// failed-install exit code that the test checks.
INSTANTIATE_TEST_SUITE_P(
    Failures, InstallationFailureTest,
    ::testing::Values(
        FailureRow{.name = "FolderCannotBeCreated",
                   .create = FileOutcome::Failed,
                   .log = {"check payload", "exists E:\\新\\", "mkdir E:\\新\\",
                           "message 提示|无法创建安装文件夹：\r\nE:\\新\\\r\n"
                           "请确认它的上一级文件夹存在并且可以写入，然后重新安装。|ok",
                           "end 1"}},
        FailureRow{.name = "OldProgramFileCannotBeDeleted",
                   .remove = FileOutcome::InUse,
                   .oldFileThere = true,
                   .log = {"check payload", "exists E:\\新\\", "file? E:\\新\\", "pump",
                           "file? E:\\新\\Pelorin.exe", "delete E:\\新\\Pelorin.exe",
                           "message 提示|无法替换原有的程序文件：\r\nE:\\新\\Pelorin.exe\r\n"
                           "请关闭正在运行的程序，然后重新安装。|ok",
                           "end 1"},
                   .programFileLeft = true},
        FailureRow{.name = "WriteFailsAndTheHalfWrittenFileGoes",
                   .write = FileOutcome::DiskFull,
                   .log = {"check payload", "exists E:\\新\\", "file? E:\\新\\", "pump",
                           "file? E:\\新\\Pelorin.exe", "pump", "write E:\\新\\Pelorin.exe",
                           "message 提示|磁盘空间不足，无法写入：\r\nE:\\新\\Pelorin.exe\r\n"
                           "安装需要 773 KB 的空间。请腾出磁盘空间，或者换一个安装文件夹，然后重新"
                           "安装。|ok",
                           "file? E:\\新\\Pelorin.exe", "delete E:\\新\\Pelorin.exe", "end 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each cause of a failure gets its own message: only a program holding the
// file is told to be closed. Into the existing folder F:\p unless the row
// makes it.
struct CauseRow {
  const char* name;
  FileOutcome create = FileOutcome::Done;
  // Set to a failure only together with an old program file, so that the delete step is reached.
  FileOutcome remove = FileOutcome::Done;
  FileOutcome write = FileOutcome::Done;
  // Puts a file where the folder should be, instead of the folder.
  bool folderIsAFile = false;
  const char* message;
};

void PrintTo(const CauseRow& row, std::ostream* os) {
  *os << row.name;
}

class InstallationCauseTest : public InstallationTest,
                              public ::testing::WithParamInterface<CauseRow> {};

TEST_P(InstallationCauseTest, MessageNamesTheCause) {
  const CauseRow& row = GetParam();
  shell.createFolderOutcome = row.create;
  shell.deleteOutcome = row.remove;
  shell.writeOutcome = row.write;
  if (row.folderIsAFile) {
    shell.files.insert(u"F:\\p");
  } else if (row.create == FileOutcome::Done) {
    shell.folders.insert(u"F:\\p");
  }
  // An old program file is placed only when the row makes its deletion fail, so the failing delete
  // is really attempted.
  if (row.remove != FileOutcome::Done) shell.files.insert(u"F:\\p\\Pelorin.exe");
  EXPECT_FALSE(run(u"F:\\p"));
  EXPECT_EQ(shell.exitCode, kExitInstallFailed);
  EXPECT_TRUE(shell.logged(std::string("message 提示|") + row.message + "|ok"))
      << ::testing::PrintToString(shell.log);
  // No shortcut may be made after a failed step.
  EXPECT_FALSE(shell.logged("shortcut Pelorin.lnk -> F:\\p\\Pelorin.exe"));
}

// A file standing where the folder goes and a create that returns NameInTheWay share one message.
// A read-only file found while deleting or while writing also shares one message.
INSTANTIATE_TEST_SUITE_P(
    Causes, InstallationCauseTest,
    ::testing::Values(
        CauseRow{
            .name = "FileWhereTheFolderMustGo",
            .folderIsAFile = true,
            .message = "无法安装到这个文件夹：\r\nF:\\p\r\n这里已有一个同名的文件，挡住了要创建的"
                       "文件夹。请换一个安装文件夹，或者先移走这个文件，然后重新安装。"},
        CauseRow{
            .name = "HiddenFileWhereTheFolderMustGo",
            .create = FileOutcome::NameInTheWay,
            .message = "无法安装到这个文件夹：\r\nF:\\p\r\n这里已有一个同名的文件，挡住了要创建的"
                       "文件夹。请换一个安装文件夹，或者先移走这个文件，然后重新安装。"},
        CauseRow{
            .name = "NoRoomForTheFolder",
            .create = FileOutcome::DiskFull,
            .message = "磁盘空间不足，无法写入：\r\nF:\\p\r\n安装需要 773 KB 的空间。请腾出磁盘"
                       "空间，或者换一个安装文件夹，然后重新安装。"},
        CauseRow{
            .name = "ReadOnlyOldProgramFile",
            .remove = FileOutcome::ReadOnly,
            .message = "原有的程序文件是只读的，无法替换：\r\nF:\\p\\Pelorin.exe\r\n请在这个文件"
                       "的属性中去掉“只读”，然后重新安装。"},
        CauseRow{
            .name = "OldProgramFileNotToBeChanged",
            .remove = FileOutcome::Failed,
            .message = "无法替换原有的程序文件：\r\nF:\\p\\Pelorin.exe\r\n请确认这个文件可以修改"
                       "，然后重新安装。"},
        CauseRow{.name = "ProgramFileHeldByARunningProgram",
                 .write = FileOutcome::InUse,
                 .message = "安装错误，请关闭正在运行的程序。"},
        CauseRow{
            .name = "ReadOnlyProgramFileUnseenByTheLookup",
            .write = FileOutcome::ReadOnly,
            .message = "原有的程序文件是只读的，无法替换：\r\nF:\\p\\Pelorin.exe\r\n请在这个文件"
                       "的属性中去掉“只读”，然后重新安装。"},
        CauseRow{
            .name = "FolderWhereTheProgramFileMustGo",
            .write = FileOutcome::NameInTheWay,
            .message = "无法写入程序文件：\r\nF:\\p\\Pelorin.exe\r\n这里已有一个同名的文件夹，挡住"
                       "了程序文件。请换一个安装文件夹，或者先移走这个文件夹，然后重新安装。"},
        CauseRow{.name = "WriteFailsOtherwise",
                 .write = FileOutcome::Failed,
                 .message = "无法写入程序文件：\r\nF:\\p\\Pelorin.exe\r\n请确认安装文件夹可以写入，"
                            "然后重新安装。"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no partial file left, the lookup finds nothing, so no delete is attempted and the end call
// comes last.
TEST_F(InstallationTest, WriteFailureWithNothingLeftDeletesNothing) {
  shell.writeOutcome = FileOutcome::Failed;
  shell.writeLeavesPartialFile = false;
  EXPECT_FALSE(run(u"F:\\p"));
  EXPECT_FALSE(shell.logged("delete F:\\p\\Pelorin.exe"));
  EXPECT_EQ(shell.log.back(), "end 1");
}

// A desktop shortcut that cannot be made shows no message, and the install still succeeds.
TEST_F(InstallationTest, ShortcutFailureIsSilent) {
  shell.failShortcut = true;
  EXPECT_TRUE(run(u"F:\\p"));
  for (const auto& line : shell.log) EXPECT_NE(line.rfind("message", 0), 0u) << line;
  EXPECT_EQ(shell.exitCode, -1);
}

}  // namespace
}  // namespace setup

namespace setup {
namespace {

using testing::FakeShell;

// A fixture that returns the exit code itself. It leaves the track and bar rectangles at their
// defaults.
class InstallationRecordTest : public ::testing::Test {
 protected:
  int run(std::u16string_view folder) { return install(folder, {track, bar}, shell); }
  FakeShell shell;
  forms::Control track;
  forms::Control bar;
};

// A broken download: the message, its own exit code, and nothing written.
TEST_F(InstallationRecordTest, DamagedPayloadWritesNothing) {
  // A damaged payload stops the run before any file query. The log shows that its exit code is 3.
  shell.payloadGood = false;
  EXPECT_EQ(run(u"C:\\pel s1"), kExitPayloadDamaged);
  EXPECT_EQ(shell.log,
            (std::vector<std::string>{"check payload",
                                      "message 提示|安装程序已损坏，请重新下载。|ok", "end 3"}));
}

// The entry lists the installed program with every value, its commands
// quoted around the folder's blanks and its size taken from what was written.
TEST_F(InstallationRecordTest, EntryDescribesWhatWasInstalled) {
  // The estimated size is taken from `fileSize` of both written files (see the worked number in
  // the fake shell), not from the payload size alone.
  shell.payloadBytes = 918016;
  EXPECT_EQ(run(u"C:\\pel s1"), kExitNormal);
  ASSERT_TRUE(shell.entryWritten);
  const UninstallEntry& entry = shell.entry;
  EXPECT_EQ(entry.displayName, u"Pelorin");
  EXPECT_EQ(entry.displayVersion, u"1.2.0.0");
  EXPECT_EQ(entry.publisher, u"小禾苗教育软件工作室");
  EXPECT_EQ(entry.displayIcon, u"C:\\pel s1\\Pelorin.exe");
  EXPECT_EQ(entry.installLocation, u"C:\\pel s1");
  EXPECT_EQ(entry.uninstallString, u"\"C:\\pel s1\\Uninstall.exe\" /uninstall");
  EXPECT_EQ(entry.quietUninstallString, u"\"C:\\pel s1\\Uninstall.exe\" /uninstall /S");
  EXPECT_EQ(entry.urlInfoAbout, u"http://www.xiaohemiao.example/");
  // 918,016 + 1,000,000 bytes, rounded up to whole kilobytes.
  EXPECT_EQ(entry.estimatedSizeKb, 1874u);
  // One desktop shortcut and one start-menu shortcut.
  EXPECT_EQ(shell.shortcuts.size(), 2u);
}

// A step after the program file that fails takes back what this run wrote.
struct UndoRow {
  const char* name;
  FileOutcome copy = FileOutcome::Done;
  bool failEntry = false;
  std::vector<std::string> tail;  // the log from the failing step on
};

void PrintTo(const UndoRow& row, std::ostream* os) {
  *os << row.name;
}

class InstallationUndoTest : public InstallationRecordTest,
                             public ::testing::WithParamInterface<UndoRow> {};

// The folder already exists, so `mkdir` is not part of any tail. The tail's first line is searched
// for; if it is missing, the comparison runs from the log's end and fails. Every tail must be
// non-empty.
TEST_P(InstallationUndoTest, NothingHalfWrittenStays) {
  const UndoRow& row = GetParam();
  shell.copyOutcome = row.copy;
  shell.failEntry = row.failEntry;
  shell.folders.insert(u"D:\\p");
  EXPECT_EQ(run(u"D:\\p"), kExitInstallFailed);
  const auto from = std::find(shell.log.begin(), shell.log.end(), row.tail.front());
  EXPECT_EQ(std::vector<std::string>(from, shell.log.end()), row.tail)
      << ::testing::PrintToString(shell.log);
  EXPECT_FALSE(shell.files.count(u"D:\\p\\Pelorin.exe"));
  EXPECT_FALSE(shell.files.count(u"D:\\p\\Uninstall.exe"));
  EXPECT_TRUE(shell.shortcuts.empty());
  EXPECT_FALSE(shell.entryWritten);
}

// When the copy fails, no shortcut has been made yet, so cleanup removes the uninstaller copy and
// then the program file. When the entry fails, both shortcuts are deleted before the message, and
// then the two files go in the same order.
INSTANTIATE_TEST_SUITE_P(
    Steps, InstallationUndoTest,
    ::testing::Values(
        UndoRow{.name = "UninstallerNotCopied",
                .copy = FileOutcome::DiskFull,
                .tail = {"copy installer D:\\p\\Uninstall.exe",
                         "message 提示|磁盘空间不足，无法写入：\r\nD:\\p\\Uninstall.exe\r\n"
                         "安装需要 773 KB 的空间。请腾出磁盘空间，或者换一个安装文件夹，然后重新"
                         "安装。|ok",
                         "file? D:\\p\\Uninstall.exe", "delete D:\\p\\Uninstall.exe",
                         "file? D:\\p\\Pelorin.exe", "delete D:\\p\\Pelorin.exe", "end 1"}},
        UndoRow{.name = "EntryNotWritten",
                .failEntry = true,
                .tail = {"write entry", "delete shortcut desktop Pelorin.lnk",
                         "delete shortcut start menu Pelorin.lnk",
                         "message 提示|无法在系统中登记卸载信息，安装没有完成。\r\n"
                         "请以管理员身份重新运行安装程序。|ok",
                         "file? D:\\p\\Uninstall.exe", "delete D:\\p\\Uninstall.exe",
                         "file? D:\\p\\Pelorin.exe", "delete D:\\p\\Pelorin.exe", "end 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a window: the folder page's rules decide, an existing folder is
// used without a question, and each outcome has its exit code.
TEST(SilentInstallation, FolderRulesAndExitCodes) {
  {
    // An empty folder means the default folder, which is created.
    FakeShell shell;
    EXPECT_EQ(installSilently(u"", shell), kExitNormal);
    EXPECT_TRUE(shell.logged("mkdir C:\\Program Files\\Pelorin")) << "the default folder";
  }
  {
    FakeShell shell;
    shell.folders.insert(u"D:\\pel s1");
    EXPECT_EQ(installSilently(u"D:\\pel s1", shell), kExitNormal);
    EXPECT_TRUE(shell.logged("write D:\\pel s1\\Pelorin.exe"));
  }
  for (std::u16string_view refused : {u"C:\\x /S", u"pel", u"C:\\a|b", u"Q:\\pel"}) {
    FakeShell shell;
    EXPECT_EQ(installSilently(refused, shell), kExitFolderRefused) << testing::utf8(refused);
    for (const std::string& line : shell.log) {
      EXPECT_EQ(line.rfind("drive?", 0), 0u) << "nothing but the drive asked: " << line;
    }
  }
  {
    FakeShell shell;
    shell.payloadGood = false;
    EXPECT_EQ(installSilently(u"D:\\p", shell), kExitPayloadDamaged);
  }
  {
    FakeShell shell;
    // A program file held by another program fails the install with the general failure code.
    shell.writeOutcome = FileOutcome::InUse;
    EXPECT_EQ(installSilently(u"D:\\p", shell), kExitInstallFailed);
  }
}

}  // namespace
}  // namespace setup
