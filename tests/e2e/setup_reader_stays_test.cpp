// The reader that the installer's Finish starts, end to end: it outlives the
// installer on the desktop the installer ran on, as it does for a user who
// has nothing else open there. A program left on that desktop keeps it alive
// by itself, so this test program touches that desktop only from threads that
// have ended before the installer does; its main thread moves to a desktop of
// its own and only waits.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_screens.h"
#include "tests/e2e/reader/reader_session.h"
#include "tests/e2e/setup_wizard_driving.h"

namespace {

using namespace setup_e2e;
using namespace std::chrono;
using reader_e2e::ReaderGeometry;

// Runs the steps on a thread of their own and waits for its end; a failure
// thrown there fails the test.
void onOwnThread(const std::function<void()>& steps) {
  std::thread worker([&] {
    try {
      steps();
    } catch (const std::exception& failure) {
      ADD_FAILURE() << failure.what();
    }
  });
  worker.join();
}

TEST(SetupReaderE2E, ReaderStartedByFinishStays) {
  // New threads, and the programs they start, still go to the desktop the
  // test program was started on.
  const HDESK aside =
      CreateDesktopW(L"PelorinTestAside", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  ASSERT_NE(aside, nullptr) << lastErrorText();
  ASSERT_TRUE(SetThreadDesktop(aside)) << lastErrorText();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"pelorin-stays-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64());
  const std::wstring programFile = folder + L"\\Pelorin.exe";
  // The reader starts as on a machine that never ran it: no place kept.
  DeleteFileW(reader_e2e::readingRecordFile().c_str());

  Process setup;
  onOwnThread([&] {
    setup = Process::start(windowsBuildPath(kSetup));
    const Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
    goToFolderPage(wizard);
    installFromFolderPage(setup, wizard, folder);
    waitUntil([&] { return !looksMasked(wizard, kFinish); }, "the finished page");
    wizard.click(scaled(kFinish));
    releaseTheMouse();
  });
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(setup.waitForExit(), 0u);
  const auto ended = steady_clock::now();

  DWORD reader = 0;
  for (int i = 0; i < 100 && reader == 0; ++i) {
    reader = processRunning(programFile);
    if (reader == 0) Sleep(100);
  }
  ASSERT_NE(reader, 0u) << "the reader did not start";
  std::this_thread::sleep_until(ended + seconds(10));
  ASSERT_NE(processRunning(programFile), 0u) << "the reader has ended";

  onOwnThread([&] {
    HWND shown = visibleWindowOf(reader, L"PelorinReader");
    ASSERT_NE(shown, nullptr) << "10 s after the installer ended the reader shows no window";
    const Window window(shown);
    window.waitIdle();  // fails when the window no longer answers
    Screenshot::ofScreen().save(L"setup-reader-10s-after-the-installer");
    window.click(ReaderGeometry::enterArea().centre());
    const ReaderGeometry geometry = ReaderGeometry::of(window);
    waitUntil(
        [&] {
          const RECT outer = window.outerRect();
          const RECT full = geometry.fullScreen();
          return EqualRect(&outer, &full) != FALSE;
        },
        "the chapter screen over the whole screen");
    const Screenshot chapters = Screenshot::ofClientArea(window);
    Screenshot::ofScreen().save(L"setup-reader-chapter-screen");
    EXPECT_TRUE(reader_e2e::chapterHighlighted(chapters, geometry, 2))
        << "the chapter screen with chapter 2 chosen";
  });
  endProcess(reader);
  CloseDesktop(aside);
  DeleteFileW(programFile.c_str());
  DeleteFileW((folder + L"\\Uninstall.exe").c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
