// The installer's window as a form: every control at its design place with its
// design settings, before start-up dresses it. Control names are those of the
// wizard's design (Form1, Picture1..Picture5, Label1..Label20, cmdback, ...).
#pragma once

#include "forms/core/form.h"

namespace setup {

// Picture resource names the form refers to.
inline constexpr const char* kBackgroundPicture = "setup_background";
inline constexpr const char* kPagePicture = "setup_page";
inline constexpr const char* kMaskPicture = "setup_mask";
inline constexpr const char* kFinishPicture = "setup_finish";

// Window size in twips: 502 x 396 pixels at 15 twips per pixel.
inline constexpr forms::Size kWindowSize{7530, 5940};

// Adds every control of the wizard window to an empty form named "Form1".
void buildWizardForm(forms::Form& form);

}  // namespace setup
