// The installer end to end: the real PelorinSetup.exe on a Wine desktop,
// driven by real clicks and keys through all six steps, then the installed
// program, the desktop shortcut, and cancelling; the whole wizard by the
// keyboard alone; folders refused on the folder page, and what the user is
// told when the program file cannot be written.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <objbase.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "forms/win/handles.h"
#include "setup/win/desktop_shortcut.h"
#include "tests/e2e/driver/driver.h"
#include "tests/e2e/setup_wizard_driving.h"

namespace {

using namespace e2e;
using namespace setup_e2e;

// Whether the folder holds nothing at all.
bool folderIsEmpty(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool empty = true;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return empty;
}

// A drive letter that names no drive.
std::wstring missingDriveLetter() {
  for (wchar_t letter = L'Y'; letter >= L'M'; --letter) {
    const std::wstring root = std::wstring(1, letter) + L":\\";
    if (GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) return std::wstring(1, letter);
  }
  throw Failure("every drive letter from M to Y is in use");
}

// The target a shell link names, as stored; empty when it cannot be read.
std::wstring shortcutTarget(const std::wstring& link) {
  forms::win::ComPtr<IShellLinkW> shellLink;
  forms::win::ComPtr<IPersistFile> file;
  wchar_t target[MAX_PATH] = {};
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              shellLink.putVoid())) ||
      FAILED(shellLink->QueryInterface(IID_IPersistFile, file.putVoid())) ||
      FAILED(file->Load(link.c_str(), STGM_READ)) ||
      FAILED(shellLink->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) {
    return L"";
  }
  return target;
}

// Waits for the program to run and have a visible window, then ends it.
void expectStartedAndEnd(const std::wstring& programFile, const wchar_t* how) {
  DWORD id = 0;
  const bool started =
      waitFor([&] { return (id = processRunning(programFile)) != 0; }, std::chrono::seconds(10));
  ASSERT_TRUE(started) << how << ": the installed program did not start";
  HWND shown = nullptr;
  waitFor(
      [&] {
        HWND window = nullptr;
        while ((window = FindWindowExW(nullptr, window, nullptr, nullptr)) != nullptr) {
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == id && IsWindowVisible(window)) {
            shown = window;
            return true;
          }
        }
        return false;
      },
      std::chrono::seconds(10));
  EXPECT_NE(shown, nullptr) << how << ": the installed program shows no window";
  // Let it paint its start screen before the screenshot.
  if (shown) Window(shown).waitIdle();
  Screenshot::ofScreen().save(shotName(L"setup-started-" + std::wstring(how)));
  endProcess(id);
}

class SetupWizardE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // Wine hands out the same process ids run after run: the clock keeps the
    // folder of each run new.
    parent = std::wstring(temp) + L"pelorin-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             std::to_wstring(GetTickCount64());
    CreateDirectoryW(parent.c_str(), nullptr);
    folder = parent + L"\\儿童 读物";
    shortcut = setup::win::desktopFolder() + L"\\Pelorin.lnk";
    DeleteFileW(shortcut.c_str());
  }
  void TearDown() override {
    // Leave nothing installed behind: the program file, its folder, the parent.
    DeleteFileW((folder + L"\\Pelorin.exe").c_str());
    DeleteFileW((folder + L"\\Uninstall.exe").c_str());
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(parent.c_str());
    CoUninitialize();
  }

  std::wstring parent;    // exists
  std::wstring folder;    // made by the installer, with a blank in its name
  std::wstring shortcut;  // on the desktop
};

