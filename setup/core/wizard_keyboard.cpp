#include "setup/core/wizard_keyboard.h"

#include <algorithm>

namespace setup {

namespace {

bool contains(const std::vector<forms::Control*>& controls, const forms::Control* control) {
  return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// Runs a control's command, as a click on it does.
void runCommand(const forms::Control& control) {
  if (control.onClick) control.onClick();
}

}  // namespace

std::vector<forms::Control*> WizardKeyboard::tabStops() const {
  if (state_.ended) return {};
  const WizardForm& c = controls_;
  std::vector<forms::Control*> stops;
  auto addButton = [&](forms::Control& button) {
    if (!masked(button)) stops.push_back(&button);
  };
  switch (state_.step) {
    case WizardStep::Agreement:
      stops.push_back(c.acceptOption.checked || !c.declineOption.checked ? &c.acceptOption
                                                                         : &c.declineOption);
      break;
    case WizardStep::InstallFolder:
      stops.push_back(&c.folderBox);
      stops.push_back(&c.changeButton);
      break;
    case WizardStep::Installing:
      return {};
    case WizardStep::Finished:
      // Finish lies in Next's place; Back and Cancel stay masked.
      stops.push_back(&c.startReaderBox);
      stops.push_back(&c.finishButton);
      return stops;
    case WizardStep::Welcome:
    case WizardStep::Ready:
      break;
  }
  addButton(c.backButton);
  addButton(c.nextButton);
  addButton(c.cancelButton);
  return stops;
}

forms::Control* WizardKeyboard::defaultButton() const {
  if (state_.ended) return nullptr;
  switch (state_.step) {
    case WizardStep::Installing:
      return nullptr;
    case WizardStep::Finished:
      return &controls_.finishButton;
    default:
      return masked(controls_.nextButton) ? nullptr : &controls_.nextButton;
  }
}

forms::Control* WizardKeyboard::focusAmong(const std::vector<forms::Control*>& stops) const {
  // A control that left the order (a button masked meanwhile, the option
  // no longer chosen) gives the focus back to the step's initial one: its
  // default button, else its first stop.
  if (focus_ && (contains(stops, focus_) || focus_ == clickedText())) return focus_;
  if (forms::Control* button = defaultButton()) return button;
  return stops.empty() ? nullptr : stops.front();
}

const forms::Control* WizardKeyboard::markFor(const forms::Control* focused) const {
  if (!marksShown_) return nullptr;
  if (focused && focused->kind == forms::ControlKind::TextBox) return nullptr;
  return focused;
}

WizardKeyboard::Focus WizardKeyboard::current() const {
  Focus now{focus(), {}};
  const forms::Control* marked = markFor(now.control);
  if (!marked) return now;
  const WizardForm& c = controls_;
  // Native controls: 2 pixels outside. The navigation buttons' faces lie 2
  // and 3 pixels inside their hot spots: 3 pixels further in. The Finish
  // picture fills its place: 3 pixels in.
  int insetX = -30, insetY = -30;
  if (marked == &c.backButton || marked == &c.nextButton || marked == &c.cancelButton) {
    insetX = 75;
    insetY = 90;
  } else if (marked == &c.finishButton) {
    insetX = insetY = 45;
  }
  const forms::Point origin = form_.origin(*marked);
  now.markRect = {origin.x + insetX, origin.y + insetY, marked->rect.width - 2 * insetX,
                  marked->rect.height - 2 * insetY};
  return now;
}

forms::Control* WizardKeyboard::clickedText() const {
  return state_.step == WizardStep::Agreement && !state_.ended ? &controls_.agreementText : nullptr;
}

void WizardKeyboard::focusOn(const forms::Control& control) {
  if (&control == clickedText()) focus_ = clickedText();
  for (forms::Control* stop : tabStops()) {
    if (stop == &control) focus_ = stop;
  }
}

void WizardKeyboard::moveFocus(const std::vector<forms::Control*>& stops,
                               const forms::Control* focused, int direction) {
  if (stops.empty()) return;
  if (focused && focused == clickedText()) {
    // The agreement text comes first in reading order, before the options.
    focus_ = direction > 0 ? stops.front() : stops.back();
    return;
  }
  const auto at = std::find(stops.begin(), stops.end(), focused);
  const int count = static_cast<int>(stops.size());
  const int index = at == stops.end() ? 0 : static_cast<int>(at - stops.begin());
  focus_ = stops[static_cast<std::size_t>((index + direction + count) % count)];
}

void WizardKeyboard::chooseOtherOption() {
  const WizardForm& c = controls_;
  pressControl(c.acceptOption.checked ? c.declineOption : c.acceptOption);
}

void WizardKeyboard::pressControl(forms::Control& control) {
  const WizardForm& c = controls_;
  if (&control == &c.acceptOption || &control == &c.declineOption) {
    // As a click on the option: it is chosen, the other one is not, and
    // the choice runs its command.
    forms::Control& other = &control == &c.acceptOption ? c.declineOption : c.acceptOption;
    control.checked = true;
    other.checked = false;
    focus_ = &control;
  } else if (&control == &c.startReaderBox) {
    control.checked = !control.checked;
  }
  runCommand(control);
}

bool WizardKeyboard::press(WizardKey key) {
  if (state_.ended) return true;
  marksShown_ = true;
  const WizardForm& c = controls_;
  // The step's stops and the focus among them, once for the key.
  const std::vector<forms::Control*> stops = tabStops();
  forms::Control* focused = focusAmong(stops);
  // The text boxes keep the keys that move in them or type.
  const bool inTextBox = focused && focused->kind == forms::ControlKind::TextBox;
  const bool onOption = focused == &c.acceptOption || focused == &c.declineOption;
  switch (key) {
    case WizardKey::Tab:
      moveFocus(stops, focused, +1);
      break;
    case WizardKey::ShiftTab:
      moveFocus(stops, focused, -1);
      break;
    case WizardKey::Enter: {
      // A focused push button is the default button while it has the focus.
      const bool onButton = focused && focused->kind != forms::ControlKind::TextBox &&
                            focused->kind != forms::ControlKind::OptionButton &&
                            focused->kind != forms::ControlKind::CheckBox;
      if (forms::Control* button = onButton ? focused : defaultButton()) pressControl(*button);
      break;
    }
    // Escape, Alt+B and Alt+N run the buttons' commands, which do nothing
    // while their button is masked.
    case WizardKey::Escape:
      runCommand(c.cancelButton);
      break;
    case WizardKey::AltB:
      runCommand(c.backButton);
      break;
    case WizardKey::AltN:
      runCommand(c.nextButton);
      break;
    case WizardKey::Space:
      if (inTextBox) return false;  // a blank in the path
      if (focused) pressControl(*focused);
      break;
    case WizardKey::Up:
    case WizardKey::Down:
    case WizardKey::Left:
    case WizardKey::Right:
      if (inTextBox) return false;  // the caret moves, the agreement scrolls
      if (onOption) chooseOtherOption();
      break;
  }
  return true;
}

}  // namespace setup
