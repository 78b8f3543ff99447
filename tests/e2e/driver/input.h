// Real input through SendInput: the program under test receives it exactly as
// it would receive the user's mouse and keyboard (WM_MOUSEMOVE, WM_LBUTTONDOWN,
// WM_KEYDOWN ..., with GetKeyState and focus changes as with a user). These
// functions only send; Window's methods also wait until the target has handled
// the input and repainted.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// Keys held down around another key.
enum Modifiers : unsigned {
  kNoModifiers = 0,
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
};
inline Modifiers operator|(Modifiers a, Modifiers b) {
  return static_cast<Modifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Moves the mouse pointer to a point of the screen (pixels of the virtual
// desktop). Throws Failure when the pointer does not arrive there.
void moveMouseTo(POINT screen);

// Moves to the point, then presses and releases the left button. A click on
// the spot of the previous one waits out the double-click time first, so that
// two clicks stay two clicks.
void leftClickAt(POINT screen);

// Presses or releases the left button where the pointer is, for holding it
// down on something and for dragging (move, press, move, release).
void leftButtonDown();
void leftButtonUp();

// Moves to the point and clicks twice at once: a double click.
void leftDoubleClickAt(POINT screen);

// Presses and releases a virtual key with the modifiers held around it.
void pressKey(UINT virtualKey, Modifiers modifiers = kNoModifiers);

// Types text as Unicode key strokes (WM_CHAR of each character), for edit boxes.
void typeText(const std::wstring& text);

// Ends the thread that keeps the test's own mouse input apart (the next mouse
// input starts it again). While it runs, the test has a thread on the
// desktop; Wine closes a desktop no program is left on, and a test that must
// see what the programs under test leave behind lets it go first.
void releaseTheMouse();

}  // namespace e2e
