/*
 * Builds the screen reader's tree for the wizard by walking the form depth first from the window
 * and turning each control it reaches into an accessible object with a name, a role and a state.
 * The four navigation buttons are always listed; any other control is listed only when shown and
 * not covered by a shown page, and a hidden control's children are skipped. The option buttons and
 * the check box get actions that change the form's checked state first and then hand the click to
 * the wizard.
 */
#include "setup/core/wizard_accessible.h"

#include <string>

namespace setup {

using forms::AccessibleRole;
using forms::Control;

namespace {

// As a click on an option: it is chosen, the other one is not.
void chooseOption(Wizard& wizard, const Control& option) {
  // Whichever option is passed becomes checked and the other unchecked, so choosing the option
  // already checked leaves the choice as it was.
  const WizardForm& c = wizard.controls();
  Control& chosen = &option == &c.acceptOption ? c.acceptOption : c.declineOption;
  Control& other = &option == &c.acceptOption ? c.declineOption : c.acceptOption;
  chosen.checked = true;
  other.checked = false;
  // The checked state is set before nativeClicked, which expects it already in the form; the focus
  // is moved here because the call passes no tookFocus.
  wizard.keyboard().focusOn(chosen);
  wizard.nativeClicked(chosen);
}

void toggleStartReader(Wizard& wizard) {
  Control& box = wizard.controls().startReaderBox;
  // Flipped before the wizard hears of it, for the same reason: nativeClicked reads the state
  // already in the form.
  box.checked = !box.checked;
  wizard.nativeClicked(box);
}

class WizardDescriber {
 public:
  explicit WizardDescriber(Wizard& wizard) : wizard_(wizard), c_(wizard.controls()) {}

  forms::AccessibleTree describe() {
    // Once the installer has ended the tree is empty.
    if (!wizard_.ended()) walk(c_.window);
    return std::move(tree_);
  }

 private:
  // Depth first, in the order the controls were added: the window's own
  // texts and buttons, then the page of the step.
  void walk(const Control& parent) {
    for (const Control* child : parent.children) {
      // Buttons are listed even when hidden or covered; they are ruled out of the shown test only
      // for the descent.
      const bool shown = wizard_.form().isShown(*child) && !underPage(*child);
      if (isButton(*child)) {
        addButton(*child);
      } else if (shown) {
        addShown(*child);
      }
      if (shown) walk(*child);
    }
  }

  // A control of the window itself that the page on show covers: the page
  // panels lie above the window's own labels, the welcome texts among them.
  bool underPage(const Control& control) const {
    // Only the window's direct children can be covered, and only when the whole rectangle lies
    // inside a shown page: a page at 80,1400 sized 7345 by 3615 spans to 7425,5015, so a welcome
    // label at 240,2160 ending inside that corner is left out.
    if (control.parent != &c_.window) return false;
    for (const Control* page : c_.pages()) {
      if (page == &control || !wizard_.form().isShown(*page)) continue;
      const forms::Rect& p = page->rect;
      const forms::Rect& r = control.rect;
      if (r.left >= p.left && r.top >= p.top && r.right() <= p.right() &&
          r.bottom() <= p.bottom()) {
        return true;
      }
    }
    return false;
  }

  bool isButton(const Control& control) const {
    return &control == &c_.backButton || &control == &c_.nextButton ||
           &control == &c_.cancelButton || &control == &c_.finishButton;
  }

  // The navigation buttons are there on every step: hidden, masked or
  // ready to take a click.
  void addButton(const Control& button) {
    const char16_t* name = &button == &c_.backButton     ? u"上一步"
                           : &button == &c_.nextButton   ? u"下一步"
                           : &button == &c_.cancelButton ? u"取消"
                                                         : u"完成";
    forms::AccessibleObject& object = add(button, name, AccessibleRole::PushButton);
    // The finish button is never reported unavailable; the others are whenever the wizard masks
    // them.
    object.state.unavailable = &button != &c_.finishButton && wizard_.isMasked(button);
    object.state.focusable = !object.state.unavailable && !object.state.invisible;
  }

  void addShown(const Control& control) {
    if (&control == &c_.closeBox) {
      add(control, u"关闭", AccessibleRole::PushButton).state.focusable = false;
    } else if (&control == &c_.makerName || &control == &c_.makerAddress ||
               &control == &c_.webAddressLink) {
      add(control, control.caption, AccessibleRole::Link);
    } else if (&control == &c_.acceptOption || &control == &c_.declineOption) {
      forms::AccessibleObject& option = add(control, control.caption, AccessibleRole::RadioButton);
      option.state.checked = control.checked;
      option.action = [&wizard = wizard_, &control] { chooseOption(wizard, control); };
    } else if (&control == &c_.startReaderBox) {
      forms::AccessibleObject& box = add(control, control.caption, AccessibleRole::CheckBox);
      box.state.checked = control.checked;
      box.action = [&wizard = wizard_] { toggleStartReader(wizard); };
    } else if (control.kind == forms::ControlKind::TextBox) {
      const bool folder = &control == &c_.folderBox;
      forms::AccessibleObject& box = add(
          control, folder ? c_.folderPrompt.caption : c_.pageHeading.caption, AccessibleRole::Text);
      box.value = control.text;
      box.state.readOnly = control.readOnly;
      box.state.focusable = true;
    } else if (&control == &c_.changeButton) {
      add(control, control.caption, AccessibleRole::PushButton);
    } else if (control.kind == forms::ControlKind::Label && !control.caption.empty()) {
      add(control, control.caption, AccessibleRole::StaticText).action = nullptr;
    }
  }

  forms::AccessibleObject& add(const Control& control, std::u16string name, AccessibleRole role) {
    tree_.push_back(forms::describeControl(wizard_.form(), control, std::move(name), role));
    forms::AccessibleObject& object = tree_.back();
    // Focusable starts from whether describeControl gave an action; callers may override it after
    // this returns, as the buttons, the close box and the text boxes do.
    object.state.focusable = static_cast<bool>(object.action);
    object.state.focused = &control == wizard_.keyboard().focus();
    return object;
  }

  Wizard& wizard_;
  const WizardForm& c_;
  forms::AccessibleTree tree_;
};

}  // namespace

forms::AccessibleTree describeWizard(Wizard& wizard) {
  return WizardDescriber(wizard).describe();
}

}  // namespace setup
