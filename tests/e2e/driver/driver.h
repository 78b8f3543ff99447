// End-to-end test driver: starts a real program under Wine, drives it with
// real mouse clicks and key strokes (SendInput), and checks what it shows:
// window texts, message boxes and screen pixels. The test is a cross-built
// GoogleTest console program that runs inside the same Wine desktop as the
// program under test.
//
// A test in a few lines:
//
//   #include "tests/e2e/driver/driver.h"
//   using namespace e2e;
//
//   TEST(Reader, AsksBeforeExit) {
//     Process reader = Process::start(windowsBuildPath(L"reader/win/Pelorin.exe"));
//     Window main = reader.waitForWindow({L"", L"Pelorin"});
//     main.click(Twips{3000, 4200});              // a hot spot, in twips
//     main.key(VK_ESCAPE);                         // a key; Modifiers: kShift|kCtrl|kAlt
//     main.close();                                // as the system menu does
//     MessageDialog box = MessageDialog::waitFor(reader);
//     EXPECT_EQ(box.title(), L"提示");
//     EXPECT_EQ(box.icon(), MessageIcon::Question);
//     box.press(IDYES);                            // or click(IDYES), pressReturn()
//     EXPECT_EQ(reader.waitForExit(), 0u);
//     Screenshot::ofScreen().save(L"reader-closed");  // into $PELORIN_SHOTS
//   }
//
// Registering it (tests/wine/CMakeLists.txt, host build):
//   pelorin_wine_test(NAME tests/e2e/PROGRAM.exe DESKTOP 1024x768)   or 1920x1080,taskbar ...
//
// Failures: every step that cannot be done (a program does not start, a
// window does not show, a click would land on another window, a wait times
// out) throws e2e::Failure; GoogleTest fails the test with its message. The
// Process destructor then ends the program, so nothing stays running.
//
// The API:
//   Process      start(path, arguments, workingDirectory): starts and waits for input idle;
//                waitForWindow({className, title}, timeout) -> Window; windows(query);
//                running(); waitForExit(timeout) -> exit code; exitCode(); kill();
//                the destructor ends the program if it still runs.
//   Window       title(), className(), outerRect(), clientRect(), clientSize(),
//                visible(), enabled(), exists(); toScreen(Twips|Pixel);
//                click(Twips{x, y}) / click(Pixel{x, y}): real left click in the client area
//                (a second click on the same spot waits out the double-click time, so two
//                clicks stay two clicks); doubleClick(Twips|Pixel);
//                key(VK_..., kShift|kCtrl|kAlt); type(L"text"); close() (SC_CLOSE);
//                closeWithAltF4(); bringToForeground(); children(); child(id);
//                waitIdle(): input handled and painted; waitUntilGone(); repaint().
//                Every input method returns once the window is idle and the screen shows
//                its painting (after a move, resize, show or hide it repaints once more,
//                since Wine's display catches up with those late).
//   MessageDialog  waitFor(process) / find(process): the process's "#32770" dialog;
//                title(), text(), buttons() {id, caption, isDefault}, buttonCaptions(),
//                defaultButton(), hasIcon(), icon() -> MessageIcon::Question ...;
//                press(IDYES) (BM_CLICK), click(IDNO) (real click), pressReturn(),
//                pressEscape(): each returns once the box has closed.
//   Screenshot   ofClientArea(window), ofWindow(window), ofScreen(), ofRect(screenRect):
//                BitBlt from the screen into a 24-bit DIB; pixel(Pixel|Twips) -> 0x00BBGGRR;
//                count(colour[, rect]); save(name) -> PNG in $PELORIN_SHOTS (default: the
//                current folder).
//   Waiting      waitUntil(predicate, "what", timeout) throws on timeout; waitFor(predicate,
//                timeout) returns false instead; kDefaultTimeout is 5 s.
//   Input        moveMouseTo(screenPoint), leftClickAt(screenPoint), leftDoubleClickAt,
//                leftButtonDown(), leftButtonUp() (holding and dragging), pressKey(vk,
//                modifiers), typeText(text): bare SendInput, no waiting for the target and
//                no checks of where the click lands.
//   Paths        windowsBuildPath(L"reader/win/Pelorin.exe"), besideTestProgram(name),
//                windowsPath(unixPath), environmentVariable(name).
//   Desktop      screenSize(), workArea() (the screen less Wine's taskbar).
//
// Coordinates: Twips and Pixel points are relative to the client area's
// top-left corner; toPixel divides by 15 twips per pixel (TwipsPerPixel{x, y}
// for others) rounding down. Screen points (POINT) are pixels of the desktop.
#pragma once

#include "tests/e2e/driver/desktop.h"
#include "tests/e2e/driver/input.h"
#include "tests/e2e/driver/message_dialog.h"
#include "tests/e2e/driver/paths.h"
#include "tests/e2e/driver/process.h"
#include "tests/e2e/driver/screenshot.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"
