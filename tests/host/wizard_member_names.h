// Names the wizard's controls by their members in WizardForm, so that test
// messages read "nextButton" and "folderBox".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "setup/core/wizard_form.h"

namespace setup::testing {

// Finds the member of ui whose address equals control and returns its name, so the control must
// belong to this same ui object; a control of another WizardForm, or one not in the list, gets the
// fallback text.
inline std::string memberName(const WizardForm& ui, const forms::Control* control) {
  // A null control reads as "none" rather than falling through to the fallback.
  if (!control) return "none";
  // Built on each call; a member added to WizardForm but not listed here prints as the fallback.
  const std::vector<std::pair<const forms::Control*, const char*>> members{
      {&ui.window, "window"},
      {&ui.title, "title"},
      {&ui.closeBox, "closeBox"},
      {&ui.pageHeading, "pageHeading"},
      {&ui.pageSubheading, "pageSubheading"},
      {&ui.welcomeText, "welcomeText"},
      {&ui.makerName, "makerName"},
      {&ui.makerAddress, "makerAddress"},
      {&ui.webAddressLink, "webAddressLink"},
      {&ui.backButton, "backButton"},
      {&ui.nextButton, "nextButton"},
      {&ui.cancelButton, "cancelButton"},
      {&ui.maskedLook, "maskedLook"},
      {&ui.shownLook, "shownLook"},
      {&ui.finishButton, "finishButton"},
      {&ui.agreementPage, "agreementPage"},
      {&ui.agreementText, "agreementText"},
      {&ui.acceptOption, "acceptOption"},
      {&ui.declineOption, "declineOption"},
      {&ui.folderPage, "folderPage"},
      {&ui.folderPrompt, "folderPrompt"},
      {&ui.folderBox, "folderBox"},
      {&ui.changeButton, "changeButton"},
      {&ui.requiredSpace, "requiredSpace"},
      {&ui.installPage, "installPage"},
      {&ui.readyCaption, "readyCaption"},
      {&ui.installingCaption, "installingCaption"},
      {&ui.installFolderCaption, "installFolderCaption"},
      {&ui.readyHint, "readyHint"},
      {&ui.progressTrack, "progressTrack"},
      {&ui.progressBar, "progressBar"},
      {&ui.finishedPage, "finishedPage"},
      {&ui.finishedText, "finishedText"},
      {&ui.startReaderBox, "startReaderBox"},
      {&ui.rightBorder, "rightBorder"}};
  // Linear scan by address; the first match wins.
  for (const auto& [member, name] : members) {
    if (member == control) return name;
  }
  return "a control without a member";
}

}  // namespace setup::testing
