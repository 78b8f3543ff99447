// What the uninstaller removes, as the calls it makes of the platform, and
// what it leaves: the user's own files, shortcuts the user pointed elsewhere,
// and everything when the user says No or the reader is still running.
#include <gtest/gtest.h>

#include "setup/core/uninstallation.h"
#include "tests/host/setup_fake_shell.h"

namespace setup {
namespace {

using testing::FakeShell;

// Installed into "D:\书 房": the program file, the uninstaller, both
// shortcuts, the entry and the user's reading position.
class UninstallationTest : public ::testing::Test {
 protected:
  UninstallationTest() {
    shell.ownFile = u"D:\\书 房\\Uninstall.exe";
    shell.folders = {u"D:\\书 房", u"C:\\Users\\Mum\\AppData\\Roaming\\Pelorin"};
    shell.files = {u"D:\\书 房\\Pelorin.exe", u"D:\\书 房\\Uninstall.exe", std::u16string(kRecord)};
    shell.shortcuts[{ShortcutPlace::Desktop, u"Pelorin.lnk"}] = u"D:\\书 房\\Pelorin.exe";
    shell.shortcuts[{ShortcutPlace::StartMenu, u"Pelorin.lnk"}] = u"D:\\书 房\\Pelorin.exe";
    shell.entryWritten = true;
    shell.entry.installLocation = u"D:\\书 房";
    // What the folder holds once the program file is gone.
    shell.contents[u"D:\\书 房"] = {u"Uninstall.exe"};
  }

