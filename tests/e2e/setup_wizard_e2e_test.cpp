// The installer end to end: the real PelorinSetup.exe on a Wine desktop,
// driven by real clicks and keys through all six steps, then the installed
// program, the desktop shortcut, and cancelling; the whole wizard by the
// keyboard alone; the buttons held down, the title bar dragged, the window's
// border and its place off the taskbar.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <objbase.h>
#include <psapi.h>
#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/driver.h"
#include "setup/win/desktop_shortcut.h"

namespace {

using namespace e2e;

const std::wstring kSetup = L"setup/win/PelorinSetup.exe";
// The reader's program image as the build embedded it.
const std::wstring kPayload = L"setup/win/payload/Pelorin.exe";

// Places of the wizard's hot spots and controls, in window twips: the centre
// of each design rectangle.
constexpr Twips kBack{2880 + 727, 5240 + 247};
constexpr Twips kNext{4400 + 727, 5240 + 247};
constexpr Twips kCancel{5880 + 727, 5240 + 247};
constexpr Twips kCloseBox{7080 + 187, 187};
constexpr Twips kFinish{4440 + 690, 5310 + 157};
// On the pages, which start-up moves to (80, 1400).
constexpr Twips kAccept{80 + 240 + 600, 1400 + 2880 + 127};
constexpr Twips kPathBox{80 + 360 + 2400, 1400 + 1680 + 187};
constexpr Twips kChange{80 + 5400 + 427, 1400 + 1680 + 187};

constexpr COLORREF kMaskColour = RGB(0xEE, 0xF4, 0xEA);  // the bottom band's colour

std::vector<char> readFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a control of the installer: GetWindowText does not ask another
// process's controls, WM_GETTEXT does.
std::wstring textOf(const Window& window) {
  wchar_t text[4096] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window.handle(), WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, &length);
  return text;
}

// The native child control of the wizard with that class whose text matches.
std::optional<Window> childWithText(const Window& wizard, const std::wstring& cls,
                                    const std::wstring& prefix) {
  for (const Window& child : wizard.children()) {
    if (lstrcmpiW(child.className().c_str(), cls.c_str()) == 0 &&
        textOf(child).rfind(prefix, 0) == 0)
      return child;
  }
  return std::nullopt;
}

// The edit boxes: the agreement (multi-line) and the install path.
Window agreementBox(const Window& wizard) {
  auto box = childWithText(wizard, L"Edit", L"《Pelorin》");
  if (!box) throw Failure("no agreement box");
  return *box;
}

Window pathBox(const Window& wizard) {
  for (const Window& child : wizard.children()) {
    if (lstrcmpiW(child.className().c_str(), L"Edit") == 0 &&
        !(GetWindowLongW(child.handle(), GWL_STYLE) & ES_MULTILINE)) {
      return child;
    }
  }
  throw Failure("no path box");
}

// Share of the rectangle around a twips point that shows the mask colour.
double maskedShare(const Window& wizard, Twips centre) {
  const Screenshot shot = Screenshot::ofClientArea(wizard);
  const Pixel middle = toPixel(centre);
  const RECT area{middle.x - 40, middle.y - 10, middle.x + 40, middle.y + 10};
  return static_cast<double>(shot.count(kMaskColour, area)) / (80 * 20);
}

bool looksMasked(const Window& wizard, Twips button) {
  return maskedShare(wizard, button) > 0.99;
}

