// The installer's window as a form: every control at its design place with its
// design settings, before start-up dresses it. Each control keeps its design
// name as its key in the form (written once, where it is built); the wizard
// reaches it through the named references of WizardForm.
#pragma once

#include <array>

#include "forms/core/form.h"

namespace setup {

// Picture resource names the form refers to.
inline constexpr const char* kBackgroundPicture = "setup_background";
inline constexpr const char* kPagePicture = "setup_page";
inline constexpr const char* kMaskPicture = "setup_mask";
inline constexpr const char* kFinishPicture = "setup_finish";
// A navigation button held down: a shade over the button drawn in the background.
inline constexpr const char* kPressedPicture = "setup_pressed";

// Window size in twips: 502 x 396 pixels at 15 twips per pixel.
inline constexpr forms::Size kWindowSize{7530, 5940};
// Where start-up puts the four page panels, over the content area, and their
// height.
inline constexpr forms::Point kPageOrigin{80, 1400};
inline constexpr int kPageHeight = 3615;
// The title bar drawn at the top of the background, 25 pixels high.
inline constexpr int kTitleBarHeight = 375;

struct WizardForm {
  forms::Control& window;
  forms::Control& title;           // "《Pelorin》安装" in the drawn title bar
  forms::Control& closeBox;        // over the drawn close box
  forms::Control& pageHeading;     // bold, top left
  forms::Control& pageSubheading;  // below the heading
  forms::Control& welcomeText;
  forms::Control& makerName;     // a link to the maker's web site
  forms::Control& makerAddress;  // a link, below the maker's name
  forms::Control& webAddressLink;
  forms::Control& backButton;
  forms::Control& nextButton;
  forms::Control& cancelButton;
  forms::Control& maskedLook;  // hidden holder of a masked button's picture
  forms::Control& shownLook;   // hidden holder of a shown button's (none)
  forms::Control& finishButton;

  forms::Control& agreementPage;  // step 1
  forms::Control& agreementText;
  forms::Control& acceptOption;
  forms::Control& declineOption;

  forms::Control& folderPage;    // step 2
  forms::Control& folderPrompt;  // "将 《Pelorin》 安装到:"
  forms::Control& folderBox;
  forms::Control& changeButton;  // "更改": the folder picker
  forms::Control& requiredSpace;

  forms::Control& installPage;   // steps 3 and 4
  forms::Control& readyCaption;  // "准备把程序安装到："
  forms::Control& installingCaption;
  forms::Control& installFolderCaption;
  forms::Control& readyHint;  // "如确定，请单击“下一步”继续安装。"
  forms::Control& progressTrack;
  forms::Control& progressBar;

  forms::Control& finishedPage;  // step 5
  forms::Control& finishedText;
  forms::Control& startReaderBox;

  // The window's right border, drawn again above the pages that reach under it.
  forms::Control& rightBorder;

  // The four page panels, in the order of the steps that show them.
  std::array<forms::Control*, 4> pages() const {
    return {&agreementPage, &folderPage, &installPage, &finishedPage};
  }
};

// Adds every control of the wizard window to an empty form named "Form1".
WizardForm buildWizardForm(forms::Form& form);

}  // namespace setup
