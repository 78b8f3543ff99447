// The reader's start window, its single instance and its exit question, seen
// from outside: the real Pelorin.exe driven by real clicks and keys on a
// 1024 x 768 desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_screens.h"
#include "tests/e2e/reader/reader_session.h"

namespace {

using namespace e2e;
using reader_e2e::Area;
using reader_e2e::ReaderGeometry;
using reader_e2e::ReaderSession;

// Each test gets a reader of its own, started with the last run forgotten; its screenshot names
// begin with "basics".
class StartWindow : public ::testing::Test {
 protected:
  ReaderSession reader{L"basics"};
};

TEST_F(StartWindow, Is1024By768CentredAndTitledPelorin) {
  const Window& window = reader.window();
  EXPECT_EQ(window.title(), L"Pelorin");
  EXPECT_EQ(window.className(), L"PelorinReader");
  const RECT outer = window.outerRect();
  EXPECT_EQ(outer.right - outer.left, 1024);
  EXPECT_EQ(outer.bottom - outer.top, 768);
  // startWindow centres on the current screen, so this holds on any desktop. Only the corner is
  // compared here, because the size is checked above.
  const RECT centred = ReaderGeometry::startWindow(screenSize());
  EXPECT_EQ(outer.left, centred.left);
  EXPECT_EQ(outer.top, centred.top);
  // Counts every window of the reader's process, so a stray box or a second frame fails the test.
  EXPECT_EQ(reader.process().windows().size(), 1u) << "one window: no second one, no box";
  reader.saveStep(L"start-window");
}

TEST_F(StartWindow, DrawsTheTitleInARedPassOverALightBluePass) {
  const Screenshot shot = reader.clientShot();
  const reader_e2e::TitlePasses passes =
      reader_e2e::titlePasses(shot, ReaderGeometry::title().pixels());
  EXPECT_GT(passes.red, 1000) << "the red pass shows";
  EXPECT_GT(passes.lightBlue, 200) << "an edge of the light-blue pass shows";
  // The light-blue pass lies 3 pixels right of and 3 pixels above the red one.
  EXPECT_GT(passes.redWithBlueEdge, passes.red * 9 / 10);
  // Each ratio lets a tenth of a pass's pixels miss their partner at the offset without failing.
  EXPECT_GT(passes.blueOverRed, passes.lightBlue * 9 / 10);
  // Nowhere else on the start screen is either colour drawn like that.
  EXPECT_EQ(shot.count(reader_e2e::kTitleRed), passes.red);
}

TEST_F(StartWindow, ASecondStartSaysTheProgramRunsAndLeavesTheFirstAlone) {
  const Screenshot before = reader.clientShot();
  const RECT rectBefore = reader.window().outerRect();
  // The second process must show only its message box, and must exit with code 0 once OK is
  // pressed.
  Process second = Process::start(reader_e2e::readerProgram());
  const MessageDialog box = MessageDialog::waitFor(second);
  // Exact strings are compared, so any change to the box's wording fails here.
  EXPECT_EQ(box.title(), L"提示");
  EXPECT_EQ(box.text(), L"程序已在运行中");
  const std::vector<DialogButton> buttons = box.buttons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].id, IDOK);
  EXPECT_FALSE(box.hasIcon());
  // Checks the second process itself: none of its windows may have the reader's class.
  EXPECT_TRUE(second.windows({L"PelorinReader", L""}).empty()) << "no reader window";
  // The shot is saved before OK is pressed, so the box appears in it.
  Screenshot::ofScreen().save(L"basics-" + reader_e2e::desktopName() + L"-second-start");
  box.press(IDOK);
  EXPECT_EQ(second.waitForExit(), 0u);

  EXPECT_TRUE(reader.process().running());
  // Waits for the first reader to go idle, so any repaint caused by the second start shows up in
  // the comparison.
  reader.window().waitIdle();
  const RECT rectAfter = reader.window().outerRect();
  EXPECT_TRUE(EqualRect(&rectBefore, &rectAfter));
  const Screenshot after = reader.clientShot();
  // Compares the whole client area, so a single changed pixel fails the test.
  EXPECT_EQ(reader_e2e::differingPixels(before, after, {0, 0, after.width(), after.height()}), 0);
}

