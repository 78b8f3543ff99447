// A window of the program under test, seen from outside: where it is, what it
// says, and real clicks and keys sent to it. Every input method returns only
// after the window's thread has handled the input and repainted (waitIdle).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/input.h"
#include "tests/e2e/driver/wait.h"

namespace e2e {

// A point in twips, relative to the top-left corner of a client area.
struct Twips {
  int x = 0;
  int y = 0;
};

// A point in pixels, relative to the top-left corner of a client area.
struct Pixel {
  int x = 0;
  int y = 0;
};

// 15 twips per pixel at 96 dpi, the only resolution the programs meet.
struct TwipsPerPixel {
  int x = 15;
  int y = 15;
};

// Twips to pixels, rounding down like the programs' own layout does.
Pixel toPixel(Twips twips, TwipsPerPixel scale = {});

class Window {
 public:
  Window() = default;
  explicit Window(HWND handle) : handle_(handle) {}

  HWND handle() const { return handle_; }
  bool exists() const;   // the window has not been destroyed
  bool visible() const;  // IsWindowVisible
  bool enabled() const;  // IsWindowEnabled
  DWORD processId() const;
  DWORD threadId() const;

  std::wstring title() const;      // the window text
  std::wstring className() const;  // the window class name
  RECT outerRect() const;          // frame included, screen pixels
  RECT clientRect() const;         // client area, screen pixels
  SIZE clientSize() const;         // client area width and height in pixels

  // A client-area point as a screen pixel.
  POINT toScreen(Pixel pixel) const;
  POINT toScreen(Twips twips, TwipsPerPixel scale = {}) const;

  // A real left click at a client-area point. Throws Failure when the point
  // lies outside the client area or another window covers it there.
  void click(Pixel pixel) const;
  void click(Twips twips, TwipsPerPixel scale = {}) const;
  // A real double click, with the same checks.
  void doubleClick(Pixel pixel) const;
  void doubleClick(Twips twips, TwipsPerPixel scale = {}) const;

  // A real key stroke (modifiers held around it) to the keyboard focus of this
  // window's thread; brings the window to the foreground first when another
  // program's window is there.
  void key(UINT virtualKey, Modifiers modifiers = kNoModifiers) const;
  // Unicode key strokes, e.g. into a focused edit box.
  void type(const std::wstring& text) const;

  // Asks the window to close the way its system menu does (WM_SYSCOMMAND
  // SC_CLOSE, posted: the program may first ask a question in a modal box).
  void close() const;
  // Asks it to close with the keyboard: Alt+F4.
  void closeWithAltF4() const;

  // Makes it the foreground window and waits until it is.
  void bringToForeground() const;
  // True when the foreground window belongs to this window's thread (the
  // window itself or, say, its modal message box).
  bool threadHasForeground() const;

  // Native child controls (edit boxes, buttons ...), in Z order.
  std::vector<Window> children() const;
  // The child control with this id; throws Failure when there is none.
  Window child(int controlId) const;

  // Waits until the window's thread has handled all input sent so far and
  // painted every invalid area, plus a short settle time so that the screen
  // shows the result. Returns at once when the window is gone.
  void waitIdle(Duration timeout = kDefaultTimeout) const;
  // Has the window and its children repaint everything, and waits until the
  // screen shows it. The input methods do this by themselves when the input
  // moved, resized, showed or hid the window (see window.cpp); a test needs
  // it only when something else uncovered the window.
  void repaint() const;
  // Waits until the window is destroyed (or throws Failure).
  void waitUntilGone(Duration timeout = kDefaultTimeout) const;

  // "'title' (class)" for failure messages.
  std::string describe() const;

 private:
  // Sends WM_NULL and waits for the answer; false when the window is gone,
  // Failure when it does not answer in time.
  bool roundTrip(Duration timeout) const;
  void clickAtScreen(POINT screen, const std::string& where, bool twice) const;

  HWND handle_ = nullptr;
};

}  // namespace e2e
