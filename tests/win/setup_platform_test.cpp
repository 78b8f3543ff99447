// The installer's platform services on a real Windows API: the installation
// into real folders with the payload resource of this test program, the
// lookups, the shell link, and the folder browse dialog answered by a helper
// thread.
#include <gtest/gtest.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <windows.h>
#include <algorithm>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "forms/win/handles.h"
#include "setup/core/installation.h"
#include "setup/win/desktop_shortcut.h"
#include "setup/win/file_system.h"
#include "setup/win/folder_picker.h"
#include "setup/win/payload.h"
#include "setup/win/platform_shell.h"

namespace setup::win {
namespace {

constexpr std::size_t kPayloadSize = 150001;

// COM on the tests' thread, once, as the installer's main has it: the shell
// link and the folder browse dialog need it.
class ComApartment : public ::testing::Environment {
 public:
  // Opening COM as apartment-threaded once, before any test, covers every test in the program. If
  // it fails, the assertion stops the environment's setup. TearDown balances this with a single
  // CoUninitialize after the last test.
  void SetUp() override {
    ASSERT_TRUE(
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)));
  }
  void TearDown() override { CoUninitialize(); }
};
::testing::Environment* const comApartment = ::testing::AddGlobalTestEnvironment(new ComApartment);

// The bytes the installed program file must hold, byte for byte. Each test that installs compares
// the file against this vector. For example, i = 251 gives (1757 + 1) % 256 = 222, and i = 0 gives
// 0.
std::vector<char> expectedPayload() {
  std::vector<char> bytes(kPayloadSize);
  for (std::size_t i = 0; i < kPayloadSize; ++i) {
    bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
  }
  return bytes;
}

// Reads the whole file as raw bytes. A path that cannot be opened yields an empty vector, so a
// missing file compares unequal to any non-empty expectation.
std::vector<char> readFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes `size` copies of the single byte `fill`, replacing any earlier content of an ordinary
// file at that path.
void writeFile(const std::wstring& path, std::size_t size, char fill) {
  std::ofstream out(path.c_str(), std::ios::binary);
  std::string bytes(size, fill);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh, empty folder under the temp folder for one test.
class TempFolder {
 public:
  TempFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps separate test runs apart, and the shared counter keeps the TempFolders
    // of one run apart. InstallTest alone makes three TempFolders per test.
    path_ = std::wstring(temp) + L"pelorin-setup-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter_++);
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    // c_str() adds one more NUL after the appended one, which ends the one-item list. FO_DELETE
    // then removes the folder and everything in it, without prompts or error dialogs.
    std::wstring from = path_ + L'\0';  // double NUL for SHFileOperation
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
  }
  const std::wstring& path() const { return path_; }

 private:
  // One counter is shared by every TempFolder in the process. It only grows, so no two folders of
  // one run share a name.
  static inline int counter_ = 0;
  std::wstring path_;
};

// The real platform, with the user-facing parts recorded instead: message
// boxes, the end of the program, the uninstall entry, and a desktop and a
// Start menu of the test's own.
class RecordingPlatform : public PlatformShell {
 public:
  RecordingPlatform(std::wstring desktop, std::wstring startMenu)
      : desktop_(std::move(desktop)), startMenu_(std::move(startMenu)) {}
  // Records each message as "title|text" and always answers Ok. Tests compare these strings whole,
  // or search them for the path they must name.
  MessageAnswer message(std::u16string_view text, std::u16string_view title,
                        MessageButtons) override {
    messages.push_back(toWideString(title) + L"|" + toWideString(text));
    return MessageAnswer::Ok;
  }
  // Only the desktop shortcut sets shortcutAsked. Failure tests check that it stayed false, which
  // shows the installation stopped before reaching the shortcut step.
  bool createDesktopShortcut(std::u16string_view name, std::u16string_view target) override {
    shortcutAsked = true;
    return createShortcut(desktop_, toWideString(name), toWideString(target));
  }
  bool createStartMenuShortcut(std::u16string_view name, std::u16string_view target) override {
    return createShortcut(startMenu_, toWideString(name), toWideString(target));
  }
  // Keeps a copy of the entry instead of writing it anywhere, and reports success.
  bool writeUninstallEntry(const UninstallEntry& written) override {
    entry = written;
    return true;
  }
  // Records the exit code instead of ending the process. The starting value of -1 shows that
  // endProgram was never called.
  void endProgram(int code) override { exitCode = code; }

