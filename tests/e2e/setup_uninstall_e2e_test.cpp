// The installer and its uninstaller the way Windows and an administrator run
// them: a silent installation with a folder on the command line, the entry
// in the list of installed programs with every value, the Start menu and
// desktop shortcuts; the uninstall entry's quiet command run as Windows runs
// it, which removes all of that and keeps a file of the user's; the wizard's
// installation removed by the uninstaller, asked No and then Yes; and a copy
// of the installer with one byte of its payload changed, which writes nothing.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "forms/win/handles.h"
#include "setup/core/setup_shell.h"
#include "setup/win/desktop_shortcut.h"
#include "tests/e2e/driver/driver.h"
#include "tests/e2e/setup_wizard_driving.h"

namespace {

using namespace e2e;
using namespace setup_e2e;

const wchar_t kEntryKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pelorin";

// Runs a command line as Windows runs an uninstall entry's command (the
// program found by the command line itself), waits for its end and returns
// its exit code.
DWORD runToEnd(const std::wstring& commandLine) {
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    throw Failure("could not run " + utf8(commandLine) + " (" + lastErrorText() + ")");
  }
  CloseHandle(info.hThread);
  const forms::win::KernelHandle process(info.hProcess);
  if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 0xE2E);
    throw Failure("still running after a minute: " + utf8(commandLine));
  }
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  return code;
}

// A value of the uninstall entry, from the registry view of this test's own
// width, which is the installer's; nothing when it is not there.
std::optional<std::wstring> entryText(const wchar_t* name) {
  wchar_t text[1024] = {};
  DWORD bytes = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kEntryKey, name, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(text);
}

std::optional<DWORD> entryNumber(const wchar_t* name) {
  DWORD value = 0;
  DWORD bytes = sizeof value;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kEntryKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

bool entryExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kEntryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

std::wstring knownFolder(REFKNOWNFOLDERID id) {
  forms::win::TaskMemory<PWSTR> path;
  if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, path.put())) || !path) return L"";
  return path.get();
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The product version the installer carries in its version resource.
std::wstring installerVersion(const std::wstring& installer) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(installer.c_str(), &handle);
  std::vector<BYTE> data(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (size == 0 || !GetFileVersionInfoW(installer.c_str(), 0, size, data.data()) ||
      !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length)) {
    return L"";
  }
  return std::to_wstring(HIWORD(info->dwProductVersionMS)) + L"." +
         std::to_wstring(LOWORD(info->dwProductVersionMS)) + L"." +
         std::to_wstring(HIWORD(info->dwProductVersionLS)) + L"." +
         std::to_wstring(LOWORD(info->dwProductVersionLS));
}

const wchar_t kSessionManager[] = L"System\\CurrentControlSet\\Control\\Session Manager";

// The renames and deletions the system makes when the computer next starts,
// as it keeps them: pairs of names, the first with "\\??\\" before it, the
// second the new name, empty for a deletion.
std::vector<std::wstring> pendingOperations() {
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations",
                   RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 2);
  RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations",
               RRF_RT_REG_MULTI_SZ, nullptr, text.data(), &bytes);
  // The names follow one another, each ending in a NUL; an empty one is a
  // name too, so the value's length says where they end.
  std::vector<std::wstring> names;
  const std::size_t length = bytes / sizeof(wchar_t);
  for (std::size_t at = 0; at < length;) {
    const std::size_t end =
        std::find(text.begin() + at, text.begin() + length, L'\0') - text.begin();
    names.emplace_back(text.data() + at, end - at);
    at = end + 1;
  }
  // The value ends in two NULs: one empty name too many.
  if (names.size() % 2 == 1 && names.back().empty()) names.pop_back();
  return names;
}

// The files and folders a restart deletes.
std::vector<std::wstring> pendingDeletions() {
  const std::vector<std::wstring> names = pendingOperations();
  std::vector<std::wstring> deleted;
  for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
    if (names[i + 1].empty()) {
      std::wstring name = names[i];
      if (name.rfind(L"\\??\\", 0) == 0) name.erase(0, 4);
      deleted.push_back(name);
    }
  }
  return deleted;
}

// Takes back what an earlier uninstallation into the folder asked a restart
// to do, so that each test sees only its own.
void forgetPendingOperationsUnder(const std::wstring& folder) {
  const std::vector<std::wstring> names = pendingOperations();
  std::wstring kept;
  for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
    if (names[i].find(folder) != std::wstring::npos) continue;
    kept += names[i] + L'\0' + names[i + 1] + L'\0';
  }
  if (kept.empty()) {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations");
    return;
  }
  kept += L'\0';
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations", REG_MULTI_SZ,
                  kept.data(), static_cast<DWORD>(kept.size() * sizeof(wchar_t)));
}

