// The installer's wizard: six steps (welcome, agreement, install folder, ready,
// installing, finished) dressed on one form, and every command of the window
// by name. The shell feeds it clicks and draws the form it keeps.
#pragma once

#include <string>

#include "forms/core/form.h"
#include "setup/core/setup_shell.h"
#include "setup/core/wizard_form.h"
#include "setup/core/wizard_keyboard.h"
#include "setup/core/wizard_state.h"

namespace setup {

inline constexpr std::u16string_view kCancelQuestion = u"安装尚未完成，你确定要取消安装吗？";
inline constexpr std::u16string_view kCancelTitle = u"取消安装";
inline constexpr std::u16string_view kEmptyPathMessage = u"请选择安装路径";
inline constexpr std::u16string_view kFolderExistsQuestion = u"文件夹已存在，确定安装到这里吗";
inline constexpr std::u16string_view kPickFolderTitle = u"请选择文件夹";

class Wizard {
 public:
  explicit Wizard(SetupShell& shell);
  Wizard(const Wizard&) = delete;
  Wizard& operator=(const Wizard&) = delete;

  forms::Form& form() { return form_; }
  const forms::Form& form() const { return form_; }
  const WizardForm& controls() const { return controls_; }

  // Window load: places the pages, fills in the names and shows step 0.
  // Call once, after the shell has installed its text measurer.
  void load();
  // The shell measures text at another scale now (the display changed):
  // every caption takes its size there, and the maker's address is fitted
  // again from its design size, as at load.
  void displayChanged();

  // Goes to a step and dresses the window for it; a value outside the
  // steps changes nothing. Step 4 runs the installation and goes on to step 5.
  void showStep(WizardStep step);

  // Commands of the window.
  void next();
  void back();
  void cancel();
  void closeBox();
  // "更改": the folder picker fills the folder box.
  void chooseFolder();
  // Puts a folder in the folder box before the folder page is first shown,
  // in place of the default (the folder given on the command line).
  void offerFolder(std::u16string folder);
  // The agreement options, after the shell copied the choice into the form.
  void agreementChoice();
  void finish();
  // The maker's name, address and web address: the maker's web site.
  void makerLink();

  // A click at a point of the window (twips, client coordinates): runs the
  // command of the control under it, if any.
  void clickAt(forms::Point point);
  // A native control reports a click (its checked state already copied into
  // the form): runs that control's command, if it has one. A control that
  // took the focus with the click has the keyboard's focus after it.
  void nativeClicked(const forms::Control& control, bool tookFocus = false);
  // A native control took the focus (a click into the folder box).
  void nativeFocused(const forms::Control& control);
  // A key pressed in the window: true when the key is the wizard's, false
  // when it belongs to the focused native control (see WizardKeyboard).
  bool press(WizardKey key);
  // The keyboard's focus and its mark, for the window to show.
  WizardKeyboard::Focus focus() const { return keyboard_.current(); }

  WizardStep step() const { return state_.step; }
  const std::u16string& installFolder() const { return installFolder_; }
  // True once the installer has ended; every later command does nothing.
  bool ended() const { return state_.ended; }

  // Dresses the installing page as step 4 shows it while the program is put
  // on the machine (the installation itself is started by showStep).
  void showInstallingPage();

  // Whether a navigation button is masked: it shows the mask strip and
  // ignores clicks.
  bool isMasked(const forms::Control& button) const { return state_.masks(controls_, button); }

  // The keyboard: the focus and what each key does (tests reach its parts).
  WizardKeyboard& keyboard() { return keyboard_; }
  const WizardKeyboard& keyboard() const { return keyboard_; }

  // The mouse is held down on that control (nullptr: on none, or released):
  // a shown navigation button under it looks pressed, every other one looks
  // as its step says. A masked button stays masked.
  void showPressed(const forms::Control* held);
  // The left button at points of the window (twips, client coordinates). A
  // click is a press and a release on the same control: while the button is
  // held, the control it went down on looks pressed as long as the mouse is
  // on it. mouseUp ends the press and says whether it was a click; the
  // caller then runs it with clickAt. A press the window lost (the mouse
  // taken by another window) ends without a click.
  void mouseDown(forms::Point point);
  void mouseMove(forms::Point point);
  bool mouseUp(forms::Point point);
  void pressLost();
  // Whether a point of the window (twips, client coordinates) lies on the
  // drawn title bar, where dragging moves the window; the close box is not
  // part of it.
  bool isTitleBar(forms::Point point) const;

 private:
  void bindCommands();
  void fitMakerAddress();
  // Masks a navigation button or shows it, and gives it the look of that.
  void setMasked(forms::Control& button, bool masked);
  void setAllNavigation(bool backMasked, bool nextMasked, bool cancelMasked);
  // Shows that page panel and hides the others; nullptr hides them all.
  void showOnlyPage(const forms::Control* page);
  void runInstallingStep();
  void nextFromFolderPage();
  // Tells why the typed folder cannot be taken and puts the user back in its box.
  void refuseFolder(std::u16string_view message);
  void askToCancel();
  void end(int exitCode);
  void showFolder(std::u16string folder);

  SetupShell& shell_;
  forms::Form form_;
  WizardForm controls_;
  WizardState state_;
  const forms::Control* pressed_ = nullptr;  // where the left button went down
  std::u16string installFolder_;
  WizardKeyboard keyboard_{form_, controls_, state_};
  forms::Font makerAddressFont_;  // the address's design font, before fitting
};

}  // namespace setup
