// The reader's window, told by WM_DPICHANGED that its display now has another
// dpi, shows what a window started at that dpi shows: the same window and
// client sizes, controls at the same places, fonts of the same heights, the
// same pixels (pictures at the same sizes, the page's lines at the same
// spacing). Each case starts a window at one dpi, takes it to a screen
// (start screen, chapter screen, a page of an article), changes the dpi, and
// compares it with a second window started at the new dpi and taken to the
// same screen. The run's own dpi does not matter: each window is started
// with the display the test reads at the dpi it chooses.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "forms/win/display_dpi.h"
#include "forms/win/units.h"
#include "reader/win/reader_window.h"
#include "reader/win/screen_reading.h"
#include "tests/win/window_snapshot.h"

namespace {

using testing_win::pumpMessages;
using testing_win::snapshotOf;
using testing_win::WindowSnapshot;

class TestReaderWindow : public pelorin::ReaderWindow {
 public:
  using ReaderWindow::model;
  using ReaderWindow::ReaderWindow;
  using ReaderWindow::renderer;
};

enum class Screen { Start, Chapters, Page };

std::string nameOf(Screen screen) {
  switch (screen) {
    case Screen::Start:
      return "start screen";
    case Screen::Chapters:
      return "chapter screen";
    case Screen::Page:
      return "page 2 of an article";
  }
  return "";
}

pelorin::ReaderDisplay displayAt(int dpi) {
  return pelorin::readDisplay(forms::win::monitorAt(POINT{0, 0}), dpi);
}

// Takes the window to a screen the way a user's clicks would.
void goTo(TestReaderWindow& window, Screen screen) {
  if (screen == Screen::Start) return;
  window.model().enterChapterScreen();
  window.model().selectChapter(5);
  if (screen == Screen::Page) {
    window.model().openArticle(2);
    window.model().nextPage();
  }
  window.renderer().refresh();
  pumpMessages();
}

// The rectangle Windows suggests for a window whose dpi goes from `from` to
// `to`: the same top-left corner, the size in proportion.
RECT suggestedFor(HWND window, int from, int to) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return {outer.left, outer.top, outer.left + MulDiv(outer.right - outer.left, to, from),
          outer.top + MulDiv(outer.bottom - outer.top, to, from)};
}

void changeDpi(HWND window, int from, int to) {
  RECT suggested = suggestedFor(window, from, to);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  pumpMessages();
}

struct DpiChange {
  int from;
  int to;
};

void PrintTo(const DpiChange& change, std::ostream* out) {
  *out << change.from << " dpi to " << change.to;
}

class ReaderDpiChange : public ::testing::TestWithParam<DpiChange> {};

TEST_P(ReaderDpiChange, ShowsWhatAStartAtTheNewDpiShows) {
  const DpiChange change = GetParam();
  const HINSTANCE self = GetModuleHandleW(nullptr);
  for (const Screen screen : {Screen::Start, Screen::Chapters, Screen::Page}) {
    SCOPED_TRACE(nameOf(screen) + ", " + std::to_string(change.from) + " dpi to " +
                 std::to_string(change.to));
    WindowSnapshot changed;
    {
      TestReaderWindow window(self, displayAt(change.from));
      ASSERT_TRUE(window.create(SW_SHOWNOACTIVATE));
      goTo(window, screen);
      changeDpi(window.handle(), change.from, change.to);
      changed = snapshotOf(window.handle(), window.model().form(), window.renderer());
    }
    pumpMessages();
    WindowSnapshot fresh;
    {
      TestReaderWindow window(self, displayAt(change.to));
      ASSERT_TRUE(window.create(SW_SHOWNOACTIVATE));
      goTo(window, screen);
      fresh = snapshotOf(window.handle(), window.model().form(), window.renderer());
    }
    pumpMessages();
    testing_win::expectSameAs(changed, fresh);
  }
}

// Back on the start screen after a change of dpi on the chapter screen, the
// window stands where it stood before, in pixels.
TEST_P(ReaderDpiChange, StartWindowReturnsToItsPlace) {
  const DpiChange change = GetParam();
  TestReaderWindow window(GetModuleHandleW(nullptr), displayAt(change.from));
  ASSERT_TRUE(window.create(SW_SHOWNOACTIVATE));
  pumpMessages();
  RECT before{};
  GetWindowRect(window.handle(), &before);
  goTo(window, Screen::Chapters);
  changeDpi(window.handle(), change.from, change.to);
  window.model().returnToStartScreen();
  pumpMessages();
  RECT after{};
  GetWindowRect(window.handle(), &after);
  EXPECT_NEAR(after.left, before.left, 1);
  EXPECT_NEAR(after.top, before.top, 1);
}

INSTANTIATE_TEST_SUITE_P(Dpis, ReaderDpiChange,
                         ::testing::Values(DpiChange{96, 192}, DpiChange{192, 96},
                                           DpiChange{96, 144}, DpiChange{144, 120}),
                         [](const ::testing::TestParamInfo<DpiChange>& info) {
                           return "From" + std::to_string(info.param.from) + "To" +
                                  std::to_string(info.param.to);
                         });

}  // namespace
