// The start screen's keyboard: the focus among its three commands, Tab and
// Shift+Tab moving it in reading order, and the command each key runs. The
// focus starts on the enter area, so Enter alone enters the book; the focus
// mark shows once one of its keys has been used.
#pragma once

#include "forms/core/control.h"
#include "forms/core/geometry.h"
#include "reader/core/reader_form.h"

namespace pelorin {

class StartScreenKeys {
 public:
  explicit StartScreenKeys(const StartScreen& controls) : controls_(controls) {}

  // A key on the start screen (a virtual-key code): moves the focus, or
  // returns the control whose command the key runs (Enter and Space the
  // focused one's, Escape the exit link's); nullptr for none.
  const forms::Control* press(int virtualKey, bool shift);

  // The control with the focus: one of the introduction link, the enter
  // area and the exit link.
  const forms::Control& focus() const;
  // Where the focus mark goes, in window twips: around the focused
  // command's caption, once a key has been used; empty before.
  forms::Rect focusMarkRect(const forms::Form& form) const;
  // Back on the start screen: the focus returns to the enter area.
  void reset() { focus_ = kEnter; }

 private:
  enum Stop { kIntroduction, kEnter, kExit, kStops };

  const StartScreen& controls_;
  int focus_ = kEnter;
  bool marksShown_ = false;
};

}  // namespace pelorin
