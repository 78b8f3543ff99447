// The installer's window end to end, on a Wine desktop with its taskbar: no
// taskbar button, the navigation buttons pressed while held, the drawn title
// bar dragged, and the frame whole on every page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/setup_wizard_driving.h"

namespace {

using namespace setup_e2e;

// The buttons Wine's taskbar shows: its visible push buttons, the start
// button among them.
int taskbarButtons() {
  // Wine's desktop process may still be making its taskbar as the test starts.
  HWND tray = nullptr;
  waitUntil([&] { return (tray = FindWindowW(L"Shell_TrayWnd", nullptr)) != nullptr; },
            "Wine's taskbar", Duration{10000});
  int count = 0;
  for (HWND child = GetWindow(tray, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (IsWindowVisible(child) && lstrcmpiW(name, L"Button") == 0) ++count;
  }
  return count;
}

TEST(SetupWindowE2E, NoTaskbarButton) {
  // The count sees a new button: a plain window of this test gets one (and
  // brings up the taskbar, which Wine makes once a window shows).
  HWND plain = CreateWindowExW(0, L"STATIC", L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                               100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(plain, nullptr);
  int withPlain = 0;
  waitFor([&] { return (withPlain = taskbarButtons()) >= 2; }, Duration{3000});
  DestroyWindow(plain);
  const bool gone = waitFor([&] { return taskbarButtons() == withPlain - 1; }, Duration{3000});
  ASSERT_TRUE(gone) << "the taskbar's buttons did not follow a plain window";
  const int before = withPlain - 1;

  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  EXPECT_FALSE(waitFor([&] { return taskbarButtons() != before; }, Duration{2000}))
      << "the installer shows a taskbar button";
  Screenshot::ofScreen().save(shotName(L"setup-taskbar"));
  // Nor while it asks a question.
  wizard.click(scaled(kCancel));
  MessageDialog question = MessageDialog::waitFor(setup);
  EXPECT_FALSE(waitFor([&] { return taskbarButtons() != before; }, Duration{1000}));
  question.press(IDYES);
  EXPECT_EQ(setup.waitForExit(), 0u);
}

TEST(SetupWindowE2E, HeldButtonsLookPressedAndTheTitleBarMovesTheWindow) {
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
  Screenshot::ofScreen().save(shotName(L"setup-next-held"));
  moveMouseTo(wizard.toScreen(scaled(Twips{kNext.x, 4000})));
  wizard.waitIdle();
  EXPECT_EQ(differingPixels(before, Screenshot::ofClientArea(wizard), buttonArea(kNext)), 0);
  leftButtonUp();
  wizard.waitIdle();
  EXPECT_FALSE(agreementShows(wizard)) << "released elsewhere: no click";

  // The masked Back stays masked while held.
  moveMouseTo(wizard.toScreen(kBack));
  leftButtonDown();
  wizard.waitIdle();
  EXPECT_TRUE(looksMasked(wizard, kBack));
  leftButtonUp();
  wizard.waitIdle();
  EXPECT_FALSE(agreementShows(wizard));

  // Dragged by its title bar, the window moves and shows the same.
  const RECT from = wizard.outerRect();
  // Screen points, taken before the window starts to follow the pointer.
  const POINT grip = wizard.toScreen(scaled(Twips{3000, 180}));
  moveMouseTo(grip);
  leftButtonDown();
  moveMouseTo(POINT{grip.x + 40, grip.y + 30});
  moveMouseTo(POINT{grip.x + 80, grip.y + 60});
  leftButtonUp();
  waitUntil([&] { return wizard.outerRect().left != from.left; }, "the window to move");
  wizard.waitIdle();
  const RECT to = wizard.outerRect();
  EXPECT_EQ(to.left - from.left, 80);
  EXPECT_EQ(to.top - from.top, 60);
  EXPECT_EQ(to.right - to.left, from.right - from.left);
  EXPECT_EQ(differingPixels(before, Screenshot::ofClientArea(wizard), RECT{0, 0, 502, 396}), 0)
      << "moving changes nothing else";
  wizard.click(scaled(kNext));
  EXPECT_TRUE(agreementBox(wizard).visible()) << "the buttons moved with the window";
}

TEST(SetupWindowE2E, RightBorderStaysWholeOnEveryPage) {
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  // The window's last four pixel columns beside the pages (rows 93 to 333),
  // in the frame's blue.
  auto checkBorder = [&](const wchar_t* page) {
    const Screenshot shot = Screenshot::ofClientArea(wizard);
    EXPECT_EQ(shot.count(RGB(0x1E, 0x52, 0xC8), RECT{498, 93, 502, 334}), 4 * (334 - 93))
        << utf8(page);
    shot.save(std::wstring(L"setup-border-") + page);
  };
  checkBorder(L"welcome");
  wizard.key(VK_RETURN);
  wizard.key(VK_UP);
  checkBorder(L"agreement");
  wizard.key(VK_RETURN);
  checkBorder(L"folder");
  typePath(wizard, L"C:\\Pelorin-border-check");
  wizard.key(VK_RETURN);
  checkBorder(L"ready");
  wizard.key(VK_ESCAPE);
  MessageDialog::waitFor(setup).press(IDYES);
  EXPECT_EQ(setup.waitForExit(), 0u);
}

}  // namespace