// The native control of the wizard's process that has the keyboard focus.
HWND focusOf(const Window& wizard) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(wizard.handle(), nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The option buttons and the check box, by their captions.
Window buttonWithText(const Window& wizard, const std::wstring& prefix) {
  auto button = childWithText(wizard, L"Button", prefix);
  if (!button) throw Failure("no button " + utf8(prefix));
  return *button;
}

bool isChecked(const Window& button) {
  DWORD_PTR state = 0;
  SendMessageTimeoutW(button.handle(), BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
  return state == BST_CHECKED;
}

// How many pixels of a rectangle of the client area differ between two shots.
int differingPixels(const Screenshot& a, const Screenshot& b, const RECT& area) {
  int count = 0;
  for (LONG y = area.top; y < area.bottom; ++y) {
    for (LONG x = area.left; x < area.right; ++x) {
      if (a.pixel(Pixel{x, y}) != b.pixel(Pixel{x, y})) ++count;
    }
  }
  return count;
}

// The hot spot of a navigation button in client pixels, from its centre.
RECT buttonArea(Twips centre) {
  const Pixel middle = toPixel(centre);
  return {middle.x - 48, middle.y - 16, middle.x + 48, middle.y + 16};
}

// Replaces the text of the focused path box by real key strokes.
void typePath(const Window& wizard, const std::wstring& path) {
  wizard.click(kPathBox);
  wizard.key(VK_END);
  wizard.key(VK_HOME, kShift);
  wizard.key(VK_DELETE);
  wizard.type(path);
}

// A running process whose program file is that path; 0 when there is none.
DWORD processRunning(const std::wstring& programFile) {
  DWORD ids[1024];
  DWORD bytes = 0;
  if (!EnumProcesses(ids, sizeof ids, &bytes)) return 0;
  for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ids[i]);
    if (!process) continue;
    wchar_t image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process, 0, image, &size);
    CloseHandle(process);
    if (named && lstrcmpiW(image, programFile.c_str()) == 0) return ids[i];
  }
  return 0;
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
  Screenshot::ofScreen().save(L"setup-started-" + std::wstring(how));
  // End the program this test had started, by its own process id.
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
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
  EXPECT_EQ(wizard.clientSize().cx, 502);
  EXPECT_EQ(wizard.clientSize().cy, 396);

  // Welcome: Back masked, Next and Cancel shown; Back does nothing.
  EXPECT_TRUE(looksMasked(wizard, kBack));
  EXPECT_FALSE(looksMasked(wizard, kNext));
  EXPECT_FALSE(looksMasked(wizard, kCancel));
  Screenshot::ofClientArea(wizard).save(L"setup-0-welcome");
  wizard.click(kBack);
  EXPECT_FALSE(agreementBox(wizard).visible());

  // Agreement: Next masked until the terms are accepted.
  wizard.click(kNext);
  ASSERT_TRUE(agreementBox(wizard).visible());
  EXPECT_EQ(textOf(agreementBox(wizard)).find(L'#'), std::wstring::npos);
  EXPECT_TRUE(looksMasked(wizard, kNext));
  Screenshot::ofClientArea(wizard).save(L"setup-1-agreement");
  wizard.click(kNext);
  EXPECT_TRUE(agreementBox(wizard).visible()) << "a masked Next ignores the click";
  wizard.click(kAccept);
  EXPECT_FALSE(looksMasked(wizard, kNext));
  wizard.click(kNext);

  // Folder: the default path, the folder picker (Cancel, then OK), a typed path.
  Window path = pathBox(wizard);
  ASSERT_TRUE(path.visible());
  EXPECT_EQ(textOf(path), L"C:\\Program Files\\Pelorin");
  Screenshot::ofClientArea(wizard).save(L"setup-2-folder");
  typePath(wizard, L"D:\\别处");
  wizard.click(kChange);
  MessageDialog::waitFor(setup).press(IDCANCEL);
  EXPECT_EQ(textOf(path), L"C:\\Program Files\\Pelorin") << "cancel gives the default";
  wizard.click(kChange);
  {
    MessageDialog picker = MessageDialog::waitFor(setup);
    Screenshot::ofScreen().save(L"setup-2-folder-picker");
    picker.press(IDOK);
  }
  EXPECT_EQ(textOf(path), setup::win::desktopFolder())
      << "OK on the first choice gives the desktop";

  // An existing folder asks first; No stays with the text unchanged.
  typePath(wizard, parent);
  wizard.click(kNext);
  {
    MessageDialog question = MessageDialog::waitFor(setup);
    EXPECT_EQ(question.title(), L"提示");
    EXPECT_EQ(question.text(), L"文件夹已存在，确定安装到这里吗");
    EXPECT_FALSE(question.hasIcon());
    EXPECT_EQ(question.buttons().size(), 2u);
    EXPECT_EQ(question.defaultButton(), IDYES);
    Screenshot::ofScreen().save(L"setup-2-folder-exists");
    question.press(IDNO);
  }
  EXPECT_TRUE(path.visible());
  EXPECT_EQ(textOf(path), parent);

  // A new folder goes on without a question to the ready page.
  typePath(wizard, folder);
  wizard.click(kNext);
  EXPECT_FALSE(MessageDialog::find(setup).has_value());
  EXPECT_FALSE(path.visible());
  Screenshot::ofClientArea(wizard).save(L"setup-3-ready");

  // Installing, then the finished page with Finish in Next's place.
  wizard.click(kNext);
  waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
  EXPECT_TRUE(looksMasked(wizard, kBack));
  EXPECT_TRUE(looksMasked(wizard, kCancel));
  Screenshot::ofClientArea(wizard).save(L"setup-5-finished");

  const std::wstring programFile = folder + L"\\Pelorin.exe";
  const std::vector<char> installed = readFile(programFile);
  ASSERT_FALSE(installed.empty());
  EXPECT_TRUE(installed == readFile(windowsBuildPath(kPayload)))
      << "the installed program is the reader's build, byte for byte";
  EXPECT_NE(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES);

  // Finish with the tick starts the installed program and ends the installer.
  wizard.click(kFinish);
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
  wizard.click(kNext);
  wizard.click(kCancel);
  {
    MessageDialog question = MessageDialog::waitFor(setup);
    EXPECT_EQ(question.title(), L"取消安装");
    EXPECT_EQ(question.text(), L"安装尚未完成，你确定要取消安装吗？");
    EXPECT_FALSE(question.hasIcon());
    Screenshot::ofScreen().save(L"setup-cancel-question");
    question.press(IDNO);
  }
  EXPECT_TRUE(setup.running());
  EXPECT_TRUE(agreementBox(wizard).visible()) << "No changes nothing";
  // The close box asks the same; Yes ends the installer at once.
  wizard.click(kCloseBox);
  MessageDialog question = MessageDialog::waitFor(setup);
  EXPECT_EQ(question.title(), L"取消安装");
  question.press(IDYES);
  EXPECT_EQ(setup.waitForExit(), 0u);
  EXPECT_EQ(GetFileAttributesW(shortcut.c_str()), INVALID_FILE_ATTRIBUTES)
      << "nothing is written before the installing step";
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
  cancelMarked.save(L"setup-keys-0-welcome");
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
  Screenshot::ofClientArea(wizard).save(L"setup-keys-1-agreement");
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
  Screenshot::ofClientArea(wizard).save(L"setup-keys-2-folder");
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
  Screenshot::ofClientArea(wizard).save(L"setup-keys-3-ready");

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
  Screenshot::ofClientArea(wizard).save(L"setup-keys-5-finished");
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