  std::vector<std::wstring> messages;
  bool shortcutAsked = false;
  int exitCode = -1;
  UninstallEntry entry;

 private:
  std::wstring desktop_;
  std::wstring startMenu_;
};

class InstallTest : public ::testing::Test {
 protected:
  // Runs the installer on the given folder with a track and a bar control. The bar starts 15 wide
  // and the track is 4815 wide. The result is true only for kExitNormal. The bar's final width is
  // kept so a test can check that it reached the track's width.
  bool run(const std::wstring& folder) {
    forms::Control track, bar;
    track.rect.width = 4815;
    bar.rect.width = 15;
    const bool done = install(utf16(folder), {track, bar}, platform) == kExitNormal;
    barWidth = bar.rect.width;
    return done;
  }
  std::wstring shortcutPath() const { return desktop.path() + L"\\Pelorin.lnk"; }

  TempFolder root;
  TempFolder desktop;
  TempFolder startMenu;
  // Declared after desktop and startMenu, so those folders and their paths exist before the
  // platform copies them.
  RecordingPlatform platform{desktop.path(), startMenu.path()};
  int barWidth = 0;
};

// The program file, the uninstaller (a copy of the running program), both
// shortcuts to the program file, and the entry with the sizes on disk.
TEST_F(InstallTest, IntoAFreshFolder) {
  // A name with spaces and Chinese characters. It goes through the UTF-16 conversion, into the
  // shortcuts and into the quoted uninstall command.
  const std::wstring folder = root.path() + L"\\新 的 文件夹";
  ASSERT_TRUE(run(folder));
  EXPECT_EQ(readFile(folder + L"\\Pelorin.exe"), expectedPayload());
  EXPECT_EQ(barWidth, 4815);
  EXPECT_EQ(shortcutTarget(shortcutPath()), folder + L"\\Pelorin.exe");
  EXPECT_EQ(shortcutTarget(startMenu.path() + L"\\Pelorin.lnk"), folder + L"\\Pelorin.exe");
  EXPECT_TRUE(platform.messages.empty());

  wchar_t self[MAX_PATH] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
  // The uninstaller must be an exact copy of this running test executable.
  EXPECT_TRUE(readFile(folder + L"\\Uninstall.exe") == readFile(self));
  const std::uint64_t bytes = kPayloadSize + readFile(self).size();
  // The size is rounded up to whole KB. The payload's 150001 bytes alone give (150001 + 1023) /
  // 1024 = 147; here the size of the executable is added first.
  EXPECT_EQ(platform.entry.estimatedSizeKb, (bytes + 1023) / 1024);
  // The path is quoted because the folder name contains spaces.
  EXPECT_EQ(toWideString(platform.entry.quietUninstallString),
            L"\"" + folder + L"\\Uninstall.exe\" /uninstall /S");
}

TEST_F(InstallTest, IntoAnExistingFolderOverALongerOldProgramFile) {
  const std::wstring file = root.path() + L"\\Pelorin.exe";
  // An old file three times the payload's length. If the new file were written over it without
  // truncation, its tail would remain.
  writeFile(file, kPayloadSize * 3, 'x');
  ASSERT_TRUE(run(root.path()));
  const std::vector<char> written = readFile(file);
  EXPECT_EQ(written.size(), kPayloadSize) << "exactly the payload's length";
  EXPECT_TRUE(written == expectedPayload());
}

// A hidden old program file is not an ordinary file, so it is not deleted
// first; it is written over, and must not keep the tail of its longer self.
TEST_F(InstallTest, OverAHiddenLongerOldProgramFile) {
  const std::wstring file = root.path() + L"\\Pelorin.exe";
  writeFile(file, kPayloadSize * 3, 'x');
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(run(root.path()));
  EXPECT_TRUE(readFile(file) == expectedPayload()) << "exactly the payload, nothing after it";
  EXPECT_TRUE(platform.messages.empty());
}

// A trailing backslash must still put the program file directly in that folder.
TEST_F(InstallTest, FolderEndingInABackslash) {
  ASSERT_TRUE(run(root.path() + L"\\"));
  EXPECT_EQ(readFile(root.path() + L"\\Pelorin.exe"), expectedPayload());
}

// A hidden folder of that name is not seen by the lookups; making it again
// finds it there, and the installation goes into it.
TEST_F(InstallTest, IntoAHiddenFolder) {
  // The folder already exists but is hidden, so the lookups do not see it. The installer must
  // still install into it without a message.
  const std::wstring folder = root.path() + L"\\藏";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(run(folder));
  EXPECT_EQ(readFile(folder + L"\\Pelorin.exe"), expectedPayload());
  EXPECT_TRUE(platform.messages.empty());
}

