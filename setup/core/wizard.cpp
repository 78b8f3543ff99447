#include "setup/core/wizard.h"

#include "setup/core/installation.h"
#include "setup/core/product.h"
#include "setup/core/texts.h"
#include "setup/core/wizard_form.h"

namespace setup {

namespace {

constexpr forms::Point kPageOrigin{80, 1400};
constexpr const char* kPages[] = {"Picture1", "Picture2", "Picture3", "Picture4"};

}  // namespace

Wizard::Wizard(SetupShell& shell) : shell_(shell), form_("Form1") {
  buildWizardForm(form_);
}

void Wizard::load() {
  for (const char* name : kPages) {
    forms::Control& panel = form_(name);
    panel.rect.left = kPageOrigin.x;
    panel.rect.top = kPageOrigin.y;
  }
  form_.setCaption(form_("Label7", 1), std::u16string(kRequiredSpace));
  form_.setCaption(form_("Label12"), bracketedTitle() + u"安装");
  forms::Control& agreement = form_("Text1");
  agreement.text = replaceTitleMarks(agreement.text, bracketedTitle());
  step_ = WizardStep::Welcome;
  showStep(0);
}

bool Wizard::isMasked(const forms::Control& button) const {
  return button.picture == form_("Image1").picture;
}

void Wizard::setMasked(forms::Control& button, bool masked) {
  // The look is copied from the hidden holder images: the mask strip, or no
  // picture at all so that the button drawn in the background shows.
  button.picture = masked ? form_("Image1").picture : form_("Image2").picture;
}

void Wizard::setAllNavigation(bool backMasked, bool nextMasked, bool cancelMasked) {
  setMasked(form_("cmdback"), backMasked);
  setMasked(form_("cmdnext"), nextMasked);
  setMasked(form_("cmdcanel"), cancelMasked);
}

void Wizard::showOnlyPage(const char* panel) {
  for (const char* name : kPages) form_(name).visible = panel && std::string_view(name) == panel;
}

void Wizard::showStep(int step) {
  if (ended_ || step < 0 || step > 5) return;
  const std::u16string title = bracketedTitle();
  switch (static_cast<WizardStep>(step)) {
    case WizardStep::Welcome:
      showOnlyPage(nullptr);
      form_.setCaption(form_("Label3"), u"欢迎使用");
      form_.setCaption(form_("Label4"), u"");
      form_.setCaption(form_("Label2", 0), u"欢迎使用 " + title + u" 安装程序。");
      setAllNavigation(true, false, false);
      break;
    case WizardStep::Agreement:
      showOnlyPage("Picture1");
      form_.setCaption(form_("Label3"), u"许可协议");
      form_.setCaption(form_("Label4"), u"请仔细阅读以下许可协议");
      setAllNavigation(false, !form_("Option1").checked, false);
      break;
    case WizardStep::InstallFolder:
      showOnlyPage("Picture2");
      form_.setCaption(form_("Label3"), u"安装文件夹");
      form_.setCaption(form_("Label4"), u"您想将 " + title + u" 安装到何处？");
      form_.setCaption(form_("Label6"), u"将 " + title + u" 安装到:");
      if (form_("Text2").text.empty()) setText2(defaultInstallFolder());
      setAllNavigation(false, false, false);
      break;
    case WizardStep::Ready:
      showOnlyPage("Picture3");
      form_.setCaption(form_("Label3"), u"准备安装");
      form_.setCaption(form_("Label4"), u"现在正准备安装 " + title);
      form_.setCaption(form_("Label11"), u"正在安装 " + title);
      form_("Label11").visible = false;
      form_("Label14").visible = true;
      form_("Label15").visible = true;
      form_("Label16").visible = true;
      form_.setCaption(form_("Label16"), installFolder_);
      form_("Picture5").visible = false;
      setAllNavigation(false, false, false);
      break;
    case WizardStep::Installing:
      runInstallingStep();
      break;
    case WizardStep::Finished:
      showOnlyPage("Picture4");
      form_.setCaption(form_("Label3"), u"安装完成");
      form_.setCaption(form_("Label4"), u"安装" + title + u"已完成");
      form_.setCaption(form_("Label10", 0), title + u" 安装已完成。");
      form_("Image3").visible = true;
      form_("Check1").caption = u"启动 " + title;
      // The navigation buttons stay masked from step 4.
      break;
  }
}

void Wizard::showInstallingPage() {
  const std::u16string title = bracketedTitle();
  showOnlyPage("Picture3");
  form_.setCaption(form_("Label3"), u"正在安装");
  form_.setCaption(form_("Label4"), u"正在安装 " + title);
  form_("Picture5").visible = true;
  form_("Label11").visible = true;
  form_("Label14").visible = false;
  form_("Label15").visible = false;
  form_("Label16").visible = false;
  setAllNavigation(true, true, true);
}

void Wizard::runInstallingStep() {
  showInstallingPage();
  // Let the page be drawn before the installation starts.
  shell_.processPendingMessages();
  const ProgressDisplay progress{form_("Picture5"), form_("Shape1")};
  if (!install(installFolder_, progress, shell_)) {
    ended_ = true;  // the installation has ended the installer
    return;
  }
  step_ = WizardStep::Finished;
  showStep(5);
}

void Wizard::next() {
  if (ended_ || isMasked(form_("cmdnext"))) return;
  switch (step_) {
    case WizardStep::Welcome:
    case WizardStep::Agreement:
    case WizardStep::Ready:
      step_ = static_cast<WizardStep>(static_cast<int>(step_) + 1);
      showStep(static_cast<int>(step_));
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
  const std::u16string path = form_("Text2").text;
  if (path.empty()) {
    shell_.message(kEmptyPathMessage, kNoticeTitle, MessageButtons::Ok);
    return;
  }
  if (shell_.folderOrFileExists(path) &&
      shell_.message(kFolderExistsQuestion, kNoticeTitle, MessageButtons::YesNo) !=
          MessageAnswer::Yes) {
    return;
  }
  installFolder_ = path;
  step_ = WizardStep::Ready;
  showStep(3);
}

void Wizard::back() {
  if (ended_ || isMasked(form_("cmdback"))) return;
  if (step_ < WizardStep::Agreement || step_ > WizardStep::Ready) return;
  step_ = static_cast<WizardStep>(static_cast<int>(step_) - 1);
  showStep(static_cast<int>(step_));
}

void Wizard::cancel() {
  if (ended_ || isMasked(form_("cmdcanel"))) return;
  askToCancel();
}

void Wizard::closeBox() {
  if (ended_) return;
  switch (step_) {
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
  if (shell_.message(kCancelQuestion, kCancelTitle, MessageButtons::YesNo) == MessageAnswer::Yes) {
    end(kExitNormal);
  }
}

void Wizard::change() {
  if (ended_) return;
  const std::u16string chosen = shell_.pickFolder(kPickFolderTitle);
  setText2(chosen.empty() ? defaultInstallFolder() : chosen);
}

void Wizard::agreementChoice() {
  if (ended_) return;
  setMasked(form_("cmdnext"), !form_("Option1").checked);
}

void Wizard::finish() {
  if (ended_) return;
  if (form_("Check1").checked) shell_.startProgram(programFilePath(installFolder_));
  end(kExitNormal);
}

void Wizard::makerLinkThroughCommandWindow() {
  if (!ended_) shell_.openAddressThroughCommandWindow(kMakerWebAddress);
}

void Wizard::makerLink() {
  if (!ended_) shell_.openAddress(kMakerWebAddress);
}

void Wizard::clickAt(forms::Point point) {
  if (ended_) return;
  const forms::Control* hit = form_.hitTest(point);
  if (!hit) return;
  const std::string& name = hit->name;
  if (name == "cmdnext") {
    next();
  } else if (name == "cmdback") {
    back();
  } else if (name == "cmdcanel") {
    cancel();
  } else if (name == "Label13") {
    closeBox();
  } else if (name == "Image3") {
    finish();
  } else if (name == "Label17" || name == "Label18") {
    makerLinkThroughCommandWindow();
  } else if (name == "Label20") {
    makerLink();
  }
}

void Wizard::nativeClicked(const forms::Control& control) {
  if (ended_) return;
  if (control.name == "Option1" || control.name == "Option2") {
    agreementChoice();
  } else if (control.name == "Command1") {
    change();
  }
}

void Wizard::end(int exitCode) {
  ended_ = true;
  shell_.endProgram(exitCode);
}

void Wizard::setText2(std::u16string text) {
  form_("Text2").text = std::move(text);
}

}  // namespace setup
