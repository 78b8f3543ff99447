#include "setup/core/wizard_key_routing.h"

namespace setup {

std::optional<WizardKey> wizardKeyFor(const forms::KeyMessage& message) {
  namespace keys = forms::keys;
  if (!message.down || message.ctrl) return std::nullopt;
  if (message.system) {
    switch (message.key) {
      case 'B':
        return WizardKey::AltB;
      case 'N':
        return WizardKey::AltN;
      default:
        return std::nullopt;
    }
  }
  if (message.alt) return std::nullopt;
  switch (message.key) {
    case keys::kEnter:
      return WizardKey::Enter;
    case keys::kEscape:
      return WizardKey::Escape;
    case keys::kTab:
      return message.shift ? WizardKey::ShiftTab : WizardKey::Tab;
    case keys::kSpace:
      return WizardKey::Space;
    case keys::kUp:
      return WizardKey::Up;
    case keys::kDown:
      return WizardKey::Down;
    case keys::kLeft:
      return WizardKey::Left;
    case keys::kRight:
      return WizardKey::Right;
    default:
      return std::nullopt;
  }
}

bool WizardKeyRouting::route(const forms::KeyMessage& message,
                             const std::function<bool(WizardKey)>& press) {
  if (!message.down) {
    if (takenKey_ == 0 || message.key != takenKey_) return false;
    takenKey_ = 0;
    return true;
  }
  const std::optional<WizardKey> key = wizardKeyFor(message);
  if (!key) return false;
  // A held Space or Enter presses once; the repeats of one the focused
  // control kept (a blank in the folder box) go on to it as well.
  if (message.repeat && (*key == WizardKey::Space || *key == WizardKey::Enter)) {
    return takenKey_ == message.key;
  }
  if (!press(*key)) return false;  // the focused control's own key
  takenKey_ = message.key;
  return true;
}

}  // namespace setup
