// The wizard's keyboard: which control has the focus on each step, the order
// Tab walks through, and what each key does. It reads where the wizard
// stands and runs the controls' own commands, the same ones a click runs;
// the wizard owns it and hands it the keys the window turned into
// WizardKey values.
#pragma once

#include <vector>

#include "forms/core/control.h"
#include "forms/core/form.h"
#include "forms/core/geometry.h"
#include "setup/core/wizard_form.h"
#include "setup/core/wizard_state.h"

namespace setup {

enum class WizardKey {
  Enter,     // the default button: the focused push button, else Next (Finish on step 5)
  Escape,    // Cancel
  Tab,       // the next control in reading order
  ShiftTab,  // the previous one
  Space,     // presses the focused control
  Up,        // the arrows move between the agreement options
  Down,
  Left,
  Right,
  AltB,  // Back, as "上一步(B)" says
  AltN,  // Next, as "下一步(N)" says
};

class WizardKeyboard {
 public:
  WizardKeyboard(const forms::Form& form, const WizardForm& controls, const WizardState& state)
      : form_(form), controls_(controls), state_(state) {}
  WizardKeyboard(const WizardKeyboard&) = delete;
  WizardKeyboard& operator=(const WizardKeyboard&) = delete;

  // A key pressed in the window. True when the key is the wizard's, even
  // when it does nothing now (a masked button, step 4); false when it belongs
  // to the focused control itself (Space and the arrows in a text box).
  bool press(WizardKey key);

  // The controls Tab reaches on the current step, in reading order. The two
  // agreement options are one stop, at the chosen one; masked buttons are
  // left out. Empty on step 4 and once the installer has ended.
  std::vector<forms::Control*> tabStops() const;

  // The focus as the window shows it: the control that has it (nullptr when
  // the step has none, step 4) and where to draw its mark, in window twips
  // (empty when no mark shows). Worked out once, for both.
  struct Focus {
    forms::Control* control = nullptr;
    forms::Rect markRect;
  };
  Focus current() const;

  // The control with the focus; nullptr when the step has none (step 4).
  forms::Control* focus() const { return focusAmong(tabStops()); }
  // The control to draw the focus mark around: the focus once the keyboard
  // has been used, except a text box, whose caret shows it.
  const forms::Control* focusMark() const { return markFor(focus()); }
  // Where the window draws that mark, in window twips: a ring just outside a
  // native control (the parent cannot draw on it), inside the face of a
  // button drawn in the pictures. Empty when no mark shows.
  forms::Rect focusMarkRect() const { return current().markRect; }

  // Puts the focus on a control of the current step (a click into a native
  // control, or the wizard sending the user back to the folder box). A
  // control Tab cannot reach now is ignored, but for the agreement text: a
  // click into it gives it the keys that scroll it, until Tab leaves it.
  void focusOn(const forms::Control& control);
  // A new step was shown: the focus goes to its default button, or to its
  // first control while that button is masked.
  void stepShown() { focus_ = nullptr; }

 private:
  bool masked(const forms::Control& button) const { return state_.masks(controls_, button); }
  forms::Control* defaultButton() const;
  // The focus, given the step's Tab stops.
  forms::Control* focusAmong(const std::vector<forms::Control*>& stops) const;
  const forms::Control* markFor(const forms::Control* focused) const;
  // The agreement text on its step, which takes the focus only by a click.
  forms::Control* clickedText() const;
  void moveFocus(const std::vector<forms::Control*>& stops, const forms::Control* focused,
                 int direction);
  void pressControl(forms::Control& control);
  void chooseOtherOption();

  const forms::Form& form_;
  const WizardForm& controls_;
  const WizardState& state_;
  forms::Control* focus_ = nullptr;  // nullptr: the step's initial focus
  bool marksShown_ = false;
};

}  // namespace setup