bool pendingDeletion(const std::wstring& path) {
  const std::vector<std::wstring> deleted = pendingDeletions();
  return std::any_of(deleted.begin(), deleted.end(), [&](const std::wstring& name) {
    return lstrcmpiW(name.c_str(), path.c_str()) == 0;
  });
}

class SetupUninstallE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    desktopShortcut = setup::win::desktopFolder() + L"\\Pelorin.lnk";
    startMenuShortcut = knownFolder(FOLDERID_CommonPrograms) + L"\\Pelorin.lnk";
    ASSERT_NE(startMenuShortcut, L"\\Pelorin.lnk");
    clear();
  }
  void TearDown() override {
    clear();
    CoUninitialize();
  }
  // Nothing of an earlier run: the folder, the shortcuts, the entry.
  void clear() {
    for (const wchar_t* name : {L"Pelorin.exe", L"Uninstall.exe", L"我的笔记.txt"}) {
      DeleteFileW((folder + L"\\" + name).c_str());
    }
    RemoveDirectoryW(folder.c_str());
    DeleteFileW(desktopShortcut.c_str());
    DeleteFileW(startMenuShortcut.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kEntryKey);
    forgetPendingOperationsUnder(folder);
  }

  // Everything an installation into the folder leaves, checked.
  void expectInstalled() {
    const std::wstring programFile = folder + L"\\Pelorin.exe";
    const std::wstring uninstaller = folder + L"\\Uninstall.exe";
    EXPECT_TRUE(readFile(programFile) == readFile(windowsBuildPath(kPayload)))
        << "the program file is the payload, byte for byte";
    EXPECT_TRUE(readFile(uninstaller) == readFile(windowsBuildPath(kSetup)))
        << "the uninstaller is the installer";
    EXPECT_EQ(shortcutTarget(desktopShortcut), programFile);
    EXPECT_EQ(shortcutTarget(startMenuShortcut), programFile);

    EXPECT_EQ(entryText(L"DisplayName"), L"Pelorin");
    EXPECT_EQ(entryText(L"DisplayVersion"), installerVersion(windowsBuildPath(kSetup)));
    EXPECT_EQ(entryText(L"Publisher"), L"小禾苗教育软件工作室");
    EXPECT_EQ(entryText(L"DisplayIcon"), programFile);
    EXPECT_EQ(entryText(L"InstallLocation"), folder);
    EXPECT_EQ(entryText(L"UninstallString"), L"\"" + uninstaller + L"\" /uninstall");
    EXPECT_EQ(entryText(L"QuietUninstallString"), L"\"" + uninstaller + L"\" /uninstall /S");
    EXPECT_EQ(entryText(L"URLInfoAbout"), L"http://www.xiaohemiao.example/");
    const std::size_t bytes = readFile(programFile).size() + readFile(uninstaller).size();
    EXPECT_EQ(entryNumber(L"EstimatedSize"), (bytes + 1023) / 1024);
    EXPECT_EQ(entryNumber(L"NoModify"), 1u);
    EXPECT_EQ(entryNumber(L"NoRepair"), 1u);
  }

  // What the uninstaller removes is gone, and the uninstaller itself, which
  // runs from the folder, goes when the computer next starts.
  void expectUninstalled() {
    EXPECT_FALSE(exists(folder + L"\\Pelorin.exe"));
    EXPECT_FALSE(exists(desktopShortcut));
    EXPECT_FALSE(exists(startMenuShortcut));
    EXPECT_FALSE(entryExists());
    EXPECT_TRUE(pendingDeletion(folder + L"\\Uninstall.exe"));
  }

  std::wstring shortcutTarget(const std::wstring& link) { return setup::win::shortcutTarget(link); }

  const std::wstring folder = L"C:\\pel s1";
  std::wstring desktopShortcut;
  std::wstring startMenuShortcut;
};