// A file stands where the folder must go: the message says so.
TEST_F(InstallTest, FileWhereTheFolderMustGo) {
  // An ordinary 5-byte file takes the folder's name, so the folder cannot be created.
  const std::wstring folder = root.path() + L"\\书";
  writeFile(folder, 5, 'x');
  EXPECT_FALSE(run(folder));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], L"提示|无法安装到这个文件夹：\r\n" + folder +
                                      L"\r\n这里已有一个同名的文件，挡住了要创建的文件夹。"
                                      L"请换一个安装文件夹，或者先移走这个文件，然后重新安装。");
  // The blocking file keeps its 5 bytes and is neither removed nor replaced.
  EXPECT_EQ(readFile(folder).size(), 5u);
  EXPECT_FALSE(platform.shortcutAsked);
}

TEST_F(InstallTest, MissingParentStopsBeforeAnythingIsWritten) {
  // The parent 无 does not exist. Folder creation makes only the last level, so the installation
  // must fail and must not create 无 either.
  const std::wstring folder = root.path() + L"\\无\\Pelorin";
  EXPECT_FALSE(run(folder));
  EXPECT_EQ(platform.exitCode, kExitInstallFailed);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find(folder), std::wstring::npos) << "names the folder";
  EXPECT_EQ(platform.messages[0].rfind(L"提示|", 0), 0u);
  EXPECT_FALSE(folderOrFileExists(root.path() + L"\\无"));
  EXPECT_FALSE(platform.shortcutAsked);
}

TEST_F(InstallTest, ProgramFileInUseStopsTheInstallation) {
  const std::wstring file = root.path() + L"\\Pelorin.exe";
  writeFile(file, 10, 'x');
  // Held open without sharing, as by a running reader.
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The share mode of 0 stops the installer from opening the file. The handle is closed before the
  // first ASSERT below, so a failing assertion cannot leave the file open for TempFolder's
  // deletion.
  EXPECT_FALSE(run(root.path()));
  CloseHandle(held);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find(file), std::wstring::npos) << "names the file";
  EXPECT_NE(platform.messages[0].find(L"请关闭正在运行的程序"), std::wstring::npos)
      << "a program holding the file is the cause";
  EXPECT_EQ(readFile(file).size(), 10u);
  EXPECT_FALSE(platform.shortcutAsked);
}

TEST_F(InstallTest, ReadOnlyOldProgramFileStopsTheInstallation) {
  const std::wstring file = root.path() + L"\\Pelorin.exe";
  writeFile(file, 10, 'x');
  // A read-only old file is refused with a specific message rather than overwritten.
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(run(root.path()));
  EXPECT_EQ(platform.exitCode, kExitInstallFailed);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], L"提示|原有的程序文件是只读的，无法替换：\r\n" + file +
                                      L"\r\n请在这个文件的属性中去掉“只读”，然后重新安装。");
  EXPECT_EQ(readFile(file).size(), 10u) << "the old file stays as it was";
  EXPECT_FALSE(platform.shortcutAsked);
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);  // lets the folder go
}

TEST_F(InstallTest, WriteFailureLeavesNoProgramFileAndNoShortcut) {
  // A folder where the program file belongs: it cannot be opened for writing.
  ASSERT_TRUE(CreateDirectoryW((root.path() + L"\\Pelorin.exe").c_str(), nullptr));
  // A folder named like the program file cannot be opened as a file for writing.
  EXPECT_FALSE(run(root.path()));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], L"提示|无法写入程序文件：\r\n" + root.path() +
                                      L"\\Pelorin.exe\r\n这里已有一个同名的文件夹，挡住了程序文件。"
                                      L"请换一个安装文件夹，或者先移走这个文件夹，然后重新安装。");
  EXPECT_EQ(platform.exitCode, kExitInstallFailed);
  // fileExists is true only for ordinary files. The folder in the way therefore does not count,
  // and no program file was left behind.
  EXPECT_FALSE(fileExists(root.path() + L"\\Pelorin.exe"));
  EXPECT_FALSE(platform.shortcutAsked);
  EXPECT_FALSE(fileExists(shortcutPath()));
}

