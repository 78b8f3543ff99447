// Tests of the end-to-end driver against the demo window (demo_app.cpp),
// whose layout and behaviour are known: when these pass, a failing end-to-end
// test of a real program points at the program, not at the driver.
#include "tests/e2e/driver/driver.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/demo_app_layout.h"

namespace {

using namespace e2e;

using namespace demo;

// A pixel of the background, away from everything the demo draws.
constexpr Pixel kBackgroundProbe{450, 20};

// The right and bottom edges are exclusive. For the button's pixels 40..199 by 40..119, the
// rectangle is {40,40,200,120}, giving 160 × 80 = 12800.
int areaOf(const RECT& r) {
  return (r.right - r.left) * (r.bottom - r.top);
}

// Each test starts its own demo process and finds its window. So a background swapped, a box left
// open or a program ended by one test never carries over to the next.
class DemoApp : public ::testing::Test {
 protected:
  void SetUp() override {
    demo = Process::start(besideTestProgram(L"demo_app.exe"));
    window = demo.waitForWindow({L"PelorinDriverDemo", L""});
  }

  // kBackgroundProbe lies away from everything drawn, so its colour tells which of the two
  // backgrounds the window shows.
  COLORREF background() const { return Screenshot::ofClientArea(window).pixel(kBackgroundProbe); }

  // close() posts SC_CLOSE and returns once the window has handled it. The demo answers with a
  // modal question, which MessageDialog::waitFor then finds.
  MessageDialog askToClose() const {
    window.close();
    return MessageDialog::waitFor(demo);
  }

