// The installer's window as a screen reader sees it: the drawn buttons and
// links, the step's texts, and the native controls of the step on show.
#pragma once

#include "forms/core/accessible.h"
#include "setup/core/wizard.h"

namespace setup {

// The objects of the step on show, in the order of the form. A click's
// command is each one's default action; choosing an agreement option or
// the check box by it changes the choice as a click on it does.
forms::AccessibleTree describeWizard(Wizard& wizard);

}  // namespace setup