TEST_F(SetupWizardE2E, HeldButtonsLookPressedAndTheTitleBarMovesTheWindow) {
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  const Screenshot before = Screenshot::ofClientArea(wizard);

  // Held on Next: pressed. Slid off: as before, and the release there is no click.
  moveMouseTo(wizard.toScreen(kNext));
  leftButtonDown();
  wizard.waitIdle();
  const Screenshot held = Screenshot::ofClientArea(wizard);
  EXPECT_GT(differingPixels(before, held, buttonArea(kNext)), 500) << "the face looks pushed in";
  EXPECT_EQ(differingPixels(before, held, buttonArea(kCancel)), 0);
  Screenshot::ofScreen().save(L"setup-next-held");
  moveMouseTo(wizard.toScreen(Twips{kNext.x, 4000}));
  wizard.waitIdle();
  EXPECT_EQ(differingPixels(before, Screenshot::ofClientArea(wizard), buttonArea(kNext)), 0);
  leftButtonUp();
  wizard.waitIdle();
  EXPECT_FALSE(agreementBox(wizard).visible()) << "released elsewhere: no click";

  // The masked Back stays masked while held.
  moveMouseTo(wizard.toScreen(kBack));
  leftButtonDown();
  wizard.waitIdle();
  EXPECT_TRUE(looksMasked(wizard, kBack));
  leftButtonUp();
  wizard.waitIdle();
  EXPECT_FALSE(agreementBox(wizard).visible());

  // Dragged by its title bar, the window moves and shows the same.
  const RECT from = wizard.outerRect();
  moveMouseTo(wizard.toScreen(Twips{3000, 180}));
  leftButtonDown();
  moveMouseTo(wizard.toScreen(Twips{3000 + 40 * 15, 180 + 30 * 15}));
  moveMouseTo(wizard.toScreen(Twips{3000 + 80 * 15, 180 + 60 * 15}));
  leftButtonUp();
  waitUntil([&] { return wizard.outerRect().left != from.left; }, "the window to move");
  wizard.waitIdle();
  const RECT to = wizard.outerRect();
  EXPECT_EQ(to.left - from.left, 80);
  EXPECT_EQ(to.top - from.top, 60);
  EXPECT_EQ(to.right - to.left, from.right - from.left);
  EXPECT_EQ(differingPixels(before, Screenshot::ofClientArea(wizard), RECT{0, 0, 502, 396}), 0)
      << "moving changes nothing else";
  wizard.click(kNext);
  EXPECT_TRUE(agreementBox(wizard).visible()) << "the buttons moved with the window";
}

TEST_F(SetupWizardE2E, FrameStaysWholeOnEveryPageAndNoTaskbarButton) {
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  // Off the taskbar: every visible top-level window of the installer is a
  // tool window or owned by one, and none asks for a taskbar button.
  for (const Window& window : setup.windows()) {
    const LONG exStyle = GetWindowLongW(window.handle(), GWL_EXSTYLE);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW) << utf8(window.className());
    EXPECT_TRUE((exStyle & WS_EX_TOOLWINDOW) || GetWindow(window.handle(), GW_OWNER))
        << utf8(window.className());
  }
  // The right border, the window's last four pixel columns, in the frame's
  // blue on every page.
  auto checkBorder = [&](const char* page) {
    const Screenshot shot = Screenshot::ofClientArea(wizard);
    const RECT border{498, 0, 502, 396};
    EXPECT_EQ(shot.count(RGB(0x1E, 0x52, 0xC8), border), 4 * 396) << page;
  };
  checkBorder("welcome");
  wizard.key(VK_RETURN);
  wizard.key(VK_UP);
  checkBorder("agreement");
  wizard.key(VK_RETURN);
  checkBorder("folder");
  typePath(wizard, folder);
  wizard.key(VK_RETURN);
  checkBorder("ready");
  wizard.key(VK_RETURN);
  waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
  checkBorder("finished");
  wizard.click(kCloseBox);
  EXPECT_EQ(setup.waitForExit(), 0u);
}

}  // namespace
