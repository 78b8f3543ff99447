// Which key messages the wizard takes: the window shows it every key message
// for the window or one of its native controls before they are handled. A
// press becomes a WizardKey for the wizard; a key the wizard leaves to the
// focused control (letters, Backspace, anything with Ctrl, Space and the
// arrows in the folder box) goes on to that control, and so does its
// release.
#pragma once

#include <functional>
#include <optional>

#include "forms/core/key_message.h"
#include "setup/core/wizard_keyboard.h"

namespace setup {

// The wizard's key for a press; nothing for the keys it leaves alone.
std::optional<WizardKey> wizardKeyFor(const forms::KeyMessage& message);

class WizardKeyRouting {
 public:
  // Hands a key message on: a press that is the wizard's goes to `press`
  // (the wizard's own, which says whether the key was its), once, however
  // long it is held for Space and Enter. True when the wizard took the
  // message, which then goes no further; the repeats and the release of a
  // press it took are taken too.
  bool route(const forms::KeyMessage& message, const std::function<bool(WizardKey)>& press);

 private:
  int takenKey_ = 0;  // the key whose press the wizard took
};

}  // namespace setup
