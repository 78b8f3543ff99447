// The installer end to end: the real PelorinSetup.exe on a Wine desktop,
// driven by real clicks and keys through all six steps, then the installed
// program, the desktop shortcut, and cancelling.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <objbase.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cmath>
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

// The wizard's size in twips of its design (15 to a design pixel).
constexpr Twips kWizardSize{7530, 5940};

int displayDpi() {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

// Device pixels per design pixel, as the installer should choose them: the
// dpi / 96, less where the work area is too small for the whole window.
double wizardScale() {
  const RECT work = workArea();
  return std::min({displayDpi() / 96.0, (work.right - work.left) / (kWizardSize.x / 15.0),
                   (work.bottom - work.top) / (kWizardSize.y / 15.0)});
}

// A point of the design as a client pixel of the scaled window.
Pixel scaled(Twips twips) {
  const double scale = wizardScale();
  return {static_cast<int>(std::lround(twips.x * scale / 15)),
          static_cast<int>(std::lround(twips.y * scale / 15))};
}

// A screenshot's name, with the dpi it was taken at.
std::wstring shotName(const std::wstring& name) {
  return name + L"-" + std::to_wstring(displayDpi()) + L"dpi";
}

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
  const Pixel middle = scaled(centre);
  const RECT area{middle.x - 40, middle.y - 10, middle.x + 40, middle.y + 10};
  return static_cast<double>(shot.count(kMaskColour, area)) / (80 * 20);
}

bool looksMasked(const Window& wizard, Twips button) {
  return maskedShare(wizard, button) > 0.99;
}

// Replaces the text of the focused path box by real key strokes.
void typePath(const Window& wizard, const std::wstring& path) {
  wizard.click(scaled(kPathBox));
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
  Screenshot::ofScreen().save(shotName(L"setup-started-" + std::wstring(how)));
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
  EXPECT_FALSE(agreementBox(wizard).visible());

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

}  // namespace