TEST_F(SetupWizardE2E, WholeWizardByClicks) {
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  // The design's 502 x 396 pixels, scaled, centred on the screen.
  const Pixel size = scaled(kWizardSize);
  EXPECT_NEAR(wizard.clientSize().cx, size.x, 1);
  EXPECT_NEAR(wizard.clientSize().cy, size.y, 1);
  const RECT outer = wizard.outerRect();
  const SIZE screen = screenSize();
  EXPECT_NEAR(outer.left + outer.right, screen.cx, 2) << "centred across";
  EXPECT_NEAR(outer.top + outer.bottom, screen.cy, 2) << "centred down";

  // Welcome: Back masked, Next and Cancel shown; Back does nothing.
  EXPECT_TRUE(looksMasked(wizard, kBack));
  EXPECT_FALSE(looksMasked(wizard, kNext));
  EXPECT_FALSE(looksMasked(wizard, kCancel));
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-0-welcome"));
  wizard.click(scaled(kBack));
  EXPECT_FALSE(agreementShows(wizard));

  // Agreement: Next masked until the terms are accepted.
  wizard.click(scaled(kNext));
  ASSERT_TRUE(agreementBox(wizard).visible());
  EXPECT_EQ(textOf(agreementBox(wizard)).find(L'#'), std::wstring::npos);
  EXPECT_TRUE(looksMasked(wizard, kNext));
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-1-agreement"));
  wizard.click(scaled(kNext));
  EXPECT_TRUE(agreementBox(wizard).visible()) << "a masked Next ignores the click";
  wizard.click(scaled(kAccept));
  EXPECT_FALSE(looksMasked(wizard, kNext));
  wizard.click(scaled(kNext));

  // Folder: the default path, the folder picker (Cancel, then OK), a typed path.
  Window path = pathBox(wizard);
  ASSERT_TRUE(path.visible());
  EXPECT_EQ(textOf(path), L"C:\\Program Files\\Pelorin");
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-2-folder"));
  typePath(wizard, L"D:\\别处");
  wizard.click(scaled(kChange));
  MessageDialog::waitFor(setup).press(IDCANCEL);
  EXPECT_EQ(textOf(path), L"C:\\Program Files\\Pelorin") << "cancel gives the default";
  wizard.click(scaled(kChange));
  {
    MessageDialog picker = MessageDialog::waitFor(setup);
    Screenshot::ofScreen().save(shotName(L"setup-2-folder-picker"));
    picker.press(IDOK);
  }
  EXPECT_EQ(textOf(path), setup::win::desktopFolder())
      << "OK on the first choice gives the desktop";

  // An existing folder asks first; No stays with the text unchanged.
  typePath(wizard, parent);
  wizard.click(scaled(kNext));
  {
    MessageDialog question = MessageDialog::waitFor(setup);
    EXPECT_EQ(question.title(), L"提示");
    EXPECT_EQ(question.text(), L"文件夹已存在，确定安装到这里吗");
    EXPECT_FALSE(question.hasIcon());
    EXPECT_EQ(question.buttons().size(), 2u);
    EXPECT_EQ(question.defaultButton(), IDYES);
    Screenshot::ofScreen().save(shotName(L"setup-2-folder-exists"));
    question.press(IDNO);
  }
  EXPECT_TRUE(path.visible());
  EXPECT_EQ(textOf(path), parent);

  // A new folder goes on without a question to the ready page.
  typePath(wizard, folder);
  wizard.click(scaled(kNext));
  EXPECT_FALSE(MessageDialog::find(setup).has_value());
  EXPECT_FALSE(path.visible());
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-3-ready"));

  // Installing, then the finished page with Finish in Next's place.
  wizard.click(scaled(kNext));
  waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
  EXPECT_TRUE(looksMasked(wizard, kBack));
  EXPECT_TRUE(looksMasked(wizard, kCancel));
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-5-finished"));

  const std::wstring programFile = folder + L"\\Pelorin.exe";
  const std::vector<char> installed = readFile(programFile);
  ASSERT_FALSE(installed.empty());
  EXPECT_TRUE(installed == readFile(windowsBuildPath(kPayload)))
      << "the installed program is the reader's build, byte for byte";
  EXPECT_NE(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES);

  // Finish with the tick starts the installed program and ends the installer.
  wizard.click(scaled(kFinish));
  EXPECT_EQ(setup.waitForExit(), 0u);
  expectStartedAndEnd(programFile, L"finish");

  // The desktop shortcut opens it too.
  ASSERT_GT(reinterpret_cast<INT_PTR>(
                ShellExecuteW(nullptr, L"open", shortcut.c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
            32);
  expectStartedAndEnd(programFile, L"shortcut");
}

TEST_F(SetupWizardE2E, CancelAsksAndOnlyYesEnds) {
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  wizard.click(scaled(kNext));
  wizard.click(scaled(kCancel));
  {
    MessageDialog question = MessageDialog::waitFor(setup);
    EXPECT_EQ(question.title(), L"取消安装");
    EXPECT_EQ(question.text(), L"安装尚未完成，你确定要取消安装吗？");
    EXPECT_FALSE(question.hasIcon());
    Screenshot::ofScreen().save(shotName(L"setup-cancel-question"));
    question.press(IDNO);
  }
  EXPECT_TRUE(setup.running());
  EXPECT_TRUE(agreementBox(wizard).visible()) << "No changes nothing";
  // The close box asks the same; Yes ends the installer at once.
  wizard.click(scaled(kCloseBox));
  MessageDialog question = MessageDialog::waitFor(setup);
  EXPECT_EQ(question.title(), L"取消安装");
  question.press(IDYES);
  EXPECT_EQ(setup.waitForExit(), 0u);
  EXPECT_EQ(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES)
      << "nothing is written before the installing step";
}

// Folders refused on Next from the folder page: the message names the fault
// and shows a good folder, the folder box gets the focus, the wizard stays,
// and nothing is written anywhere (the installer works in `parent`, where a
// relative folder would land).
TEST_F(SetupWizardE2E, RefusedFoldersStayOnTheFolderPage) {
  struct Refusal {
    std::wstring typed;
    std::wstring says;
    const wchar_t* shot;  // saved as a screenshot when set
  };
  const std::wstring missing = missingDriveLetter();
  // A folder whose program file path has 267 characters.
  const std::wstring tooLong = parent + L"\\" + std::wstring(267 - parent.size() - 1 - 12, L'长');
  const std::vector<Refusal> refusals = {
      {L"", L"请选择安装路径", nullptr},
      {L"relpel", L"请输入完整的安装路径", L"setup-2-refused-relative"},
      {parent + L"\\a<b", L"安装路径中不能有“<”", L"setup-2-refused-character"},
      {missing + L":\\x", L"找不到驱动器 " + missing + L":", L"setup-2-refused-drive"},
      {parent + L"\\   ", L"文件夹名称“   ”以空格或句点结尾", nullptr},
      {parent + L"\\书.", L"文件夹名称“书.”以空格或句点结尾", nullptr},
      {L"C:\\con", L"“con”是 Windows 保留的名称", nullptr},
      {tooLong, L"将有 267 个字符，最多只能有 259 个", L"setup-2-refused-long"},
  };
  Process setup = Process::start(windowsBuildPath(kSetup), L"", parent);
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  goToFolderPage(wizard);
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-2-folder-space"));
  const Window path = pathBox(wizard);
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(utf8(refusal.typed));
    typePath(wizard, refusal.typed);
    wizard.click(scaled(kPathBox));
    wizard.key(VK_END);  // the focus is in the box now; the refusal must bring it back
    wizard.click(scaled(kNext));
    {
      MessageDialog message = MessageDialog::waitFor(setup);
      EXPECT_EQ(message.title(), L"提示");
      EXPECT_NE(message.text().find(refusal.says), std::wstring::npos) << utf8(message.text());
      if (!refusal.typed.empty()) {
        EXPECT_NE(message.text().find(L"例如：C:\\Program Files\\Pelorin"), std::wstring::npos);
      }
      EXPECT_EQ(message.buttons().size(), 1u);
      if (refusal.shot) Screenshot::ofScreen().save(refusal.shot);
      message.press(IDOK);
    }
    wizard.waitIdle();
    EXPECT_TRUE(path.visible()) << "still on the folder page";
    EXPECT_EQ(textOf(path), refusal.typed) << "the box keeps what was typed";
    EXPECT_EQ(focusOf(wizard), path.handle()) << "the folder box has the focus";
  }
  EXPECT_TRUE(folderIsEmpty(parent)) << "nothing written where the installer works";
  EXPECT_EQ(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES);
  // A good folder with a trailing backslash is taken after all of that, and
  // the shortcut names the program file with one backslash.
  typePath(wizard, folder + L"\\");
  wizard.click(scaled(kNext));
  wizard.click(scaled(kNext));
  waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
  EXPECT_EQ(shortcutTarget(shortcut), folder + L"\\Pelorin.exe");
}

// An old program file marked read-only: the message says so, and says
// nothing of a running program; the old file stays as it was.
TEST_F(SetupWizardE2E, ReadOnlyOldProgramFileIsNamedAsSuch) {
  const std::wstring programFile = parent + L"\\Pelorin.exe";
  {
    std::ofstream old(programFile.c_str(), std::ios::binary);
    old << "old";
  }
  ASSERT_TRUE(SetFileAttributesW(programFile.c_str(), FILE_ATTRIBUTE_READONLY));
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  goToFolderPage(wizard);
  installFromFolderPage(setup, wizard, parent);
  {
    MessageDialog message = MessageDialog::waitFor(setup);
    EXPECT_EQ(message.title(), L"提示");
    EXPECT_EQ(message.text(), L"原有的程序文件是只读的，无法替换：\r\n" + programFile +
                                  L"\r\n请在这个文件的属性中去掉“只读”，然后重新安装。");
    Screenshot::ofScreen().save(shotName(L"setup-4-read-only"));
    message.press(IDOK);
  }
  EXPECT_EQ(setup.waitForExit(), 1u);
  EXPECT_EQ(readFile(programFile).size(), 3u) << "the old file stays as it was";
  EXPECT_EQ(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES);
  SetFileAttributesW(programFile.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(programFile.c_str());
}

// A drive too small for the program (drive S:, a 64 KiB filesystem the test
// script maps): "not enough space", with the space the program needs, and
// no half-written program file left.
TEST_F(SetupWizardE2E, FullDiskSaysNotEnoughSpace) {
  wchar_t drive[8] = {};
  if (!GetEnvironmentVariableW(L"PELORIN_SMALL_DRIVE", drive, 8)) {
    GTEST_SKIP() << "no small drive was mapped (mounting a filesystem is not allowed here)";
  }
  const std::wstring small = std::wstring(drive) + L"\\Pelorin";
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  goToFolderPage(wizard);
  installFromFolderPage(setup, wizard, small);
  {
    MessageDialog message = MessageDialog::waitFor(setup);
    EXPECT_EQ(message.title(), L"提示");
    const std::wstring text = message.text();
    EXPECT_EQ(text.rfind(L"磁盘空间不足，无法写入：\r\n" + small + L"\\Pelorin.exe\r\n", 0), 0u)
        << utf8(text);
    const std::size_t payloadKb = (readFile(windowsBuildPath(kPayload)).size() + 1023) / 1024;
    EXPECT_NE(text.find(L"安装需要 " + std::to_wstring(payloadKb) + L" KB 的空间"),
              std::wstring::npos)
        << utf8(text);
    EXPECT_EQ(text.find(L"正在运行"), std::wstring::npos) << "no running program is the cause";
    Screenshot::ofScreen().save(shotName(L"setup-4-disk-full"));
    message.press(IDOK);
  }
  EXPECT_EQ(setup.waitForExit(), 1u);
  EXPECT_EQ(GetFileAttributesW((small + L"\\Pelorin.exe").c_str()), INVALID_FILE_ATTRIBUTES);
  RemoveDirectoryW(small.c_str());
}

TEST_F(SetupWizardE2E, WholeWizardByKeyboardOnly) {
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  const Screenshot untouched = Screenshot::ofClientArea(wizard);

  // Welcome: Tab shows the focus mark on Cancel, Shift+Tab takes it back to
  // Next; Back is masked and never reached.
  wizard.key(VK_TAB);
  const Screenshot cancelMarked = Screenshot::ofClientArea(wizard);
  EXPECT_GT(differingPixels(untouched, cancelMarked, buttonArea(kCancel)), 100)
      << "a dotted mark around Cancel's face";
  EXPECT_EQ(differingPixels(untouched, cancelMarked, buttonArea(kNext)), 0);
  cancelMarked.save(shotName(L"setup-keys-0-welcome"));
  wizard.key(VK_TAB, kShift);
  EXPECT_GT(differingPixels(untouched, Screenshot::ofClientArea(wizard), buttonArea(kNext)), 100);
  EXPECT_TRUE(looksMasked(wizard, kBack));
  wizard.key(VK_RETURN);

  // Agreement: Next masked, so Enter and Alt+N do nothing; Up chooses the
  // accepting option.
  ASSERT_TRUE(agreementBox(wizard).visible());
  const Window accept = buttonWithText(wizard, L"我同意");
  const Window decline = buttonWithText(wizard, L"我不同意");
  EXPECT_EQ(focusOf(wizard), decline.handle()) << "the chosen option has the focus";
  wizard.key(VK_RETURN);
  wizard.key('N', kAlt);
  EXPECT_TRUE(agreementBox(wizard).visible());
  wizard.key(VK_UP);
  EXPECT_TRUE(isChecked(accept));
  EXPECT_FALSE(isChecked(decline));
  EXPECT_EQ(focusOf(wizard), accept.handle());
  EXPECT_FALSE(looksMasked(wizard, kNext));
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-keys-1-agreement"));
  wizard.key(VK_DOWN);
  EXPECT_TRUE(isChecked(decline));
  EXPECT_TRUE(looksMasked(wizard, kNext));
  wizard.key(VK_UP);
  wizard.key('N', kAlt);

  // Folder: Tab, Tab, Tab from Next is Cancel, the folder box, 更改; Space
  // opens the picker, whose Escape gives the default; Shift+Tab goes back
  // into the box, where blanks and the arrows are the box's own.
  Window path = pathBox(wizard);
  ASSERT_TRUE(path.visible());
  wizard.key(VK_TAB);
  wizard.key(VK_TAB);
  EXPECT_EQ(focusOf(wizard), path.handle());
  wizard.key(VK_TAB);
  wizard.key(VK_SPACE);
  MessageDialog::waitFor(setup).pressEscape();
  EXPECT_EQ(textOf(path), L"C:\\Program Files\\Pelorin");
  wizard.key(VK_TAB, kShift);
  ASSERT_EQ(focusOf(wizard), path.handle()) << "back in the box after the picker";
  wizard.key(VK_END);
  wizard.key(VK_HOME, kShift);
  wizard.key(VK_DELETE);
  wizard.type(folder);
  wizard.key(VK_LEFT);
  wizard.key(VK_RIGHT);
  EXPECT_EQ(textOf(path), folder) << "typed, with its blank, into the box";
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-keys-2-folder"));
  wizard.key(VK_RETURN);
  EXPECT_FALSE(path.visible());

  // Ready: Escape asks; No stays. Alt+B and Alt+N go back and on.
  wizard.key(VK_ESCAPE);
  {
    MessageDialog question = MessageDialog::waitFor(setup);
    EXPECT_EQ(question.title(), L"取消安装");
    question.press(IDNO);
  }
  EXPECT_TRUE(setup.running());
  wizard.key('B', kAlt);
  EXPECT_TRUE(path.visible());
  EXPECT_EQ(textOf(path), folder);
  wizard.key('N', kAlt);
  EXPECT_FALSE(path.visible());
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-keys-3-ready"));

  // Installing, then the finished page: Shift+Tab reaches the box, Space
  // toggles it, Enter is Finish.
  wizard.key(VK_RETURN);
  waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
  const Window startBox = buttonWithText(wizard, L"启动");
  EXPECT_TRUE(isChecked(startBox));
  wizard.key(VK_TAB, kShift);
  EXPECT_EQ(focusOf(wizard), startBox.handle());
  wizard.key(VK_SPACE);
  EXPECT_FALSE(isChecked(startBox));
  wizard.key(VK_SPACE);
  EXPECT_TRUE(isChecked(startBox));
  wizard.key(VK_ESCAPE);  // Cancel is masked here
  EXPECT_FALSE(MessageDialog::find(setup).has_value());
  Screenshot::ofClientArea(wizard).save(shotName(L"setup-keys-5-finished"));
  wizard.key(VK_RETURN);
  EXPECT_EQ(setup.waitForExit(), 0u);
  expectStartedAndEnd(folder + L"\\Pelorin.exe", L"keys");
}

TEST_F(SetupWizardE2E, EscapeAnsweredYesEndsTheInstaller) {
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  wizard.key(VK_RETURN);
  wizard.key(VK_ESCAPE);
  MessageDialog question = MessageDialog::waitFor(setup);
  EXPECT_EQ(question.text(), L"安装尚未完成，你确定要取消安装吗？");
  question.pressReturn();  // Yes is the default
  EXPECT_EQ(setup.waitForExit(), 0u);
}

}  // namespace
