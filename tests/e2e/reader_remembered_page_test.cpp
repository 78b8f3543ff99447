// Coming back to the page left: the real Pelorin.exe read to page 3 of an
// entry and left by the exit question, started again, then the enter area and
// Enter; and a start over a record replaced with garbage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_screens.h"
#include "tests/e2e/reader/reader_session.h"

namespace {

using namespace e2e;
using namespace reader_e2e;

using LastRun = ReaderSession::LastRun;

// Ends the reader the way a user does: Alt+F4, then Yes to the question.
void leaveByTheExitQuestion(ReaderSession& reader) {
  reader.key(VK_F4, kAlt);
  reader.waitForQuestion().click(IDYES);
  ASSERT_EQ(reader.process().waitForExit(), 0u);
}

// The enter area, then Enter: the two actions from the start screen to the
// page last read. Returns the page then on show.
Screenshot enterAndOpen(ReaderSession& reader, const std::wstring& step) {
  reader.click(ReaderGeometry::enterArea());
  reader.key(VK_RETURN);
  return reader.saveStep(step);
}

TEST(RememberedPage, TheReaderComesBackToThePageLeft) {
  std::optional<Screenshot> page3;
  RECT page{};
  {
    ReaderSession reader(L"remembered", LastRun::Forgotten);
    reader.click(ReaderGeometry::enterArea());
    const ReaderGeometry g = reader.geometry();
    page = g.page().pixels();
    reader.key(VK_RIGHT);  // chapter 3
    reader.key(VK_DOWN);   // entry 2
    reader.key(VK_RETURN);
    const Screenshot page1 = reader.clientShot();
    reader.key(VK_NEXT);
    reader.key(VK_NEXT);
    page3 = reader.saveStep(L"page-3");
    ASSERT_GT(differingPixels(page1, *page3, g.pageText().pixels()), 1000) << "another page";
    EXPECT_TRUE(buttonShown(*page3, g, ReaderButton::PreviousPage, kPaper));
    leaveByTheExitQuestion(reader);
  }
  EXPECT_NE(GetFileAttributesW(readingRecordFile().c_str()), INVALID_FILE_ATTRIBUTES)
      << "the place is kept in the user's roaming application data";

  ReaderSession again(L"remembered-again", LastRun::Kept);
  const Screenshot start = again.saveStep(L"start-screen");
  EXPECT_GT(titlePasses(start, ReaderGeometry::title().pixels()).red, 1000)
      << "the start screen as always";
  again.click(ReaderGeometry::enterArea());
  const ReaderGeometry g = again.geometry();
  const Screenshot chapters = again.saveStep(L"chapter-3-marked");
  EXPECT_TRUE(chapterHighlighted(chapters, g, 3));
  EXPECT_FALSE(chapterHighlighted(chapters, g, 2));
  again.key(VK_RETURN);
  const Screenshot back = again.saveStep(L"page-3-again");
  EXPECT_EQ(differingPixels(*page3, back, page), 0) << "the same page, pixel for pixel";
  leaveByTheExitQuestion(again);
}

TEST(RememberedPage, TheEndOfTheSessionKeepsThePlaceToo) {
  {
    ReaderSession reader(L"session-end", LastRun::Forgotten);
    reader.click(ReaderGeometry::enterArea());
    reader.key(VK_RIGHT);  // chapter 3, entry 1
    const HWND window = reader.window().handle();
    // Windows shutting down asks every window, then tells it the session ends,
    // and ends the process itself; no exit question comes.
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(reader.process().windows().size(), 1u) << "no message box";
    reader.process().kill();
  }
  ReaderSession again(L"session-end-again", LastRun::Kept);
  again.click(ReaderGeometry::enterArea());
  const Screenshot shot = again.saveStep(L"chapter-3-marked");
  EXPECT_TRUE(chapterHighlighted(shot, again.geometry(), 3));
  leaveByTheExitQuestion(again);
}

TEST(RememberedPage, AGarbledRecordStartsAsAlways) {
  std::optional<Screenshot> firstStart;
  RECT page{};
  {
    ReaderSession reader(L"fresh", LastRun::Forgotten);
    firstStart = enterAndOpen(reader, L"entry-1");
    page = reader.geometry().page().pixels();
    leaveByTheExitQuestion(reader);
  }
  {
    std::ofstream garbage(std::filesystem::path(readingRecordFile()),
                          std::ios::binary | std::ios::trunc);
    garbage << "\xff\xfe garbage PELORIN-POSITION 9 99 99 -1\n\x01\x02";
  }
  ReaderSession reader(L"garbled", LastRun::Kept);
  const Screenshot start = reader.saveStep(L"start-screen");
  EXPECT_GT(titlePasses(start, ReaderGeometry::title().pixels()).red, 1000);
  EXPECT_EQ(reader.process().windows().size(), 1u) << "no message";
  reader.click(ReaderGeometry::enterArea());
  const ReaderGeometry g = reader.geometry();
  EXPECT_TRUE(chapterHighlighted(reader.clientShot(), g, 2)) << "chapter 2, as designed";
  reader.key(VK_RETURN);
  const Screenshot shot = reader.saveStep(L"entry-1");
  EXPECT_EQ(differingPixels(*firstStart, shot, page), 0) << "entry 1 of chapter 2, page 1";
  EXPECT_TRUE(buttonHidden(shot, g, ReaderButton::PreviousPage, kPaper));
  leaveByTheExitQuestion(reader);
}

}  // namespace
