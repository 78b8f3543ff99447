// The maker's links of the installer, end to end: a click on the maker's
// name, address or web address opens the address without a command window.
// A program of its own: the address goes to the desktop shell, which may end
// the desktop after the installer has gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/e2e/setup_wizard_driving.h"

namespace {

using namespace setup_e2e;

// Whether a process of that program file name (no folder) runs.
bool programRuns(const std::wstring& fileName) {
  for (const auto& entry : runningPrograms()) {
    const std::wstring& path = entry.second;
    const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (lstrcmpiW(name.c_str(), fileName.c_str()) == 0) return true;
  }
  return false;
}

// The three links on the welcome page, inside their captions.
constexpr Twips kMakerName{120 + 300, 5280 + 120};
constexpr Twips kMakerAddress{240 + 300, 5540 + 90};
constexpr Twips kWebAddress{1320 + 300, 4680 + 100};

TEST(SetupMakerLinksE2E, OpenTheAddressWithoutACommandWindow) {
  ASSERT_FALSE(programRuns(L"cmd.exe")) << "a command interpreter runs before the test";
  Process setup = Process::start(windowsBuildPath(kSetup));
  Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  for (const Twips link : {kMakerName, kMakerAddress, kWebAddress}) {
    wizard.click(scaled(link));
    // A command window would show within moments of the click.
    bool commandWindow = false;
    for (int wait = 0; wait < 100 && !commandWindow; ++wait) {
      commandWindow = programRuns(L"cmd.exe");
      Sleep(20);
    }
    EXPECT_FALSE(commandWindow) << "a link at " << link.x << ", " << link.y;
  }
  EXPECT_TRUE(setup.running());
  wizard.click(scaled(kCloseBox));
  MessageDialog::waitFor(setup).press(IDYES);
  EXPECT_EQ(setup.waitForExit(), 0u);
}

}  // namespace
