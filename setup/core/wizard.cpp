/*
 * Drives the installer window as a sequence of steps: Welcome, Agreement, InstallFolder, Ready,
 * Installing and Finished. The constructor builds the form and binds each clickable control to a
 * handler. load places the pages and fills their captions. Mouse, keyboard and native-control
 * callbacks then arrive through the public methods, and most of them do nothing once state_.ended
 * is set. showStep masks navigation buttons per step through setMasked, which records the flags
 * that next, back and cancel check. The Installing step runs the whole installation before
 * returning, then shows Finished or stops if the installation already ended the program.
 */
#include "setup/core/wizard.h"

#include <utility>

#include "setup/core/folder_rules.h"
#include "setup/core/installation.h"
#include "setup/core/product.h"
#include "setup/core/texts.h"

namespace setup {

Wizard::Wizard(SetupShell& shell)
    : shell_(shell), form_("Form1"), controls_(buildWizardForm(form_)) {
  bindCommands();
  // The unshrunk font is kept so displayChanged can restore it before fitting again. Otherwise
  // every display change could only shrink the address further.
  makerAddressFont_ = controls_.makerAddress.font;
}

void Wizard::bindCommands() {
  const WizardForm& c = controls_;
  // The handlers capture this, so they are valid only while this Wizard lives at the same address.
  c.nextButton.onClick = [this] { next(); };
  c.backButton.onClick = [this] { back(); };
  c.cancelButton.onClick = [this] { cancel(); };
  c.closeBox.onClick = [this] { closeBox(); };
  c.finishButton.onClick = [this] { finish(); };
  c.makerName.onClick = [this] { makerLink(); };
  c.makerAddress.onClick = [this] { makerLink(); };
  c.webAddressLink.onClick = [this] { makerLink(); };
  // Both options lead to agreementChoice, which reads only acceptOption.checked.
  c.acceptOption.onClick = [this] { agreementChoice(); };
  c.declineOption.onClick = [this] { agreementChoice(); };
  c.changeButton.onClick = [this] { chooseFolder(); };
}

void Wizard::load() {
  for (forms::Control* page : controls_.pages()) {
    // All pages share one origin, so visibility alone decides which page is seen.
    page->rect.left = kPageOrigin.x;
    page->rect.top = kPageOrigin.y;
  }
  form_.setCaption(controls_.requiredSpace, spaceText(shell_.payloadSize()));
  form_.setCaption(controls_.title, bracketedTitle() + u"安装");
  forms::Control& agreement = controls_.agreementText;
  // The marks are replaced in the control's own text. The title holds no "#", so a second call
  // finds nothing left to replace.
  agreement.text = replaceTitleMarks(agreement.text, bracketedTitle());
  fitMakerAddress();
  showStep(WizardStep::Welcome);
}

void Wizard::displayChanged() {
  form_.setFont(controls_.makerAddress, makerAddressFont_);
  form_.fitCaptions();
  fitMakerAddress();
}

void Wizard::fitMakerAddress() {
  // The address stands left of Back, whose masked picture would cover the
  // end of it: a face with wide Latin letters is made smaller until it fits.
  constexpr double kSmallestPoints = 6.75;
  forms::Control& address = controls_.makerAddress;
  // The width left between the address and Back. For example, a 9-point face tries 8.25, 7.5 and
  // 6.75, then stops even if it still does not fit.
  const std::int32_t room = controls_.backButton.rect.left - address.rect.left;
  forms::Font font = address.font;
  while (address.rect.width > room && font.points > kSmallestPoints) {
    font.points -= 0.75;
    form_.setFont(address, font);
  }
}

void Wizard::showPressed(const forms::Control* held) {
  for (forms::Control* button :
       {&controls_.backButton, &controls_.nextButton, &controls_.cancelButton}) {
    // Masked buttons keep their mask strip. Only visible buttons switch between the pressed
    // picture and the shown look.
    if (isMasked(*button)) continue;
    button->picture = button == held ? kPressedPicture : controls_.shownLook.picture;
  }
}

void Wizard::mouseDown(forms::Point point) {
  if (state_.ended) return;
  // A miss gives null, and then no button shows pressed.
  pressed_ = form_.hitTest(point);
  showPressed(pressed_);
}

void Wizard::mouseMove(forms::Point point) {
  // Leaving the pressed control shows it released; coming back over it shows it pressed again.
  if (pressed_ && !state_.ended) showPressed(form_.hitTest(point) == pressed_ ? pressed_ : nullptr);
}

bool Wizard::mouseUp(forms::Point point) {
  // A click counts only when the release is over the same control the press began on. The press is
  // cleared either way.
  const bool click = pressed_ && form_.hitTest(point) == pressed_;
  pressLost();
  return click;
}

void Wizard::pressLost() {
  pressed_ = nullptr;
  if (!state_.ended) showPressed(nullptr);
}

bool Wizard::isTitleBar(forms::Point point) const {
  const forms::Rect titleBar{0, 0, kWindowSize.width, kTitleBarHeight};
  // The top strip of the window, minus the close box, which handles its own clicks.
  return titleBar.contains(point) && !controls_.closeBox.rect.contains(point);
}

void Wizard::setMasked(forms::Control& button, bool masked) {
  // These flags, not the pictures, are what next, back and cancel check.
  if (&button == &controls_.backButton) state_.backMasked = masked;
  if (&button == &controls_.nextButton) state_.nextMasked = masked;
  if (&button == &controls_.cancelButton) state_.cancelMasked = masked;
  // The look is copied from the hidden holder images: the mask strip, or no
  // picture at all so that the button drawn in the background shows.
  button.picture = masked ? controls_.maskedLook.picture : controls_.shownLook.picture;
}

void Wizard::setAllNavigation(bool backMasked, bool nextMasked, bool cancelMasked) {
  setMasked(controls_.backButton, backMasked);
  setMasked(controls_.nextButton, nextMasked);
  setMasked(controls_.cancelButton, cancelMasked);
}

void Wizard::showOnlyPage(const forms::Control* page) {
  // Passing null hides every page, as the Welcome step does.
  for (forms::Control* panel : controls_.pages()) panel->visible = panel == page;
}

void Wizard::showStep(WizardStep step) {
  // Out-of-range steps and any step after the end are ignored.
  if (state_.ended || step < WizardStep::Welcome || step > WizardStep::Finished) return;
  state_.step = step;
  keyboard_.stepShown();
  const std::u16string title = bracketedTitle();
  WizardForm& c = controls_;
  switch (step) {
    case WizardStep::Welcome:
      showOnlyPage(nullptr);
      form_.setCaption(c.pageHeading, u"欢迎使用");
      form_.setCaption(c.pageSubheading, u"");
      form_.setCaption(c.welcomeText, u"欢迎使用 " + title + u" 安装程序。");
      // On Welcome, Back is masked while Next and Cancel are shown.
      setAllNavigation(true, false, false);
      break;
    case WizardStep::Agreement:
      showOnlyPage(&c.agreementPage);
      form_.setCaption(c.pageHeading, u"许可协议");
      form_.setCaption(c.pageSubheading, u"请仔细阅读以下许可协议");
      // Next stays masked until Accept is checked, and an earlier choice is kept when the user
      // comes back to this page.
      setAllNavigation(false, !c.acceptOption.checked, false);
      break;
    case WizardStep::InstallFolder:
      showOnlyPage(&c.folderPage);
      form_.setCaption(c.pageHeading, u"安装文件夹");
      form_.setCaption(c.pageSubheading, u"您想将 " + title + u" 安装到何处？");
      form_.setCaption(c.folderPrompt, u"将 " + title + u" 安装到:");
      // The default goes in only when the box is empty, so an earlier entry or offered folder
      // survives Back and Next.
      if (c.folderBox.text.empty()) showFolder(defaultInstallFolder());
      setAllNavigation(false, false, false);
      break;
    case WizardStep::Ready:
      showOnlyPage(&c.installPage);
      form_.setCaption(c.pageHeading, u"准备安装");
      form_.setCaption(c.pageSubheading, u"现在正准备安装 " + title);
      form_.setCaption(c.installingCaption, u"正在安装 " + title);
      c.installingCaption.visible = false;
      c.readyHint.visible = true;
      c.readyCaption.visible = true;
      c.installFolderCaption.visible = true;
      // installFolder_ was set by nextFromFolderPage, the only way onto this step.
      form_.setCaption(c.installFolderCaption, installFolder_);
      c.progressTrack.visible = false;
      setAllNavigation(false, false, false);
      break;
    case WizardStep::Installing:
      runInstallingStep();
      break;
    case WizardStep::Finished:
      showOnlyPage(&c.finishedPage);
      form_.setCaption(c.pageHeading, u"安装完成");
      form_.setCaption(c.pageSubheading, u"安装" + title + u"已完成");
      form_.setCaption(c.finishedText, title + u" 安装已完成。");
      // The navigation stays as showInstallingPage left it, with all three buttons masked.
      c.finishButton.visible = true;
      c.startReaderBox.caption = u"启动 " + title;
      // The navigation buttons stay masked from step 4.
      break;
  }
}

void Wizard::showInstallingPage() {
  const std::u16string title = bracketedTitle();
  WizardForm& c = controls_;
  showOnlyPage(&c.installPage);
  form_.setCaption(c.pageHeading, u"正在安装");
  form_.setCaption(c.pageSubheading, u"正在安装 " + title);
  c.progressTrack.visible = true;
  c.installingCaption.visible = true;
  c.readyHint.visible = false;
  c.readyCaption.visible = false;
  c.installFolderCaption.visible = false;
  // While install runs and pending messages are handled, the masks make next, back and cancel
  // return at once, and closeBox ignores this step.
  setAllNavigation(true, true, true);
}

void Wizard::runInstallingStep() {
  showInstallingPage();
  // Let the page be drawn before the installation starts.
  shell_.processPendingMessages();
  const ProgressDisplay progress{controls_.progressTrack, controls_.progressBar};
  // A failed install has already called endProgram itself. Setting ended instead of calling end
  // avoids ending twice and silences later input.
  if (install(installFolder_, progress, shell_) != kExitNormal) {
    state_.ended = true;  // the installation has ended the installer
    return;
  }
  showStep(WizardStep::Finished);
}

void Wizard::next() {
  if (state_.ended || state_.nextMasked) return;
  switch (state_.step) {
    case WizardStep::Welcome:
    case WizardStep::Agreement:
    case WizardStep::Ready:
      // Advancing by one relies on the step values being consecutive in page order; for example,
      // Ready plus one is Installing.
      showStep(static_cast<WizardStep>(static_cast<int>(state_.step) + 1));
      break;
    case WizardStep::InstallFolder:
      nextFromFolderPage();
      break;
    case WizardStep::Installing:
    case WizardStep::Finished:
      break;
  }
}

void Wizard::nextFromFolderPage() {
  const std::u16string path = controls_.folderBox.text;
  // Checked in order: empty box, folder rules, the drive's presence, then an existing folder. The
  // first failing check shows its message.
  if (path.empty()) {
    refuseFolder(kEmptyPathMessage);
    return;
  }
  const FolderCheck check = checkFolder(path);
  if (check.fault != FolderFault::None) {
    refuseFolder(refusalMessage(check));
    return;
  }
  if (!shell_.driveExists(check.root)) {
    refuseFolder(missingDriveMessage(check.root));
    return;
  }
  // An existing folder is used only after Yes. No leaves the user on this page without moving the
  // focus.
  if (shell_.folderOrFileExists(path) &&
      shell_.message(kFolderExistsQuestion, kNoticeTitle, MessageButtons::YesNo) !=
          MessageAnswer::Yes) {
    return;
  }
  installFolder_ = path;
  showStep(WizardStep::Ready);
}

void Wizard::refuseFolder(std::u16string_view message) {
  shell_.message(message, kNoticeTitle, MessageButtons::Ok);
  // The focus returns to the box so the user can correct the path at once.
  shell_.focusControl(controls_.folderBox);
}

void Wizard::back() {
  if (state_.ended || state_.backMasked) return;
  // Back works only from Agreement through Ready; for example, Agreement goes back to Welcome.
  if (state_.step < WizardStep::Agreement || state_.step > WizardStep::Ready) return;
  showStep(static_cast<WizardStep>(static_cast<int>(state_.step) - 1));
}

void Wizard::cancel() {
  if (state_.ended || state_.cancelMasked) return;
  askToCancel();
}

void Wizard::closeBox() {
  if (state_.ended) return;
  // The close box ignores the Cancel mask. It does nothing while installing, ends normally on
  // Finished, and otherwise asks like Cancel.
  switch (state_.step) {
    case WizardStep::Installing:
      break;
    case WizardStep::Finished:
      end(kExitNormal);
      break;
    default:
      askToCancel();
      break;
  }
}

void Wizard::askToCancel() {
  // Only Yes ends, with kExitNormal, since a run cancelled by the user counts as normal.
  if (shell_.message(kCancelQuestion, kCancelTitle, MessageButtons::YesNo) == MessageAnswer::Yes) {
    end(kExitNormal);
  }
}

void Wizard::chooseFolder() {
  if (state_.ended) return;
  const std::u16string chosen = shell_.pickFolder(kPickFolderTitle);
  // A dismissed dialog puts the default folder back in the box instead of keeping what was there.
  showFolder(chosen.empty() ? defaultInstallFolder() : chosen);
}

void Wizard::agreementChoice() {
  if (state_.ended) return;
  // Next is masked exactly while Accept is unchecked.
  setMasked(controls_.nextButton, !controls_.acceptOption.checked);
}

void Wizard::finish() {
  if (state_.ended) return;
  // Starts the program file inside the folder that was installed into.
  if (controls_.startReaderBox.checked) shell_.startProgram(programFilePath(installFolder_));
  end(kExitNormal);
}

void Wizard::makerLink() {
  if (!state_.ended) shell_.openAddress(kMakerWebAddress);
}

void Wizard::clickAt(forms::Point point) {
  if (!state_.ended) form_.click(point);
}

void Wizard::nativeClicked(const forms::Control& control, bool tookFocus) {
  if (state_.ended) return;
  // The handler runs before the focus moves, and the focus moves only when the control took it.
  if (control.onClick) control.onClick();
  if (tookFocus) keyboard_.focusOn(control);
}

void Wizard::nativeFocused(const forms::Control& control) {
  if (!state_.ended) keyboard_.focusOn(control);
}

bool Wizard::press(WizardKey key) {
  return keyboard_.press(key);
}

void Wizard::end(int exitCode) {
  // ended is set first, so any callback that arrives while the program ends is ignored.
  state_.ended = true;
  shell_.endProgram(exitCode);
}

void Wizard::offerFolder(std::u16string folder) {
  // The folder goes into the box unchecked; the rules apply only when Next is pressed on the
  // folder page.
  showFolder(std::move(folder));
}

void Wizard::showFolder(std::u16string folder) {
  controls_.folderBox.text = std::move(folder);
}

}  // namespace setup
