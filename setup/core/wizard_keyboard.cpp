#include "setup/core/wizard_keyboard.h"

#include <algorithm>

#include "setup/core/wizard.h"

namespace setup {

namespace {

bool contains(const std::vector<forms::Control*>& controls, const forms::Control* control) {
  return std::find(controls.begin(), controls.end(), control) != controls.end();
}

}  // namespace

std::vector<forms::Control*> WizardKeyboard::tabStops() const {
  if (wizard_.ended()) return {};
  const WizardForm& c = wizard_.controls();
  std::vector<forms::Control*> stops;
  auto addButton = [&](forms::Control& button) {
    if (!wizard_.isMasked(button)) stops.push_back(&button);
  };
  switch (wizard_.step()) {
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
  if (wizard_.ended()) return nullptr;
  const WizardForm& c = wizard_.controls();
  switch (wizard_.step()) {
    case WizardStep::Installing:
      return nullptr;
    case WizardStep::Finished:
      return &c.finishButton;
    default:
      return wizard_.isMasked(c.nextButton) ? nullptr : &c.nextButton;
  }
}

forms::Control* WizardKeyboard::initialFocus() const {
  if (forms::Control* button = defaultButton()) return button;
  const std::vector<forms::Control*> stops = tabStops();
  return stops.empty() ? nullptr : stops.front();
}

forms::Control* WizardKeyboard::focus() const {
  // A control that left the order (a button masked meanwhile, the option
  // no longer chosen) gives the focus back to the step's initial one.
  if (focus_ && (contains(tabStops(), focus_) || focus_ == clickedText())) return focus_;
  return initialFocus();
}

const forms::Control* WizardKeyboard::focusMark() const {
  if (!marksShown_) return nullptr;
  const forms::Control* focused = focus();
  if (focused && focused->kind == forms::ControlKind::TextBox) return nullptr;
  return focused;
}

forms::Rect WizardKeyboard::focusMarkRect() const {
  const forms::Control* marked = focusMark();
  if (!marked) return {};
  const WizardForm& c = wizard_.controls();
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
  const forms::Point origin = wizard_.form().origin(*marked);
  return {origin.x + insetX, origin.y + insetY, marked->rect.width - 2 * insetX,
          marked->rect.height - 2 * insetY};
}

forms::Control* WizardKeyboard::clickedText() const {
  forms::Control& agreement = wizard_.controls().agreementText;
  return wizard_.step() == WizardStep::Agreement && !wizard_.ended() ? &agreement : nullptr;
}

void WizardKeyboard::focusOn(const forms::Control& control) {
  if (&control == clickedText()) focus_ = clickedText();
  for (forms::Control* stop : tabStops()) {
    if (stop == &control) focus_ = stop;
  }
}

void WizardKeyboard::moveFocus(int direction) {
  const std::vector<forms::Control*> stops = tabStops();
  if (stops.empty()) return;
  if (focus_ && focus_ == clickedText()) {
    // The agreement text comes first in reading order, before the options.
    focus_ = direction > 0 ? stops.front() : stops.back();
    return;
  }
  const auto at = std::find(stops.begin(), stops.end(), focus());
  const int count = static_cast<int>(stops.size());
  const int index = at == stops.end() ? 0 : static_cast<int>(at - stops.begin());
  focus_ = stops[static_cast<std::size_t>((index + direction + count) % count)];
}

void WizardKeyboard::chooseOtherOption() {
  const WizardForm& c = wizard_.controls();
  forms::Control& chosen = c.acceptOption.checked ? c.declineOption : c.acceptOption;
  pressControl(chosen);
}

void WizardKeyboard::pressControl(forms::Control& control) {
  const WizardForm& c = wizard_.controls();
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
  if (control.onClick) control.onClick();
}

bool WizardKeyboard::press(WizardKey key) {
  if (wizard_.ended()) return true;
  marksShown_ = true;
  const WizardForm& c = wizard_.controls();
  forms::Control* focused = focus();
  // The text boxes keep the keys that move in them or type.
  const bool inTextBox = focused && focused->kind == forms::ControlKind::TextBox;
  const bool onOption = focused == &c.acceptOption || focused == &c.declineOption;
  switch (key) {
    case WizardKey::Tab:
      moveFocus(+1);
      break;
    case WizardKey::ShiftTab:
      moveFocus(-1);
      break;
    case WizardKey::Enter: {
      // A focused push button is the default button while it has the focus.
      const bool onButton = focused && focused->kind != forms::ControlKind::TextBox &&
                            focused->kind != forms::ControlKind::OptionButton &&
                            focused->kind != forms::ControlKind::CheckBox;
      if (forms::Control* button = onButton ? focused : defaultButton()) pressControl(*button);
      break;
    }
    case WizardKey::Escape:
      wizard_.cancel();
      break;
    case WizardKey::AltB:
      wizard_.back();
      break;
    case WizardKey::AltN:
      wizard_.next();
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