  Process demo;
  Window window;
};

// The desktop the test was registered with: "--desktop=1920x1080,taskbar".
std::wstring desktopArgument() {
  // CommandLineToArgvW returns one block that LocalFree releases. Index 0 is the program itself.
  // When --desktop= appears more than once, the last one wins.
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return {};
  std::wstring found;
  const std::wstring prefix = L"--desktop=";
  for (int i = 1; i < count; ++i) {
    const std::wstring argument = arguments[i];
    if (argument.rfind(prefix, 0) == 0) found = argument.substr(prefix.size());
  }
  LocalFree(arguments);
  return found;
}

// Checks that the screen size and work area match the registered desktop; the test is skipped
// without the argument. Without a taskbar, trayRect stays a zero-height strip at the bottom, so
// the work area must reach the full height. With one, for example 1080 high with a 30-pixel tray,
// the work area must end at 1050.
TEST(Desktop, IsTheOneTheTestWasRegisteredWith) {
  const std::wstring desktop = desktopArgument();
  if (desktop.empty()) GTEST_SKIP() << "run without --desktop=WIDTHxHEIGHT[,taskbar]";
  int width = 0;
  int height = 0;
  // %dx%d reads the two numbers and ignores ",taskbar"; the result is 2 only when both were read.
  ASSERT_EQ(swscanf(desktop.c_str(), L"%dx%d", &width, &height), 2);
  const bool taskbar = desktop.find(L",taskbar") != std::wstring::npos;
  EXPECT_EQ(screenSize().cx, width);
  EXPECT_EQ(screenSize().cy, height);
  const RECT work = workArea();
  EXPECT_EQ(work.left, 0);
  EXPECT_EQ(work.top, 0);
  EXPECT_EQ(work.right, width);
  // The taskbar's height follows the system font; the work area ends where it begins.
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT trayRect{0, height, width, height};
  if (taskbar) {
    ASSERT_NE(tray, nullptr) << "Wine's taskbar";
    ASSERT_TRUE(GetWindowRect(tray, &trayRect));
    EXPECT_EQ(trayRect.bottom, height);
    EXPECT_GE(trayRect.bottom - trayRect.top, 20);
  }
  EXPECT_EQ(work.bottom, trayRect.top);
}

TEST_F(DemoApp, FindsTheWindowWithItsTitleAndSize) {
  EXPECT_TRUE(demo.running());
  EXPECT_FALSE(demo.exitCode().has_value());
  EXPECT_EQ(window.title(), L"驱动演示");
  EXPECT_EQ(window.className(), L"PelorinDriverDemo");
  EXPECT_TRUE(window.visible());
  EXPECT_EQ(window.clientSize().cx, kClientSize.cx);
  EXPECT_EQ(window.clientSize().cy, kClientSize.cy);
  const RECT outer = window.outerRect();
  const RECT client = window.clientRect();
  EXPECT_LT(outer.top, client.top) << "the title bar lies above the client area";
  EXPECT_LE(outer.left, client.left);
  EXPECT_GE(outer.right, client.right);
  // Only the main window belongs to the demo while no box is open.
  ASSERT_EQ(demo.windows().size(), 1u);
  EXPECT_EQ(demo.windows().front().handle(), window.handle());
  EXPECT_TRUE(demo.windows({L"", L"another title"}).empty());
}

TEST_F(DemoApp, ScreenshotShowsWhatTheWindowDraws) {
  const Screenshot shot = Screenshot::ofClientArea(window);
  ASSERT_EQ(shot.width(), kClientSize.cx);
  ASSERT_EQ(shot.height(), kClientSize.cy);
  EXPECT_EQ(shot.pixel(Pixel{0, 0}), kBackground);
  EXPECT_EQ(shot.pixel(Pixel{479, 359}), kBackground);
  // 600 twips at 15 per pixel is pixel 40, the button's first row and column.
  EXPECT_EQ(shot.pixel(Twips{600, 600}), kButtonColour);  // the button's top-left pixel
  EXPECT_EQ(shot.count(kButtonColour), areaOf(kButton));
  EXPECT_EQ(shot.count(kButtonColour, kButton), areaOf(kButton));
  // At the start, every pixel that is not the button or the edit box is background, so nothing
  // else such as the bar or the marker may be drawn yet.
  EXPECT_EQ(shot.count(kBackground),
            kClientSize.cx * kClientSize.cy - areaOf(kButton) - areaOf(kEditBox));
  // {-10,-10,41,41} is clipped to {0,0,41,41}, which overlaps the button only at pixel (40,40).
  EXPECT_EQ(shot.count(kButtonColour, RECT{-10, -10, 41, 41}), 1) << "the rectangle is clipped";
  // The client area is 480 wide, so column 480 is one past the last one.
  EXPECT_THROW(shot.pixel(Pixel{480, 0}), Failure);

  // The same pixels, found in a shot of the whole screen at the window's place.
  const Screenshot screen = Screenshot::ofScreen();
  // The screen point is used directly as a pixel of the whole-screen shot. This holds when that
  // shot's origin is (0,0).
  const POINT corner = window.toScreen(Pixel{kButton.left, kButton.top});
  EXPECT_EQ(screen.pixel(Pixel{corner.x, corner.y}), kButtonColour);
  EXPECT_EQ(screen.pixel(Pixel{corner.x - 1, corner.y - 1}), kBackground);
  // The file name carries the screen size, for example driver-desktop-1920x1080.png.
  screen.save(L"driver-desktop-" + std::to_wstring(screen.width()) + L"x" +
              std::to_wstring(screen.height()));
}

struct ClickCase {
  const char* where;
  bool inTwips;
  int x;
  int y;
  bool hitsTheButton;
};

class Clicks : public DemoApp, public ::testing::WithParamInterface<ClickCase> {};

// The button is pixels 40..199 x 40..119, twips 600..2999 x 600..1799: its
// edges show whether a click lands on the very pixel it was sent to.
TEST_P(Clicks, ChangeTheBackgroundOnlyOnTheButton) {
  // Each case clicks once and checks the background. A hit is undone with a second click, so every
  // case ends with the demo as it began.
  const ClickCase& c = GetParam();
  ASSERT_EQ(background(), kBackground);
  if (c.inTwips) {
    window.click(Twips{c.x, c.y});
  } else {
    window.click(Pixel{c.x, c.y});
  }
  EXPECT_EQ(background(), c.hitsTheButton ? kOtherBackground : kBackground);
  if (c.hitsTheButton) {
    window.click(Pixel{100, 80});
    EXPECT_EQ(background(), kBackground) << "a second click swaps the background back";
  }
}

// Twips 2999 floor to pixel 199, the button's last column, and 3000 to 200, just past it. 1799 and
// 1800 give rows 119 and 120 in the same way.
INSTANTIATE_TEST_SUITE_P(DemoButton, Clicks,
                         ::testing::Values(ClickCase{"TopLeftTwips", true, 600, 600, true},
                                           ClickCase{"BottomRightTwips", true, 2999, 1799, true},
                                           ClickCase{"JustRightTwips", true, 3000, 1000, false},
                                           ClickCase{"JustBelowTwips", true, 1000, 1800, false},
                                           ClickCase{"TopLeftPixel", false, 40, 40, true},
                                           ClickCase{"BottomRightPixel", false, 199, 119, true},
                                           ClickCase{"JustAbovePixel", false, 100, 39, false},
                                           ClickCase{"JustLeftPixel", false, 39, 80, false}),
                         [](const auto& info) { return std::string(info.param.where); });

// The second click comes after the first has been handled and painted. It must still arrive as a
// plain click: the background swaps twice, back to where it started, and the bar stays empty.
TEST_F(DemoApp, TwoClicksOnOneSpotStayTwoClicks) {
  window.click(Pixel{60, 60});
  window.click(Pixel{60, 60});
  const Screenshot shot = Screenshot::ofClientArea(window);
  EXPECT_EQ(shot.pixel(kBackgroundProbe), kBackground) << "the second click swapped it back";
  EXPECT_EQ(shot.count(kBarColour, kBar), 0) << "no double click";
}

// 900 twips is pixel 60, inside the button. The double click fills the bar, and its first click
// still swaps the background.
TEST_F(DemoApp, DoubleClickArrivesAsADoubleClick) {
  window.doubleClick(Twips{900, 900});
  const Screenshot shot = Screenshot::ofClientArea(window);
  EXPECT_EQ(shot.count(kBarColour, kBar), areaOf(kBar));
  EXPECT_EQ(shot.pixel(kBackgroundProbe), kOtherBackground) << "its first click is a click";
}

TEST_F(DemoApp, TypesChineseTextIntoAnEditBox) {
  const Window edit = window.child(kEditBoxId);
  EXPECT_EQ(edit.className(), L"Edit");
  EXPECT_EQ(edit.title(), L"");
  // The click gives the edit box the keyboard focus, so the typed text and keys go there and not
  // to the main window.
  window.click(Pixel{kEditBox.left + 20, kEditBox.top + 12});
  window.type(L"D:\\育儿 书");
  EXPECT_EQ(edit.title(), L"D:\\育儿 书");
  // From "D:\育儿 书", Back removes the last character, Home moves to the start, and Delete removes
  // the first, leaving ":\育儿 ".
  window.key(VK_BACK);
  window.key(VK_HOME);
  window.key(VK_DELETE);
  EXPECT_EQ(edit.title(), L":\\育儿 ") << "keys go to the focused control";
  // No control has the next id, so child throws instead of returning an empty Window.
  EXPECT_THROW(window.child(kEditBoxId + 1), Failure);
}

// Column kClientSize.cx is one past the last, and -15 twips floor to pixel -1. Both throw before
// any input is sent, so the background keeps its colour.
TEST_F(DemoApp, ClickOutsideTheClientAreaFailsWithoutClicking) {
  EXPECT_THROW(window.click(Pixel{kClientSize.cx, 10}), Failure);
  EXPECT_THROW(window.click(Twips{-15, 600}), Failure);
  EXPECT_EQ(background(), kBackground);
}

struct KeyCase {
  const char* name;
  Modifiers modifiers;
  COLORREF marker;
};

class Keys : public DemoApp, public ::testing::WithParamInterface<KeyCase> {};

// The marker's colour tells which modifiers the program saw held (GetKeyState).
TEST_P(Keys, ToggleTheMarkerWithTheHeldModifiers) {
  const KeyCase& c = GetParam();
  // The marker area starts with no pixel of this case's colour, so the colour after the key can
  // only come from the modifiers held.
  EXPECT_EQ(Screenshot::ofClientArea(window).count(c.marker, kMarker), 0);
  window.key(VK_SPACE, c.modifiers);
  EXPECT_EQ(Screenshot::ofClientArea(window).count(c.marker, kMarker), areaOf(kMarker));
  // A second space without modifiers turns the marker off again, whatever colour it had.
  window.key(VK_SPACE);
  EXPECT_EQ(Screenshot::ofClientArea(window).count(kBackground, kMarker), areaOf(kMarker));
  EXPECT_EQ(GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0, false)
      << "no modifier stays held";
}

INSTANTIATE_TEST_SUITE_P(DemoMarker, Keys,
                         ::testing::Values(KeyCase{"Plain", kNoModifiers, RGB(0, 160, 0)},
                                           KeyCase{"Shift", kShift, RGB(0, 0, 255)},
                                           KeyCase{"Ctrl", kCtrl, RGB(255, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoApp, ReadsTheExitQuestion) {
  // The box lists Yes then No, with Yes as the default. Its owner stays disabled while it is open.
  const MessageDialog box = askToClose();
  EXPECT_EQ(box.title(), L"提示");
  EXPECT_EQ(box.text(), L"你确定退出程序吗?");
  const std::vector<DialogButton> buttons = box.buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].id, IDYES);
  EXPECT_EQ(buttons[1].id, IDNO);
  EXPECT_NE(buttons[0].caption.find(L"是"), std::wstring::npos) << utf8(buttons[0].caption);
  EXPECT_NE(buttons[1].caption.find(L"否"), std::wstring::npos) << utf8(buttons[1].caption);
  EXPECT_EQ(box.defaultButton(), IDYES);
  EXPECT_TRUE(box.hasIcon());
  EXPECT_EQ(box.icon(), MessageIcon::Question) << iconName(box.icon());
  EXPECT_FALSE(window.enabled()) << "the box is modal";
  // The saved shot lets someone look at the box when a check fails.
  Screenshot::ofWindow(box.window()).save(L"driver-exit-question");
}

struct OtherBox {
  const char* name;
  UINT key;
  const wchar_t* title;
  MessageIcon icon;
};

class OtherBoxes : public DemoApp, public ::testing::WithParamInterface<OtherBox> {};

// Other icons (and none) tell the question icon from the rest; Escape answers
// a box whose only button is OK.
TEST_P(OtherBoxes, ShowTheirIconAndAnswerEscape) {
  // The keys 'I' and 'N' open the two other boxes.
  const OtherBox& c = GetParam();
  window.key(c.key);
  const MessageDialog box = MessageDialog::waitFor(demo);
  EXPECT_EQ(box.title(), c.title);
  EXPECT_EQ(box.hasIcon(), c.icon != MessageIcon::None);
  EXPECT_EQ(box.icon(), c.icon) << iconName(box.icon());
  ASSERT_EQ(box.buttons().size(), 1u);
  EXPECT_EQ(box.buttons()[0].id, IDOK);
  EXPECT_EQ(box.defaultButton(), IDOK);
  // Escape answers a box whose only button is OK. The demo keeps running, and its window is
  // enabled again.
  box.pressEscape();
  EXPECT_TRUE(demo.running());
  EXPECT_TRUE(window.enabled());
}

INSTANTIATE_TEST_SUITE_P(DemoBoxes, OtherBoxes,
                         ::testing::Values(OtherBox{"Information", 'I', L"信息",
                                                    MessageIcon::Information},
                                           OtherBox{"NoIcon", 'N', L"通知", MessageIcon::None}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ways of answering No: the window stays and takes input again.
enum class Answer { PressNo, ClickNo };

class AnswerNo : public DemoApp, public ::testing::WithParamInterface<Answer> {};

TEST_P(AnswerNo, KeepsTheWindow) {
  const MessageDialog box = askToClose();
  if (GetParam() == Answer::PressNo) {
    box.press(IDNO);
  } else {
    box.click(IDNO);
  }
  // press and click return after the box is gone, so no later wait is needed before these checks.
  EXPECT_FALSE(box.window().exists());
  EXPECT_FALSE(MessageDialog::find(demo).has_value());
  EXPECT_TRUE(demo.running());
  EXPECT_TRUE(window.visible());
  EXPECT_TRUE(window.enabled());
  // A click on the button proves the window takes input again after the modal box.
  window.click(Pixel{100, 80});
  EXPECT_EQ(background(), kOtherBackground) << "the window takes clicks again";
}

INSTANTIATE_TEST_SUITE_P(DemoExit, AnswerNo, ::testing::Values(Answer::PressNo, Answer::ClickNo),
                         [](const auto& info) {
                           // Names for the two ways the box is answered; a parameter's name must
                           // be a valid test-name part.
                           return info.param == Answer::PressNo ? "BmClick" : "RealClick";
                         });

TEST_F(DemoApp, AltF4AsksTheSameQuestion) {
  // Alt+F4 goes through key(), which brings the window to the foreground first when another
  // program holds it.
  window.closeWithAltF4();
  const MessageDialog box = MessageDialog::waitFor(demo);
  EXPECT_EQ(box.text(), L"你确定退出程序吗?");
  box.click(IDNO);
  EXPECT_TRUE(demo.running());
}

// The ways of answering Yes: the program ends with exit code 0.
enum class Yes { Press, Click, ReturnKey };

class AnswerYes : public DemoApp, public ::testing::WithParamInterface<Yes> {};

TEST_P(AnswerYes, EndsTheProgramWithExitCodeZero) {
  const MessageDialog box = askToClose();
  switch (GetParam()) {
    case Yes::Press:
      box.press(IDYES);
      break;
    case Yes::Click:
      box.click(IDYES);
      break;
    case Yes::ReturnKey:
      box.pressReturn();
      break;
  }
  // waitForExit returns the exit code, and exitCode() holds it afterwards.
  EXPECT_EQ(demo.waitForExit(), 0u);
  EXPECT_EQ(demo.exitCode(), 0u);
  // The window is destroyed together with its process.
  EXPECT_FALSE(window.exists());
}

INSTANTIATE_TEST_SUITE_P(DemoExit, AnswerYes,
                         ::testing::Values(Yes::Press, Yes::Click, Yes::ReturnKey),
                         [](const auto& info) {
                           switch (info.param) {
                             case Yes::Press:
                               return "BmClick";
                             case Yes::Click:
                               return "RealClick";
                             default:
                               return "ReturnKey";
                           }
                         });

// The whole file as bytes. A missing file gives an empty vector, which the size check below then
// fails.
std::vector<unsigned char> readFile(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// PNG stores integers with the most significant byte first: the bytes 00 00 01 E0 give 480.
unsigned bigEndian32(const std::vector<unsigned char>& bytes, size_t at) {
  return (unsigned{bytes[at]} << 24) | (unsigned{bytes[at + 1]} << 16) |
         (unsigned{bytes[at + 2]} << 8) | unsigned{bytes[at + 3]};
}

TEST_F(DemoApp, SavesAScreenshotAsAPng) {
  window.click(Pixel{100, 80});
  const Screenshot shot = Screenshot::ofClientArea(window);
  const std::wstring path = shot.save(L"driver-demo-window");
  EXPECT_EQ(path.rfind(shotsDirectory(), 0), 0u) << utf8(path);
  EXPECT_EQ(path.substr(path.size() - 4), L".png");
  const std::vector<unsigned char> png = readFile(path);
  // 33 bytes are the 8-byte signature plus the IHDR chunk: 4 bytes of length, 4 of type, 13 of
  // data and 4 of CRC.
  ASSERT_GT(png.size(), 33u) << utf8(path);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
  // After the signature and the 4-byte length, the chunk type sits at offset 12, the width at 16
  // and the height at 20.
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(bigEndian32(png, 16), static_cast<unsigned>(kClientSize.cx));
  EXPECT_EQ(bigEndian32(png, 20), static_cast<unsigned>(kClientSize.cy));
  // The file ends with the IEND chunk: its 4-byte type comes just before the final 4-byte CRC.
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

TEST_F(DemoApp, EndsTheProgramWhenATestLeavesItRunning) {
  DWORD id = 0;
  {
    // The second Process goes out of scope at the closing brace, which must end its program.
    Process second = Process::start(besideTestProgram(L"demo_app.exe"));
    id = second.id();
    second.waitForWindow();
  }
  // Once the process is gone and its id is unused, OpenProcess fails and there is nothing left to
  // check.
  const HANDLE ended = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (ended) {
    // A zero wait succeeds only when the process has already ended.
    EXPECT_EQ(WaitForSingleObject(ended, 0), WAIT_OBJECT_0);
    CloseHandle(ended);
  }
  EXPECT_TRUE(demo.running()) << "only the process that went out of scope ends";
}

TEST_F(DemoApp, WaitsFailWithAMessageInsteadOfHanging) {
  try {
    // The message must name the timeout and the title awaited, so a failing test says what it
    // waited for.
    demo.waitForWindow({L"", L"no such title"}, Duration{300});
    FAIL() << "waitForWindow returned a window that does not exist";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find("timed out after 300 ms waiting for"),
              std::string::npos)
        << failure.what();
    EXPECT_NE(std::string(failure.what()).find("no such title"), std::string::npos)
        << failure.what();
  }
  // Each kind of wait ends with Failure when nothing comes, and none of them hangs.
  EXPECT_THROW(MessageDialog::waitFor(demo, Duration{200}), Failure);
  EXPECT_THROW(demo.waitForExit(Duration{200}), Failure);
  EXPECT_FALSE(waitFor([] { return false; }, Duration{50}));
}

TEST(Process, StartingAMissingProgramFailsNamingIt) {
  try {
    // The failure message must name the missing program.
    Process::start(besideTestProgram(L"no_such_program.exe"));
    FAIL() << "a missing program started";
  } catch (const Failure& failure) {
    EXPECT_NE(std::string(failure.what()).find("no_such_program.exe"), std::string::npos)
        << failure.what();
  }
}

TEST(Paths, MapUnixPathsToWineDrives) {
  EXPECT_EQ(windowsPath(L"C:\\x"), L"C:\\x");
  // /tmp maps to some Wine drive letter, so only what follows the letter is compared.
  const std::wstring root = windowsPath(L"/tmp");
  ASSERT_GE(root.size(), 3u);
  EXPECT_EQ(root.substr(1), L":\\tmp");
  // The build path must map to the demo executable that exists on disk.
  EXPECT_NE(GetFileAttributesW(windowsBuildPath(L"tests/e2e/demo_app.exe").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

}  // namespace
