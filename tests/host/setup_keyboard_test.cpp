// The installer's keyboard: the order Tab walks on each step, what every key
// does on every step and the focus mark, driven through a recording shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setup/core/wizard.h"
#include "tests/host/setup_fake_shell.h"
#include "tests/host/wizard_member_names.h"

namespace setup {
namespace {

using testing::FakeShell;
using testing::memberName;
using testing::utf8;
using Key = WizardKey;

// Fixture wiring a Wizard to a FakeShell that records each request as a text line in shell.log.
// Tests compare that log with what a key should have caused.
class KeyboardTest : public ::testing::Test {
 protected:
  // load() runs before each test, so every test begins on the welcome step with its default focus.
  void SetUp() override { wizard.load(); }

  const WizardForm& controls() const { return wizard.controls(); }
  // Maps a control pointer to its WizardForm member name, so expectations and failure messages
  // read as names such as "nextButton".
  std::string nameOf(const forms::Control* control) const {
    return memberName(controls(), control);
  }
  WizardKeyboard& keys() { return wizard.keyboard(); }
  // The keyboard must take every key in the sequence, meaning press() returns true. A key that
  // falls through fails the test and prints its numeric value.
  void press(std::initializer_list<Key> sequence) {
    for (Key key : sequence) EXPECT_TRUE(keys().press(key)) << static_cast<int>(key);
  }
  std::string focus() { return nameOf(keys().focus()); }
  std::vector<std::string> stops() {
    std::vector<std::string> names;
    for (const forms::Control* stop : keys().tabStops()) names.push_back(nameOf(stop));
    return names;
  }
  // Through the wizard by keys only: welcome, agreement accepted, folder.
  void toFolderPage() {
    // AltN leaves the welcome step. On the agreement Up switches from decline to accept, which
    // unmasks Next, and the second AltN reaches the folder step.
    press({Key::AltN, Key::Up, Key::AltN});
    ASSERT_EQ(wizard.step(), WizardStep::InstallFolder);
  }
  void toFinishedPage() {
    // With a folder set, the first Enter checks it and moves to Ready, and the second Enter
    // installs. The log is cleared so a test sees only what comes after.
    toFolderPage();
    controls().folderBox.text = u"D:\\Pelorin";
    press({Key::Enter, Key::Enter});
    ASSERT_EQ(wizard.step(), WizardStep::Finished);
    shell.log.clear();
  }