// A drive letter that names no drive: the folder cannot be made, nothing is
// written, and the message names the folder.
TEST_F(InstallTest, ADriveThatDoesNotExistStopsBeforeAnythingIsWritten) {
  std::wstring folder;
  // Scans from Y down to M and stops at the first letter with no root directory. If every letter
  // is in use, the folder stays empty.
  for (wchar_t letter = L'Y'; letter >= L'M' && folder.empty(); --letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    if (GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) folder = root + L"Pelorin";
  }
  ASSERT_FALSE(folder.empty()) << "every drive letter from M to Y is in use";
  EXPECT_FALSE(run(folder));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find(folder), std::wstring::npos) << "names the folder";
  EXPECT_FALSE(platform.shortcutAsked);
}

// A disk too small for the payload (a small filesystem that the test script
// maps as drive PELORIN_SMALL_DRIVE): the write fails part-way, the message is
// shown, and no partial program file stays behind.
TEST_F(InstallTest, AFullDiskLeavesNoPartialProgramFile) {
  wchar_t drive[8] = {};
  // A return of 0 means the variable is unset, and the test is skipped rather than failed.
  if (!GetEnvironmentVariableW(L"PELORIN_SMALL_DRIVE", drive, 8)) {
    GTEST_SKIP() << "no small drive was mapped (mounting a filesystem is not allowed here)";
  }
  const std::wstring folder = std::wstring(drive) + L"\\Pelorin";
  // The message names the full program-file path and the space needed: 150001 bytes rounded up to
  // 147 KB.
  EXPECT_FALSE(run(folder));
  ASSERT_EQ(platform.messages.size(), 1u);
  // The stand-in payload's 150,001 bytes take 147 KB.
  EXPECT_EQ(platform.messages[0], L"提示|磁盘空间不足，无法写入：\r\n" + folder +
                                      L"\\Pelorin.exe\r\n安装需要 147 KB 的空间。"
                                      L"请腾出磁盘空间，或者换一个安装文件夹，然后重新安装。");
  EXPECT_EQ(platform.exitCode, kExitInstallFailed);
  // No attributes means nothing at all is at that path, not even a truncated file.
  EXPECT_EQ(GetFileAttributesW((folder + L"\\Pelorin.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(platform.shortcutAsked);
  // The folder lies on the mapped drive, outside any TempFolder, so it is removed here.
  RemoveDirectoryW(folder.c_str());
}

TEST(PayloadTest, MissingResourceWritesNothing) {
  TempFolder root;
  const std::wstring file = root.path() + L"\\Pelorin.exe";
  // Resource 999 is absent. Writing it fails and creates nothing, while the same path then
  // succeeds with the real payload id.
  EXPECT_EQ(writeResourceToFile(GetModuleHandleW(nullptr), 999, file), FileOutcome::Failed);
  EXPECT_FALSE(fileExists(file));
  EXPECT_EQ(writeResourceToFile(GetModuleHandleW(nullptr), kPayloadResourceId, file),
            FileOutcome::Done);
  EXPECT_EQ(readFile(file), expectedPayload());
}

TEST(LookupTest, OnlyOrdinaryEntriesCount) {
  TempFolder root;
  const std::wstring folder = root.path() + L"\\folder";
  const std::wstring file = root.path() + L"\\file.txt";
  const std::wstring hidden = root.path() + L"\\hidden.txt";
  const std::wstring system = root.path() + L"\\system.txt";
  ASSERT_EQ(createFolder(folder), FileOutcome::Done);
  writeFile(file, 1, 'a');
  writeFile(hidden, 1, 'a');
  writeFile(system, 1, 'a');
  ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_SYSTEM));
  struct Row {
    std::wstring path;
    bool folderOrFile;
    bool file;
  };
  // Each row gives a path, whether it counts as a folder or file, and whether it counts as a file.
  // Hidden and system files count as neither. A folder counts with or without a trailing
  // backslash. The empty path counts as nothing. The C: root counts as a folder but not as a file.
  const Row rows[] = {
      {folder, true, false},  {folder + L"\\", true, false},
      {file, true, true},     {hidden, false, false},
      {system, false, false}, {root.path() + L"\\missing", false, false},
      {L"", false, false},    {L"C:\\", true, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(folderOrFileExists(row.path), row.folderOrFile)
        << std::string(row.path.begin(), row.path.end());
    EXPECT_EQ(fileExists(row.path), row.file) << std::string(row.path.begin(), row.path.end());
  }
  ASSERT_EQ(deleteFile(file), FileOutcome::Done);
  EXPECT_FALSE(fileExists(file));
  // The parent a does not exist, so creating a\b fails.
  EXPECT_EQ(createFolder(root.path() + L"\\a\\b"), FileOutcome::Failed)
      << "only the last level is created";
  // Clears the system attribute so that root's destructor can delete the file with the folder.
  SetFileAttributesW(system.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(LookupTest, DrivesThatAreThereAndOnesThatAreNot) {
  // Drive letters match regardless of case.
  EXPECT_TRUE(driveExists(L"C:\\"));
  EXPECT_TRUE(driveExists(L"c:\\"));
  std::wstring missing;
  // Uses the same scan as the missing-drive install test to find a letter with no drive.
  for (wchar_t letter = L'Y'; letter >= L'M' && missing.empty(); --letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    if (GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) missing = root;
  }
  ASSERT_FALSE(missing.empty()) << "every drive letter from M to Y is in use";
  EXPECT_FALSE(driveExists(missing));
  EXPECT_FALSE(driveExists(L""));
}

// The build stored the stand-in payload's SHA-256 beside it; any other
// resource, or a missing one, does not match it.
TEST(PayloadTest, ChecksAgainstTheStoredDigest) {
  // A default-constructed shell finds the payload in this test program intact.
  EXPECT_TRUE(PlatformShell().payloadIntact());
  const HMODULE self = GetModuleHandleW(nullptr);
  EXPECT_TRUE(payloadMatchesDigest(self, kPayloadResourceId, kPayloadDigestResourceId));
  // The digest resource itself, checked as if it were the payload, does not match the stored
  // digest. A missing digest resource (999) does not match either.
  EXPECT_FALSE(payloadMatchesDigest(self, kPayloadDigestResourceId, kPayloadDigestResourceId));
  EXPECT_FALSE(payloadMatchesDigest(self, kPayloadResourceId, 999));
}

// Folders as the uninstaller sees them: every entry counts, hidden ones too,
// and only an empty folder is removed.
TEST(LookupTest, FolderContentsAndRemoval) {
  TempFolder root;
  const std::wstring folder = root.path() + L"\\p";
  ASSERT_EQ(createFolder(folder), FileOutcome::Done);
  EXPECT_TRUE(folderContents(folder).empty());
  writeFile(folder + L"\\笔记.txt", 1, 'a');
  ASSERT_TRUE(SetFileAttributesW((folder + L"\\笔记.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
  // Hidden entries are listed. Names come back without the folder's path, and a trailing backslash
  // on the folder changes nothing.
  EXPECT_EQ(folderContents(folder), std::vector<std::wstring>{L"笔记.txt"});
  EXPECT_EQ(folderContents(folder + L"\\"), std::vector<std::wstring>{L"笔记.txt"});
  // A folder with any entry, even a hidden one, is reported NotEmpty and left in place.
  EXPECT_EQ(removeFolder(folder), FileOutcome::NotEmpty);
  SetFileAttributesW((folder + L"\\笔记.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(deleteFile(folder + L"\\笔记.txt"), FileOutcome::Done);
  EXPECT_EQ(removeFolder(folder), FileOutcome::Done);
  EXPECT_FALSE(folderOrFileExists(folder));
  EXPECT_TRUE(folderContents(folder).empty()) << "a missing folder holds nothing";
}

TEST(PayloadTest, SizeIsTheResourcesOwn) {
  PlatformShell platform;
  EXPECT_EQ(platform.payloadSize(), kPayloadSize);
  // A missing resource has size 0 rather than causing an error.
  EXPECT_EQ(resourceSize(GetModuleHandleW(nullptr), 999), 0u);
}

TEST(ShortcutTest, TargetsTheProgramFileAndSetsNothingElse) {
  TempFolder root;
  const std::wstring target = L"C:\\Program Files\\Pelorin\\Pelorin.exe";
  ASSERT_TRUE(createShortcut(root.path(), L"Pelorin.lnk", target));
  forms::win::ComPtr<IShellLinkW> link;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkW, link.putVoid())));
  forms::win::ComPtr<IPersistFile> file;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.putVoid())));
  EXPECT_TRUE(SUCCEEDED(file->Load((root.path() + L"\\Pelorin.lnk").c_str(), STGM_READ)));
  wchar_t text[MAX_PATH] = {};
  // SLGP_RAWPATH returns the stored path as written, without expanding environment strings.
  EXPECT_TRUE(SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)));
  EXPECT_EQ(std::wstring(text), target);
  // Each buffer is cleared before the next getter, so a getter that writes nothing yields an empty
  // string instead of the previous text.
  text[0] = 0;
  link->GetArguments(text, MAX_PATH);
  EXPECT_EQ(std::wstring(text), L"");
  text[0] = 0;
  link->GetWorkingDirectory(text, MAX_PATH);
  EXPECT_EQ(std::wstring(text), L"");
  text[0] = 0;
  link->GetDescription(text, MAX_PATH);
  EXPECT_EQ(std::wstring(text), L"");
  int icon = 0;
  text[0] = 0;
  link->GetIconLocation(text, MAX_PATH, &icon);
  EXPECT_EQ(std::wstring(text), L"");
  // Starts at 1, so reading 0 shows that GetHotkey actually wrote a value.
  WORD hotkey = 1;
  link->GetHotkey(&hotkey);
  EXPECT_EQ(hotkey, 0);
}

TEST(ShortcutTest, AMissingFolderIsAFailureNotACrash) {
  // Both a folder that does not exist and an empty folder path must return false.
  EXPECT_FALSE(createShortcut(L"C:\\no such folder\\at all", L"Pelorin.lnk", L"C:\\x.exe"));
  EXPECT_FALSE(createShortcut(L"", L"Pelorin.lnk", L"C:\\x.exe"));
  EXPECT_FALSE(desktopFolder().empty());
  EXPECT_FALSE(startMenuFolder().empty());
  // A link that cannot be loaded yields an empty target.
  EXPECT_EQ(shortcutTarget(L"C:\\no such folder\\Pelorin.lnk"), L"");
}

// Finds the browse dialog of this process, notes its texts and presses a button.
class DialogAnswerer {
 public:
  // thread_ is the last member declared, so texts, answered and button_ are all initialized before
  // the thread runs. The destructor joins, so the object outlives the thread.
  explicit DialogAnswerer(int button) : button_(button), thread_([this] { run(); }) {}
  ~DialogAnswerer() { thread_.join(); }
  std::vector<std::wstring> texts;
  std::atomic<bool> answered{false};

 private:
  // Collects each child window's text, up to 255 characters. Returning TRUE continues the
  // enumeration.
  static BOOL CALLBACK noteText(HWND child, LPARAM self) {
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    reinterpret_cast<DialogAnswerer*>(self)->texts.push_back(text);
    return TRUE;
  }
  // Acts only on a visible standard dialog (class #32770) in this process. It records the dialog's
  // texts, posts the button's command and returns FALSE to stop EnumWindows.
  static BOOL CALLBACK answerDialog(HWND window, LPARAM self) {
    auto* me = reinterpret_cast<DialogAnswerer*>(self);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (process != GetCurrentProcessId() || std::wstring(cls) != L"#32770" ||
        !IsWindowVisible(window)) {
      return TRUE;
    }
    EnumChildWindows(window, noteText, self);
    PostMessageW(window, WM_COMMAND, me->button_, 0);
    me->answered = true;
    return FALSE;
  }
  void run() {
    // Polls every 50 ms for up to 200 tries, about ten seconds, and stops as soon as a dialog has
    // been answered.
    for (int tries = 0; tries < 200 && !answered; ++tries) {
      Sleep(50);
      EnumWindows(answerDialog, reinterpret_cast<LPARAM>(this));
    }
  }
  int button_;
  std::thread thread_;
};

TEST(FolderPickerTest, OkReturnsThePathAndCancelReturnsNothing) {
  HWND owner = nullptr;
  std::wstring chosen;
  std::vector<std::wstring> texts;
  {
    DialogAnswerer answerer(IDOK);
    // chooseFolder blocks in the dialog until the helper thread posts IDOK. The wait that follows
    // keeps texts from being read before the helper has finished writing them.
    chosen = FolderPicker().chooseFolder(owner, L"请选择文件夹");
    while (!answerer.answered) Sleep(10);
    texts = answerer.texts;
  }
  // OK on the first selection, the desktop, gives the desktop's folder.
  EXPECT_EQ(chosen, desktopFolder());
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"请选择文件夹"), texts.end())
      << "the title shows as the prompt";
  {
    DialogAnswerer answerer(IDCANCEL);
    chosen = FolderPicker().chooseFolder(owner, L"请选择文件夹");
    // By the time chooseFolder returns, the dialog has been closed, so the answerer must already
    // have answered.
    EXPECT_TRUE(answerer.answered);
  }
  EXPECT_EQ(chosen, L"");
}

}  // namespace
}  // namespace setup::win
