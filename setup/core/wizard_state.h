// Where the wizard stands: the step on show, which navigation buttons are
// masked (a masked button shows the mask strip and ignores clicks) and
// whether the installer has ended. The wizard keeps it; its keyboard reads it.
#pragma once

#include "forms/core/control.h"
#include "setup/core/wizard_form.h"

namespace setup {

enum class WizardStep : short {
  Welcome = 0,
  Agreement = 1,
  InstallFolder = 2,
  Ready = 3,
  Installing = 4,
  Finished = 5,
};

struct WizardState {
  WizardStep step = WizardStep::Welcome;
  bool backMasked = true;
  bool nextMasked = false;
  bool cancelMasked = false;
  // True once the installer has ended; every later command does nothing.
  bool ended = false;

  // Whether a navigation button (Back, Next, Cancel) is masked; any other
  // control is not.
  bool masks(const WizardForm& controls, const forms::Control& button) const {
    return (&button == &controls.backButton && backMasked) ||
           (&button == &controls.nextButton && nextMasked) ||
           (&button == &controls.cancelButton && cancelMasked);
  }
};

}  // namespace setup