TEST_F(SetupUninstallE2E, SilentInstallThenQuietUninstallKeepsTheUsersFile) {
  const std::wstring setup = L"\"" + windowsBuildPath(kSetup) + L"\"";
  EXPECT_EQ(runToEnd(setup + L" /S /D=" + folder), static_cast<DWORD>(setup::kExitNormal));
  expectInstalled();

  // A file of the user's in the folder.
  const std::wstring planted = folder + L"\\我的笔记.txt";
  {
    HANDLE file = CreateFileW(planted.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
  }
  const std::optional<std::wstring> quiet = entryText(L"QuietUninstallString");
  ASSERT_TRUE(quiet);
  EXPECT_EQ(runToEnd(*quiet), static_cast<DWORD>(setup::kExitNormal));
  expectUninstalled();
  EXPECT_TRUE(exists(planted)) << "the user's file stays";
  EXPECT_FALSE(pendingDeletion(folder)) << "and so does the folder that holds it";
}

// The wizard installs; the uninstaller asks first: No removes nothing, Yes
// removes it all and says what went.
TEST_F(SetupUninstallE2E, WizardInstallThenUninstallerAnsweredNoThenYes) {
  {
    Process setup = Process::start(windowsBuildPath(kSetup));
    const Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
    goToFolderPage(wizard);
    installFromFolderPage(setup, wizard, folder);
    waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
    wizard.click(scaled(kCloseBox));  // ends without starting the reader
    EXPECT_EQ(setup.waitForExit(), static_cast<DWORD>(setup::kExitNormal));
  }
  expectInstalled();

  const std::wstring uninstaller = folder + L"\\Uninstall.exe";
  {
    Process run = Process::start(uninstaller, L"/uninstall");
    const MessageDialog question = MessageDialog::waitFor(run);
    EXPECT_EQ(question.text(), L"确定要从你的电脑上删除《Pelorin》吗？");
    EXPECT_EQ(question.title(), L"卸载《Pelorin》");
    Screenshot::ofScreen().save(L"uninstall-question");
    question.press(IDNO);
    EXPECT_EQ(run.waitForExit(), static_cast<DWORD>(setup::kExitNormal));
  }
  expectInstalled();

  {
    Process run = Process::start(uninstaller, L"/uninstall");
    MessageDialog::waitFor(run).press(IDYES);
    const MessageDialog done = MessageDialog::waitFor(run);
    Screenshot::ofScreen().save(L"uninstall-done");
    EXPECT_EQ(done.text().rfind(L"《Pelorin》已从你的电脑上删除。", 0), 0u) << utf8(done.text());
    EXPECT_NE(done.text().find(L"卸载程序和安装文件夹 " + folder), std::wstring::npos)
        << utf8(done.text());
    done.press(IDOK);
    EXPECT_EQ(run.waitForExit(), static_cast<DWORD>(setup::kExitNormal));
  }
  expectUninstalled();
  EXPECT_TRUE(pendingDeletion(folder)) << "the emptied folder goes with the uninstaller";
}

// A copy of the installer with one byte of its payload changed, as a broken
// download: silently its own exit code, in the wizard the message; nothing
// written either way.
TEST_F(SetupUninstallE2E, DamagedPayloadWritesNothing) {
  std::vector<char> image = readFile(windowsBuildPath(kSetup));
  const std::vector<char> payload = readFile(windowsBuildPath(kPayload));
  ASSERT_FALSE(payload.empty());
  const auto at = std::search(image.begin(), image.end(), payload.begin(), payload.end());
  ASSERT_NE(at, image.end()) << "the payload lies in the installer whole";
  at[static_cast<std::ptrdiff_t>(payload.size() / 2)] ^= 0x01;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring damaged = std::wstring(temp) + L"PelorinSetup-damaged-" +
                               std::to_wstring(GetCurrentProcessId()) + L".exe";
  {
    std::ofstream out(damaged.c_str(), std::ios::binary);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
  }

  EXPECT_EQ(runToEnd(L"\"" + damaged + L"\" /S /D=" + folder),
            static_cast<DWORD>(setup::kExitPayloadDamaged));
  EXPECT_FALSE(exists(folder));
  EXPECT_FALSE(entryExists());

  {
    Process setup = Process::start(damaged);
    const Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
    goToFolderPage(wizard);
    installFromFolderPage(setup, wizard, folder);
    const MessageDialog message = MessageDialog::waitFor(setup);
    EXPECT_EQ(message.text(), L"安装程序已损坏，请重新下载。");
    Screenshot::ofScreen().save(L"setup-damaged");
    message.press(IDOK);
    EXPECT_EQ(setup.waitForExit(), static_cast<DWORD>(setup::kExitPayloadDamaged));
  }
  EXPECT_FALSE(exists(folder));
  EXPECT_FALSE(exists(desktopShortcut));
  EXPECT_FALSE(exists(startMenuShortcut));
  EXPECT_FALSE(entryExists());
  DeleteFileW(damaged.c_str());
}

}  // namespace