  static constexpr std::u16string_view kRecord =
      u"C:\\Users\\Mum\\AppData\\Roaming\\Pelorin\\position.dat";
  FakeShell shell;
};

const std::vector<std::string> kRemovesEverything = {
    "reader running?",
    "file? D:\\书 房\\Pelorin.exe",
    "delete D:\\书 房\\Pelorin.exe",
    "target? desktop Pelorin.lnk",
    "delete shortcut desktop Pelorin.lnk",
    "target? start menu Pelorin.lnk",
    "delete shortcut start menu Pelorin.lnk",
    "entry folder?",
    "remove entry",
    "file? C:\\Users\\Mum\\AppData\\Roaming\\Pelorin\\position.dat",
    "delete C:\\Users\\Mum\\AppData\\Roaming\\Pelorin\\position.dat",
    "exists C:\\Users\\Mum\\AppData\\Roaming\\Pelorin",
    "rmdir C:\\Users\\Mum\\AppData\\Roaming\\Pelorin",
    "remove at restart D:\\书 房\\Uninstall.exe",
    "remove at restart D:\\书 房",
};

TEST_F(UninstallationTest, AskedYesRemovesEverythingAndSaysWhat) {
  shell.answers = {MessageAnswer::Yes};
  EXPECT_EQ(uninstall(shell, false), kExitNormal);
  std::vector<std::string> expected = {
      "message 卸载《Pelorin》|确定要从你的电脑上删除《Pelorin》吗？|yesno"};
  expected.insert(expected.end(), kRemovesEverything.begin(), kRemovesEverything.end());
  expected.push_back(
      "message 卸载《Pelorin》|《Pelorin》已从你的电脑上删除。已删除："
      "\r\n  程序文件 D:\\书 房\\Pelorin.exe"
      "\r\n  桌面上的快捷方式"
      "\r\n  「开始」菜单中的快捷方式"
      "\r\n  “应用和功能”中的登记"
      "\r\n  你的阅读位置记录"
      "\r\n  卸载程序和安装文件夹 D:\\书 房（重新启动电脑时删除）|ok");
  EXPECT_EQ(shell.log, expected);
  EXPECT_TRUE(shell.shortcuts.empty());
  EXPECT_FALSE(shell.entryWritten);
}

TEST_F(UninstallationTest, SilentRemovesTheSameAndShowsNothing) {
  EXPECT_EQ(uninstall(shell, true), kExitNormal);
  EXPECT_EQ(shell.log, kRemovesEverything);
}

TEST_F(UninstallationTest, AskedNoRemovesNothing) {
  shell.answers = {MessageAnswer::No};
  EXPECT_EQ(uninstall(shell, false), kExitNormal);
  EXPECT_EQ(shell.log, (std::vector<std::string>{
                           "message 卸载《Pelorin》|确定要从你的电脑上删除《Pelorin》吗？|yesno"}));
  EXPECT_TRUE(shell.entryWritten);
  EXPECT_EQ(shell.shortcuts.size(), 2u);
}

// The user's own file keeps the folder; the uninstaller still goes at restart.
TEST_F(UninstallationTest, FolderWithTheUsersFileStays) {
  shell.contents[u"D:\\书 房"] = {u"UNINSTALL.EXE", u"宝宝的照片.jpg"};
  EXPECT_EQ(uninstall(shell, true), kExitNormal);
  EXPECT_TRUE(shell.logged("remove at restart D:\\书 房\\Uninstall.exe"));
  EXPECT_FALSE(shell.logged("remove at restart D:\\书 房"));

  shell.log.clear();
  shell.answers = {MessageAnswer::Yes};
  shell.files.insert(u"D:\\书 房\\Pelorin.exe");
  uninstall(shell, false);
  EXPECT_NE(shell.log.back().find("安装文件夹 D:\\书 房：其中还有别的文件，已保留。"),
            std::string::npos)
      << shell.log.back();
}

// A shortcut is removed only while it points at this program file, written
// with any case of letters and either slash; one the user pointed elsewhere
// is the user's.
TEST_F(UninstallationTest, OnlyShortcutsToThisProgramGo) {
  shell.shortcuts[{ShortcutPlace::Desktop, u"Pelorin.lnk"}] = u"d:/书 房/PELORIN.exe";
  shell.shortcuts[{ShortcutPlace::StartMenu, u"Pelorin.lnk"}] = u"E:\\新版\\Pelorin.exe";
  EXPECT_EQ(uninstall(shell, true), kExitNormal);
  EXPECT_TRUE(shell.logged("delete shortcut desktop Pelorin.lnk"));
  EXPECT_FALSE(shell.logged("delete shortcut start menu Pelorin.lnk"));
  EXPECT_EQ(shell.shortcuts.size(), 1u);
}

// The entry is removed only while it names this folder, written with a
// trailing separator or not; an entry of a later installation elsewhere
// stays, as its shortcuts do.
TEST_F(UninstallationTest, OnlyTheEntryOfThisFolderGoes) {
  shell.entry.installLocation = u"d:/书 房/";
  EXPECT_EQ(uninstall(shell, true), kExitNormal);
  EXPECT_FALSE(shell.entryWritten);

  shell.entryWritten = true;
  shell.entry.installLocation = u"E:\\新版";
  shell.files.insert(u"D:\\书 房\\Pelorin.exe");
  shell.log.clear();
  EXPECT_EQ(uninstall(shell, true), kExitNormal);
  EXPECT_FALSE(shell.logged("remove entry"));
  EXPECT_TRUE(shell.entryWritten);
}

// Nothing of the user's reading yet, or no shortcuts: nothing to remove is
// no fault.
TEST_F(UninstallationTest, WhatIsAlreadyGoneIsNoFault) {
  shell.files.erase(std::u16string(kRecord));
  shell.folders.erase(u"C:\\Users\\Mum\\AppData\\Roaming\\Pelorin");
  shell.shortcuts.clear();
  EXPECT_EQ(uninstall(shell, true), kExitNormal);
  EXPECT_FALSE(shell.logged("delete C:\\Users\\Mum\\AppData\\Roaming\\Pelorin\\position.dat"));
  EXPECT_FALSE(shell.logged("rmdir C:\\Users\\Mum\\AppData\\Roaming\\Pelorin"));
  EXPECT_FALSE(shell.logged("delete shortcut desktop Pelorin.lnk"));
  EXPECT_TRUE(shell.logged("remove entry"));
}

TEST_F(UninstallationTest, RunningReaderIsClosedFirst) {
  // Asked to close it, the user does and presses Retry.
  shell.answers = {MessageAnswer::Yes, MessageAnswer::Retry};
  shell.readerRunningAnswers = {true, false};
  EXPECT_EQ(uninstall(shell, false), kExitNormal);
  EXPECT_EQ(shell.log[1], "reader running?");
  EXPECT_EQ(shell.log[2],
            "message 卸载《Pelorin》|《Pelorin》正在运行。请先关闭它，然后点“重试”。|retrycancel");
  EXPECT_EQ(shell.log[3], "reader running?");
  EXPECT_TRUE(shell.logged("delete D:\\书 房\\Pelorin.exe"));
}

TEST_F(UninstallationTest, RunningReaderLeftOpenRemovesNothing) {
  shell.answers = {MessageAnswer::Yes, MessageAnswer::Cancel};
  shell.readerRunningAnswers = {true};
  EXPECT_EQ(uninstall(shell, false), kExitReaderRunning);
  EXPECT_EQ(shell.log.size(), 3u) << "the question, the check, the request to close it";

  FakeShell silent;
  silent.readerRunningAnswers = {true};
  EXPECT_EQ(uninstall(silent, true), kExitReaderRunning);
  EXPECT_EQ(silent.log, (std::vector<std::string>{"reader running?"}));
}

// A program file that cannot go stops everything, so that the entry and the
// shortcuts stay for another try; the message says why.
TEST_F(UninstallationTest, ProgramFileThatCannotGoKeepsTheRest) {
  shell.deleteOutcome = FileOutcome::InUse;
  shell.answers = {MessageAnswer::Yes};
  EXPECT_EQ(uninstall(shell, false), kExitUninstallIncomplete);
  EXPECT_EQ(shell.log.back(),
            "message 卸载《Pelorin》|无法删除：\r\n  程序文件 D:\\书 房\\Pelorin.exe\r\n"
            "    它正被另一个程序使用。请关闭那个程序，然后重新卸载。|ok");
  EXPECT_FALSE(shell.logged("remove entry"));
  EXPECT_TRUE(shell.entryWritten);
  EXPECT_EQ(shell.shortcuts.size(), 2u);
}

// A part that cannot go is reported beside what went; the rest goes on.
TEST_F(UninstallationTest, EntryThatCannotGoIsReported) {
  shell.failEntry = true;
  EXPECT_EQ(uninstall(shell, true), kExitUninstallIncomplete);
  EXPECT_TRUE(shell.logged("remove at restart D:\\书 房\\Uninstall.exe"));

  shell.log.clear();
  shell.files.insert(u"D:\\书 房\\Pelorin.exe");
  shell.answers = {MessageAnswer::Yes};
  EXPECT_EQ(uninstall(shell, false), kExitUninstallIncomplete);
  const std::string& last = shell.log.back();
  EXPECT_EQ(last.rfind("message 卸载《Pelorin》|已删除：\r\n  程序文件", 0), 0u) << last;
  EXPECT_NE(last.find("无法删除：\r\n  “应用和功能”中的登记\r\n    请确认你有管理员权限"),
            std::string::npos)
      << last;
}

}  // namespace
}  // namespace setup