// While the start screen shows, keys do nothing at all: neither on the screen
// nor in the chapter screen and the reader lying hidden under it.
TEST_F(StartWindow, KeysDoNothingWhileTheStartScreenShows) {
  // Enter, and the keys that page or move forward and back on the chapter screen and in the
  // reader.
  const UINT keys[] = {VK_RETURN, VK_DOWN, VK_RIGHT, VK_NEXT, VK_UP, VK_LEFT, VK_PRIOR};
  const Screenshot before = reader.clientShot();
  const RECT rectBefore = reader.window().outerRect();
  for (const UINT key : keys) reader.key(key);
  const Screenshot after = reader.clientShot();
  EXPECT_EQ(reader_e2e::differingPixels(before, after, {0, 0, after.width(), after.height()}), 0);
  EXPECT_TRUE(reader.atRect(rectBefore));

  // After the introduction has moved on to entry 2 of chapter 2 and ended,
  // Enter on the start screen must not open that entry under it: entering
  // shows the chapter screen, not the reader.
  reader.click(ReaderGeometry::introductionLink());
  // Moves the introduction on and then ends it, as the comment above describes.
  reader.key(VK_DOWN);
  reader.key(VK_RETURN);
  // The window is still at its start rectangle, so the start screen still shows. The steps below
  // rely on that.
  ASSERT_TRUE(reader.atRect(rectBefore));
  for (const UINT key : keys) reader.key(key);
  reader.click(ReaderGeometry::enterArea());
  const ReaderGeometry g = reader.geometry();
  const Screenshot chapters = reader.saveStep(L"entered-after-keys");
  // Chapter 2 is highlighted because the introduction's place carried over into the chapter
  // screen, while the reader stays hidden.
  EXPECT_TRUE(reader_e2e::chapterHighlighted(chapters, g, 2));
  EXPECT_FALSE(reader_e2e::pageOn(chapters, g, reader_e2e::kPaper)) << "no reader shows";
}

// A reader minimised, then covered by another article that was closed, is
// restored with the page it showed; paging and recolouring go on with the
// article of that page, not with an emptied text.
TEST_F(StartWindow, ARestoredReaderPagesTheArticleItShows) {
  using reader_e2e::ReaderButton;
  reader.click(ReaderGeometry::enterArea());
  const ReaderGeometry g = reader.geometry();
  reader.click(g.chapterButton(3));
  reader.click(g.entry(1));
  reader.click(g.pageIcon(5));  // minimise
  // The first reader is minimised, so entry 2 opens over it.
  reader.click(g.entry(2));
  // This shot is the baseline: the page that the restore must bring back.
  const Screenshot entry2 = reader.clientShot();
  reader.key(VK_RETURN);                  // close: the minimised strip shows again
  reader.click(g.minimisedStripIcon(1));  // restore
  Screenshot shot = reader.clientShot();
  // Only the page is compared; the rest of the client area is not checked.
  EXPECT_EQ(reader_e2e::differingPixels(entry2, shot, g.page().pixels()), 0)
      << "the page last drawn comes back";
  // Asserted, because the steps below click this button.
  ASSERT_TRUE(reader_e2e::buttonShown(shot, g, ReaderButton::NextPage, reader_e2e::kPaper));

  reader.click(g.button(ReaderButton::NextPage));
  shot = reader.saveStep(L"restored-page-2");
  const Area text = g.pageText();
  // body leaves out the top 800 twips of the text area, so only the band below them is measured.
  const RECT body = Area{text.left, text.top + 800, text.width, text.height - 800}.pixels();
  EXPECT_GT(reader_e2e::otherThan(shot, reader_e2e::kPaper, body), 2000) << "page 2 has text";
  EXPECT_GT(reader_e2e::differingPixels(entry2, shot, body), 2000);

  // The leftmost swatch, whose hot spot is index 1.
  const reader_e2e::Swatch& green = reader_e2e::kSwatches[0];
  reader.click(g.swatch(green.index));
  const Screenshot recoloured = reader.clientShot();
  EXPECT_TRUE(reader_e2e::pageOn(recoloured, g, green.colour));
  // Fewer than one ink pixel in fifty may differ once each shot's own paper colour is allowed for.
  EXPECT_LT(reader_e2e::differingInk(shot, reader_e2e::kPaper, recoloured, green.colour, body),
            reader_e2e::otherThan(shot, reader_e2e::kPaper, body) / 50)
      << "the same text on the new colour";
}

