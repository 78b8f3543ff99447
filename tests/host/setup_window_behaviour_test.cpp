// The installer's window as the wizard sees it: the pressed look of its
// navigation buttons, a click as a press and a release, the drawn title bar
// and the right border above the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "setup/core/wizard.h"
#include "tests/host/setup_fake_shell.h"
#include "tests/host/wizard_member_names.h"

namespace setup {
namespace {

using testing::FakeShell;
using testing::memberName;

class WizardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { wizard.load(); }

  const WizardForm& controls() const { return wizard.controls(); }
  std::string nameOf(const forms::Control* control) const {
    return memberName(controls(), control);
  }
  // Welcome, the agreement accepted, the folder page.
  void toFolderPage() {
    wizard.next();
    controls().acceptOption.checked = true;
    controls().declineOption.checked = false;
    wizard.agreementChoice();
    wizard.next();
    ASSERT_EQ(wizard.step(), WizardStep::InstallFolder);
  }

  FakeShell shell;
  Wizard wizard{shell};
};

TEST_F(WizardWindowTest, OnlyAShownNavigationButtonLooksPressed) {
  // Welcome: Back masked, Next and Cancel shown.
  wizard.showPressed(&controls().backButton);
  EXPECT_TRUE(wizard.isMasked(controls().backButton)) << "a masked button stays masked";
  wizard.showPressed(&controls().nextButton);
  EXPECT_EQ(controls().nextButton.picture, "setup_pressed");
  EXPECT_FALSE(wizard.isMasked(controls().nextButton));
  EXPECT_EQ(controls().cancelButton.picture, "");
  wizard.showPressed(&controls().cancelButton);  // the mouse slid over to Cancel
  EXPECT_EQ(controls().nextButton.picture, "");
  EXPECT_EQ(controls().cancelButton.picture, "setup_pressed");
  wizard.showPressed(&controls().makerName);  // not a navigation button
  EXPECT_EQ(controls().cancelButton.picture, "");
  wizard.showPressed(&controls().nextButton);
  wizard.showPressed(nullptr);  // released
  EXPECT_EQ(controls().nextButton.picture, "");
  EXPECT_TRUE(wizard.isMasked(controls().backButton));
}

// A click is a press and a release on the same control; the pressed look
// follows the mouse while the button is held.
TEST_F(WizardWindowTest, AClickIsAPressAndAReleaseOnTheSameControl) {
  const auto centreOf = [&](const forms::Control& control) {
    const forms::Point origin = wizard.form().origin(control);
    return forms::Point{origin.x + control.rect.width / 2, origin.y + control.rect.height / 2};
  };
  wizard.mouseDown(centreOf(controls().nextButton));
  EXPECT_EQ(controls().nextButton.picture, "setup_pressed");
  wizard.mouseMove(centreOf(controls().cancelButton));
  EXPECT_EQ(controls().nextButton.picture, "") << "off the button: no longer pressed";
  EXPECT_EQ(controls().cancelButton.picture, "") << "only the button it went down on";
  wizard.mouseMove(centreOf(controls().nextButton));
  EXPECT_EQ(controls().nextButton.picture, "setup_pressed");
  EXPECT_FALSE(wizard.mouseUp(centreOf(controls().cancelButton))) << "released on another control";
  EXPECT_EQ(controls().nextButton.picture, "");

  wizard.mouseDown(centreOf(controls().nextButton));
  EXPECT_TRUE(wizard.mouseUp(centreOf(controls().nextButton)));
  EXPECT_EQ(controls().nextButton.picture, "");

  wizard.mouseDown(centreOf(controls().nextButton));
  wizard.pressLost();  // another window took the mouse
  EXPECT_EQ(controls().nextButton.picture, "");
  EXPECT_FALSE(wizard.mouseUp(centreOf(controls().nextButton)));
  wizard.mouseMove(centreOf(controls().nextButton));
  EXPECT_EQ(controls().nextButton.picture, "") << "nothing is held any more";
  EXPECT_EQ(wizard.step(), WizardStep::Welcome) << "pressing alone runs no command";
}

TEST_F(WizardWindowTest, TheTitleBarIsTheTopBandWithoutTheCloseBox) {
  struct Case {
    forms::Point point;
    bool titleBar;
  };
  for (const Case& at : {Case{{0, 0}, true}, Case{{600, 200}, true}, Case{{7000, 374}, true},
                         Case{{7529, 10}, true}, Case{{7080 + 100, 100}, false},  // the close box
                         Case{{600, 375}, false},  // the header below
                         Case{{7530, 10}, false}, Case{{-1, 10}, false}}) {
    EXPECT_EQ(wizard.isTitleBar(at.point), at.titleBar) << at.point.x << "," << at.point.y;
  }
}

TEST_F(WizardWindowTest, TheRightBorderLiesAboveEveryPageAndTakesNoClicks) {
  const forms::Control& border = controls().rightBorder;
  EXPECT_EQ(border.rect.left + border.rect.width, kWindowSize.width);
  EXPECT_EQ(border.rect.left, 498 * 15) << "the background's own border column";
  EXPECT_EQ(border.rect.top, 1400);
  EXPECT_EQ(border.rect.height, 3615) << "beside the pages, the height of a page";
  const auto& stack = wizard.form().root().children;
  const auto at = [&](const forms::Control* control) {
    return std::find(stack.begin(), stack.end(), control) - stack.begin();
  };
  for (const forms::Control* page : wizard.controls().pages()) {
    EXPECT_GT(at(&border), at(page)) << nameOf(page);
    EXPECT_GT(page->rect.left + page->rect.width, 0);
  }
  toFolderPage();
  // The folder page reaches under the border: a click there finds the page.
  EXPECT_EQ(wizard.form().hitTest({7500, 3000}), &controls().folderPage);
}

}  // namespace
}  // namespace setup