  // Members initialise in declaration order, so the shell exists before the wizard is constructed
  // from it.
  FakeShell shell;
  Wizard wizard{shell};
};

// One Tab-order case: the step as the integer value of WizardStep, the expected stops by member
// name, and the control that has the focus on arrival.
struct OrderRow {
  const char* name;
  int step;
  bool accepted;  // the agreement's choice
  std::vector<std::string> stops;
  const char* initial;
};

void PrintTo(const OrderRow& row, std::ostream* os) {
  *os << row.name;
}

class TabOrderTest : public KeyboardTest, public ::testing::WithParamInterface<OrderRow> {};

TEST_P(TabOrderTest, TabWalksThePageInReadingOrderAndShiftTabBack) {
  const OrderRow& row = GetParam();
  // The step is reached by calling the wizard directly rather than by keys. Acceptance is set
  // before leaving the agreement because Next stays masked while it is declined. Step 4 is never a
  // row: one next() from Ready installs and lands on step 5.
  if (row.step >= 1) wizard.next();
  if (row.accepted) {
    controls().acceptOption.checked = true;
    controls().declineOption.checked = false;
    wizard.agreementChoice();
  }
  if (row.step >= 2) wizard.next();
  if (row.step >= 3) {
    controls().folderBox.text = u"D:\\书";
    wizard.next();
  }
  if (row.step >= 5) wizard.next();
  ASSERT_EQ(static_cast<int>(wizard.step()), row.step);
  // The log is cleared so that the check at the end sees only requests caused by Tab and
  // Shift+Tab.
  shell.log.clear();

  EXPECT_EQ(stops(), row.stops);
  EXPECT_EQ(focus(), row.initial);
  // Tab goes round from the initial control and comes back to it; Shift+Tab
  // visits the same controls the other way.
  const std::size_t start =
      std::find(row.stops.begin(), row.stops.end(), row.initial) - row.stops.begin();
  for (std::size_t i = 1; i <= row.stops.size(); ++i) {
    press({Key::Tab});
    EXPECT_EQ(focus(), row.stops[(start + i) % row.stops.size()]) << "Tab " << i;
  }
  // The Tab loop ends back on the initial control, so Shift+Tab counts down from the same place.
  // In the Folder row the first one expects stops[(3+5-1)%5], backButton.
  for (std::size_t i = 1; i <= row.stops.size(); ++i) {
    press({Key::ShiftTab});
    EXPECT_EQ(focus(), row.stops[(start + row.stops.size() - i) % row.stops.size()])
        << "Shift+Tab " << i;
  }
  EXPECT_EQ(static_cast<int>(wizard.step()), row.step) << "moving the focus runs nothing";
  EXPECT_TRUE(shell.log.empty()) << ::testing::PrintToString(shell.log);
}

// Masked buttons are never stops. Welcome has no Back, a declined agreement has no Next, and there
// the focus starts on the chosen option instead of Next.
INSTANTIATE_TEST_SUITE_P(
    Steps, TabOrderTest,
    ::testing::Values(
        OrderRow{
            "WelcomeWithoutMaskedBack", 0, false, {"nextButton", "cancelButton"}, "nextButton"},
        OrderRow{"AgreementDeclinedStartsAtTheChosenOption",
                 1,
                 false,
                 {"declineOption", "backButton", "cancelButton"},
                 "declineOption"},
        OrderRow{"AgreementAccepted",
                 1,
                 true,
                 {"acceptOption", "backButton", "nextButton", "cancelButton"},
                 "nextButton"},
        OrderRow{"Folder",
                 2,
                 true,
                 {"folderBox", "changeButton", "backButton", "nextButton", "cancelButton"},
                 "nextButton"},
        OrderRow{"Ready", 3, true, {"backButton", "nextButton", "cancelButton"}, "nextButton"},
        OrderRow{"FinishedOnlyTheBoxAndFinish",
                 5,
                 true,
                 {"startReaderBox", "finishButton"},
                 "finishButton"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole install is driven through press() alone, except the folder text, which would be typed
// into the native box.
TEST_F(KeyboardTest, WholeWizardByKeysOnly) {
  press({Key::Enter});  // Next
  EXPECT_EQ(wizard.step(), WizardStep::Agreement);
  press({Key::Enter, Key::AltN});  // Next is masked: both do nothing
  EXPECT_EQ(wizard.step(), WizardStep::Agreement);
  press({Key::Up});  // the accept option, which shows Next
  EXPECT_TRUE(controls().acceptOption.checked);
  EXPECT_FALSE(controls().declineOption.checked);
  EXPECT_FALSE(wizard.isMasked(controls().nextButton));
  press({Key::AltN});
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
  EXPECT_EQ(utf8(controls().folderBox.text), "C:\\Program Files\\Pelorin");
  press({Key::ShiftTab, Key::ShiftTab, Key::ShiftTab});  // Back, 更改, the folder box
  EXPECT_EQ(focus(), "folderBox");
  // Typing reaches the native edit control rather than the wizard's keyboard, so the test sets the
  // text directly.
  controls().folderBox.text = u"D:\\儿童 读物";  // typed into the box itself
  press({Key::Enter});
  EXPECT_EQ(wizard.step(), WizardStep::Ready);
  EXPECT_EQ(utf8(wizard.installFolder()), "D:\\儿童 读物");
  press({Key::Enter});  // installs
  EXPECT_EQ(wizard.step(), WizardStep::Finished);
  EXPECT_TRUE(shell.logged("write D:\\儿童 读物\\Pelorin.exe"));
  shell.log.clear();
  press({Key::Enter});  // Finish, with the box ticked
  EXPECT_EQ(shell.log, (std::vector<std::string>{"start D:\\儿童 读物\\Pelorin.exe", "end 0"}));
  EXPECT_TRUE(wizard.ended());
}

// One key case. The wizard is brought to step with the agreement accepted, the keys are pressed,
// and then the step and the shell's requests are compared.
struct KeyRow {
  const char* name;
  int step;  // reached with the agreement accepted
  std::vector<Key> keys;
  int expectedStep;
  std::vector<std::string> expectedLog;  // the shell's requests, in order
};

void PrintTo(const KeyRow& row, std::ostream* os) {
  *os << row.name;
}

class KeyTableTest : public KeyboardTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeyTableTest, DoesWhatTheKeySays) {
  const KeyRow& row = GetParam();
  controls().acceptOption.checked = true;
  controls().declineOption.checked = false;
  wizard.agreementChoice();
  // next() is called up to three times to reach steps 1 to 3. Step 5 needs one more next() from
  // Ready, which runs the installation.
  for (int i = 0; i < row.step && i < 3; ++i) wizard.next();
  if (row.step == 5) wizard.next();
  ASSERT_EQ(static_cast<int>(wizard.step()), row.step);
  shell.log.clear();
  // Any question is answered No, so Escape's cancel question leaves the wizard running. The
  // question itself still appears in the log.
  shell.answers = {MessageAnswer::No};
  for (Key key : row.keys) EXPECT_TRUE(keys().press(key));
  EXPECT_EQ(static_cast<int>(wizard.step()), row.expectedStep);
  EXPECT_EQ(shell.log, row.expectedLog);
}

// The log line the shell records for the cancel question: kind, then title, text and button set
// separated by "|".
const std::string kCancelAsked = "message 取消安装|安装尚未完成，你确定要取消安装吗？|yesno";

// EnterOnTheFolderPageChecksTheFolder shows the default folder checked for its drive and for
// existence before Ready. AltBGoesBack takes two Back steps, from 3 to 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(
        KeyRow{"EscapeAsksOnWelcome", 0, {Key::Escape}, 0, {kCancelAsked}},
        KeyRow{"EscapeAsksOnTheAgreement", 1, {Key::Escape}, 1, {kCancelAsked}},
        KeyRow{"EscapeAsksOnTheFolderPage", 2, {Key::Escape}, 2, {kCancelAsked}},
        KeyRow{"EscapeAsksOnReady", 3, {Key::Escape}, 3, {kCancelAsked}},
        KeyRow{"EscapeOnFinishedDoesNothing", 5, {Key::Escape}, 5, {}},
        KeyRow{"AltBOnWelcomeIsMasked", 0, {Key::AltB}, 0, {}},
        KeyRow{"AltBGoesBack", 3, {Key::AltB, Key::AltB}, 1, {}},
        KeyRow{"AltNGoesOn", 0, {Key::AltN}, 1, {}},
        KeyRow{"AltNOnFinishedIsMasked", 5, {Key::AltN, Key::AltB}, 5, {}},
        KeyRow{"EnterOnTheFolderPageChecksTheFolder",
               2,
               {Key::Enter},
               3,
               {"drive? C:\\", "exists C:\\Program Files\\Pelorin"}},
        KeyRow{"EnterOnFocusedBackPressesBack", 2, {Key::ShiftTab, Key::Enter}, 1, {}},
        KeyRow{"EnterOnFocusedCancelAsks", 0, {Key::Tab, Key::Enter}, 0, {kCancelAsked}},
        KeyRow{"SpaceOnFocusedNextGoesOn", 0, {Key::Space}, 1, {}},
        KeyRow{"SpaceOnChangeOpensThePicker",
               2,
               {Key::ShiftTab, Key::ShiftTab, Key::Space},
               2,
               {"pick 请选择文件夹"}},
        KeyRow{"ArrowsAwayFromTheOptionsDoNothing",
               3,
               {Key::Up, Key::Down, Key::Left, Key::Right},
               3,
               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every arrow toggles, whatever its direction. Starting declined, Up accepts, Down declines, Left
// accepts and Right declines, and Next's mask and the focus follow each change.
TEST_F(KeyboardTest, ArrowsMoveBetweenTheAgreementOptionsAndChoose) {
  wizard.next();
  for (Key key : {Key::Up, Key::Down, Key::Left, Key::Right}) {
    const bool wasAccepted = controls().acceptOption.checked;
    press({key});
    EXPECT_EQ(controls().acceptOption.checked, !wasAccepted) << static_cast<int>(key);
    EXPECT_EQ(controls().declineOption.checked, wasAccepted);
    EXPECT_EQ(wizard.isMasked(controls().nextButton), wasAccepted) << "Next follows the choice";
    EXPECT_EQ(focus(), wasAccepted ? "declineOption" : "acceptOption") << "the focus goes with it";
  }
}

TEST_F(KeyboardTest, SpaceChoosesTheFocusedOptionAndTogglesTheBox) {
  wizard.next();
  // Space on the option already chosen changes nothing, so Next stays masked.
  press({Key::Space});  // the declining option, already chosen
  EXPECT_TRUE(controls().declineOption.checked);
  EXPECT_TRUE(wizard.isMasked(controls().nextButton));

  toFinishedPage();
  // On the finished step the only other stop is the box, so one Shift+Tab from finishButton lands
  // on it.
  press({Key::ShiftTab});
  EXPECT_EQ(focus(), "startReaderBox");
  press({Key::Space});
  EXPECT_FALSE(controls().startReaderBox.checked);
  press({Key::Enter});  // Finish without starting the reader
  EXPECT_EQ(shell.log, std::vector<std::string>{"end 0"});
}

// press() returning false hands Space and the arrows to the edit control, while Tab is still taken
// and moves on.
TEST_F(KeyboardTest, TheFolderBoxKeepsSpaceAndArrowsForItself) {
  toFolderPage();
  keys().focusOn(controls().folderBox);
  for (Key key : {Key::Space, Key::Up, Key::Down, Key::Left, Key::Right}) {
    EXPECT_FALSE(keys().press(key)) << static_cast<int>(key);
  }
  EXPECT_EQ(focus(), "folderBox");
  press({Key::Tab});
  EXPECT_EQ(focus(), "changeButton") << "Tab leaves the box";
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
}

// A click into the agreement text focuses it, though it is not a Tab stop. Its keys scroll it and
// there is no focus mark, and Tab or Shift+Tab return to the stops around it.
TEST_F(KeyboardTest, AClickIntoTheAgreementLetsItsKeysScrollIt) {
  wizard.next();
  keys().focusOn(controls().agreementText);
  EXPECT_EQ(focus(), "agreementText");
  for (Key key : {Key::Space, Key::Up, Key::Down}) EXPECT_FALSE(keys().press(key));
  EXPECT_TRUE(controls().declineOption.checked) << "the arrows scrolled, they chose nothing";
  EXPECT_EQ(keys().focusMark(), nullptr);
  press({Key::Tab});
  EXPECT_EQ(focus(), "declineOption") << "the options follow the text";
  keys().focusOn(controls().agreementText);
  press({Key::ShiftTab});
  EXPECT_EQ(focus(), "cancelButton");
  // AltB leads back to welcome, which has no agreement text, so the focusOn below is ignored.
  press({Key::AltB});
  keys().focusOn(controls().agreementText);  // not on the welcome page
  EXPECT_EQ(focus(), "nextButton");
}

TEST_F(KeyboardTest, StepFourIgnoresEveryKey) {
  toFolderPage();
  controls().folderBox.text = u"D:\\Pelorin";
  press({Key::Enter});
  int pumps = 0;
  // The shell calls this while step 4 lets window messages through, so every key is pressed in the
  // middle of the installation.
  shell.onPendingMessages = [&] {
    ++pumps;
    EXPECT_TRUE(keys().tabStops().empty());
    EXPECT_EQ(keys().focus(), nullptr);
    for (Key key : {Key::Enter, Key::Escape, Key::Tab, Key::ShiftTab, Key::Space, Key::Up,
                    Key::Down, Key::Left, Key::Right, Key::AltB, Key::AltN}) {
      EXPECT_TRUE(keys().press(key)) << "taken, so that no control sees it";
      EXPECT_EQ(wizard.step(), WizardStep::Installing);
    }
  };
  press({Key::Enter});
  EXPECT_GT(pumps, 0);
  EXPECT_EQ(wizard.step(), WizardStep::Finished);
  // rfind(x, 0) == 0 tests for a prefix. No line may start with "message" or "end", so no key
  // raised a question or ended the installer.
  for (const auto& line : shell.log) {
    EXPECT_NE(line.rfind("message", 0), 0u) << line;
    EXPECT_NE(line.rfind("end", 0), 0u) << line;
  }
}

TEST_F(KeyboardTest, FocusFollowsClicksAndStepsAndSkipsWhatIsMasked) {
  wizard.next();
  keys().focusOn(controls().nextButton);  // masked: not reachable
  EXPECT_EQ(focus(), "declineOption");
  keys().focusOn(controls().folderBox);  // on another page
  EXPECT_EQ(focus(), "declineOption");
  keys().focusOn(controls().cancelButton);
  EXPECT_EQ(focus(), "cancelButton");
  // A click on the accepting option: its command runs, then the window
  // reports the focus it took.
  controls().acceptOption.checked = true;
  controls().declineOption.checked = false;
  wizard.nativeClicked(controls().acceptOption);
  keys().focusOn(controls().acceptOption);
  EXPECT_EQ(focus(), "acceptOption");
  wizard.next();
  // A new step starts on Next, and going back to the agreement, now accepted, starts on Next
  // again.
  EXPECT_EQ(focus(), "nextButton") << "a new step starts at its default button";
  wizard.back();
  EXPECT_EQ(focus(), "nextButton");
  // Masking the focused Next (the option declined by a click) sends the
  // focus to the chosen option.
  keys().focusOn(controls().nextButton);
  controls().acceptOption.checked = false;
  controls().declineOption.checked = true;
  // Declining masks Next, which holds the focus, so the focus moves to the chosen option.
  wizard.agreementChoice();
  EXPECT_EQ(focus(), "declineOption");
}

TEST_F(KeyboardTest, FocusMarkShowsOnceTheKeyboardIsUsed) {
  EXPECT_EQ(keys().focusMark(), nullptr) << "mouse users see no mark";
  // Until a key is used, the mark rectangle is the empty Rect.
  EXPECT_EQ(keys().focusMarkRect(), forms::Rect{});
  press({Key::Tab});
  // From welcome's default Next, one Tab reaches cancelButton.
  ASSERT_EQ(nameOf(keys().focusMark()), "cancelButton");
  // Inside the face of the button the background draws (2 and 3 pixels in).
  const forms::Rect cancel = controls().cancelButton.rect;
  const forms::Rect mark = keys().focusMarkRect();
  // The mark must lie inside cancel's rectangle, inset by 2*15 at the sides and 3*15 at top and
  // bottom.
  EXPECT_GE(mark.left, cancel.left + 2 * 15);
  EXPECT_GE(mark.top, cancel.top + 3 * 15);
  EXPECT_LE(mark.right(), cancel.right() - 2 * 15);
  EXPECT_LE(mark.bottom(), cancel.bottom() - 3 * 15);
  EXPECT_GT(mark.width, 0);
  EXPECT_GT(mark.height, 0);

  toFolderPage();
  keys().focusOn(controls().folderBox);
  EXPECT_EQ(keys().focusMark(), nullptr) << "the caret marks the folder box";
  press({Key::Tab});
  // Around a native control, outside it: the window cannot draw on it.
  const forms::Point origin = wizard.form().origin(controls().changeButton);
  const forms::Rect change{origin.x, origin.y, controls().changeButton.rect.width,
                           controls().changeButton.rect.height};
  const forms::Rect ring = keys().focusMarkRect();
  // The ring is strictly larger on all four sides, leaving the native control itself undrawn.
  EXPECT_LT(ring.left, change.left);
  EXPECT_LT(ring.top, change.top);
  EXPECT_GT(ring.right(), change.right());
  EXPECT_GT(ring.bottom(), change.bottom());
}

TEST_F(KeyboardTest, AfterTheEndNoKeyDoesAnything) {
  // Yes to the cancel question ends the installer.
  shell.answers = {MessageAnswer::Yes};
  press({Key::Escape});
  ASSERT_TRUE(wizard.ended());
  shell.log.clear();
  // press() expects each key to be taken even after the end, and the empty log shows that none
  // reached the shell.
  press({Key::Enter, Key::AltN, Key::Space, Key::Tab});
  EXPECT_TRUE(shell.log.empty());
  EXPECT_EQ(keys().focus(), nullptr);
}

}  // namespace
}  // namespace setup
