// The installer's window, told by WM_DPICHANGED that its display now has
// another dpi, shows what a window started at that dpi shows: the same window
// size (the design's size at the new scale, which the work area may make
// smaller than Windows suggests), controls at the same places, captions
// measured at the new scale, fonts of the same heights, native controls of the
// same places and fonts, the same pixels. Each case starts a window at one
// dpi, shows a step, changes the dpi, and compares it with a second window
// started at the new dpi showing the same step.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <ostream>
#include <string>

#include "forms/win/common_controls.h"
#include "setup/win/wizard_window.h"
#include "tests/win/window_snapshot.h"

namespace {

using testing_win::pumpMessages;
using testing_win::snapshotOf;
using testing_win::WindowSnapshot;

class TestWizardWindow : public setup::win::WizardWindow {
 public:
  using WizardWindow::renderer;
  using WizardWindow::wizard;
  using WizardWindow::WizardWindow;
};

// The rectangle Windows suggests for a window whose dpi goes from `from` to
// `to`: the same top-left corner, the size in proportion.
RECT suggestedFor(HWND window, int from, int to) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return {outer.left, outer.top, outer.left + MulDiv(outer.right - outer.left, to, from),
          outer.top + MulDiv(outer.bottom - outer.top, to, from)};
}

void showStep(TestWizardWindow& window, setup::WizardStep step) {
  window.wizard().showStep(step);
  window.processPendingMessages();
  pumpMessages();
}

struct DpiChange {
  int from;
  int to;
};

void PrintTo(const DpiChange& change, std::ostream* out) {
  *out << change.from << " dpi to " << change.to;
}

class WizardDpiChange : public ::testing::TestWithParam<DpiChange> {
 protected:
  void SetUp() override { forms::win::initCommonControls(ICC_STANDARD_CLASSES); }
};

TEST_P(WizardDpiChange, ShowsWhatAStartAtTheNewDpiShows) {
  const DpiChange change = GetParam();
  const HINSTANCE self = GetModuleHandleW(nullptr);
  for (const setup::WizardStep step :
       {setup::WizardStep::Welcome, setup::WizardStep::Agreement, setup::WizardStep::InstallFolder,
        setup::WizardStep::Finished}) {
    SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + ", " +
                 std::to_string(change.from) + " dpi to " + std::to_string(change.to));
    WindowSnapshot changed;
    {
      TestWizardWindow window(self, change.from);
      ASSERT_TRUE(window.open(SW_SHOWNOACTIVATE));
      showStep(window, step);
      RECT suggested = suggestedFor(window.handle(), change.from, change.to);
      SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(change.to, change.to),
                   reinterpret_cast<LPARAM>(&suggested));
      pumpMessages();
      changed = snapshotOf(window.handle(), window.wizard().form(), window.renderer());
    }
    pumpMessages();
    WindowSnapshot fresh;
    {
      TestWizardWindow window(self, change.to);
      ASSERT_TRUE(window.open(SW_SHOWNOACTIVATE));
      showStep(window, step);
      fresh = snapshotOf(window.handle(), window.wizard().form(), window.renderer());
    }
    pumpMessages();
    testing_win::expectSameAs(changed, fresh);
  }
}

INSTANTIATE_TEST_SUITE_P(Dpis, WizardDpiChange,
                         ::testing::Values(DpiChange{96, 192}, DpiChange{192, 96},
                                           DpiChange{96, 144}, DpiChange{144, 120}),
                         [](const ::testing::TestParamInfo<DpiChange>& info) {
                           return "From" + std::to_string(info.param.from) + "To" +
                                  std::to_string(info.param.to);
                         });

}  // namespace