// How a close is asked for, and on which screen.
enum class CloseRequest { CloseBox, AltF4, ExitLink };
enum class Screen { Start, Chapters, Reader };

// name becomes the case's test-name suffix and part of its screenshot names.
struct ExitCase {
  const char* name;
  CloseRequest request;
  Screen screen;
};

// Inherits the fixture, so every case starts its own reader.
class ExitQuestion : public StartWindow, public ::testing::WithParamInterface<ExitCase> {
 protected:
  // Screen::Start needs no click. The introduction link opens the reader directly.
  void goTo(Screen screen) {
    if (screen == Screen::Chapters) reader.click(ReaderGeometry::enterArea());
    if (screen == Screen::Reader) reader.click(ReaderGeometry::introductionLink());
  }

  // Each way of asking must lead to the same question box; waitForQuestion throws if none comes.
  MessageDialog ask(CloseRequest request) {
    switch (request) {
      case CloseRequest::CloseBox:
        reader.window().close();
        break;
      case CloseRequest::AltF4:
        reader.window().closeWithAltF4();
        break;
      case CloseRequest::ExitLink:
        reader.click(ReaderGeometry::exitLink());
        break;
    }
    return reader.waitForQuestion();
  }
};

TEST_P(ExitQuestion, AsksYesOrNoAndNoKeepsTheScreenYesEndsTheProgram) {
  const ExitCase& c = GetParam();
  goTo(c.screen);
  // The window and its pixels are captured before the question, so answering No must restore them
  // exactly.
  const RECT rectBefore = reader.window().outerRect();
  const Screenshot before = reader.clientShot();

  const MessageDialog box = ask(c.request);
  EXPECT_EQ(box.title(), L"提示");
  EXPECT_EQ(box.text(), L"你确定退出程序吗?");
  const std::vector<DialogButton> buttons = box.buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].id, IDYES);
  EXPECT_EQ(buttons[1].id, IDNO);
  EXPECT_EQ(box.defaultButton(), IDYES);
  EXPECT_EQ(box.icon(), MessageIcon::Question) << iconName(box.icon());
  // The main window is disabled while the box is up.
  EXPECT_FALSE(reader.window().enabled()) << "the question is modal";
  const std::string name = c.name;
  Screenshot::ofScreen().save(L"basics-" + reader_e2e::desktopName() + L"-exit-question-" +
                              std::wstring(name.begin(), name.end()));
  // No is answered first, so the same session can then ask again and answer Yes.
  box.click(IDNO);

  EXPECT_TRUE(reader.process().running());
  reader.window().waitIdle();
  EXPECT_TRUE(reader.window().enabled());
  const RECT rectAfter = reader.window().outerRect();
  EXPECT_TRUE(EqualRect(&rectBefore, &rectAfter)) << "the window stays where it was";
  const Screenshot after = reader.clientShot();
  const int differing =
      reader_e2e::differingPixels(before, after, {0, 0, after.width(), after.height()});
  EXPECT_EQ(differing, 0) << "the same screen shows";
  // On a mismatch, both shots are saved for comparison.
  if (differing != 0) {
    before.save(L"basics-exit-question-" + std::wstring(name.begin(), name.end()) + L"-before");
    after.save(L"basics-exit-question-" + std::wstring(name.begin(), name.end()) + L"-after");
  }

  // A second question must come after the No, and Yes must end the process with exit code 0.
  ask(c.request).press(IDYES);
  EXPECT_EQ(reader.process().waitForExit(), 0u);
}

// Five cases: each request on the start screen, Alt+F4 on the chapter screen, and the close box
// over the reader. The lambda turns each case's name into its gtest suffix.
INSTANTIATE_TEST_SUITE_P(
    Reader, ExitQuestion,
    ::testing::Values(ExitCase{"CloseBoxOnStartScreen", CloseRequest::CloseBox, Screen::Start},
                      ExitCase{"AltF4OnStartScreen", CloseRequest::AltF4, Screen::Start},
                      ExitCase{"ExitLink", CloseRequest::ExitLink, Screen::Start},
                      ExitCase{"AltF4OnChapterScreen", CloseRequest::AltF4, Screen::Chapters},
                      ExitCase{"CloseBoxOverTheReader", CloseRequest::CloseBox, Screen::Reader}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
