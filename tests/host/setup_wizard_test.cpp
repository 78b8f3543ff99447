// The installer's wizard: start-up, the step table, moves between steps, the
// folder rules, cancelling, finishing and the maker links, driven through a
// recording shell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "setup/core/product.h"
#include "setup/core/wizard.h"
#include "tests/host/setup_fake_shell.h"
#include "tests/host/wizard_member_names.h"

namespace setup {
namespace {

using testing::FakeShell;
using testing::memberName;
using testing::utf8;

// Each test drives a Wizard over a FakeShell that records every platform call as a line in
// shell.log; tests compare those lines, the step and the controls' state.
class WizardTest : public ::testing::Test {
 protected:
  // load fills in the captions and places the pages; every test then starts on Welcome with an
  // empty log.
  void SetUp() override { wizard.load(); }

  const WizardForm& controls() const { return wizard.controls(); }
  // Gives the WizardForm member name of a control, used in failure messages and to match a
  // StepRow's panel.
  std::string nameOf(const forms::Control* control) const {
    return memberName(controls(), control);
  }
  // Captions are UTF-16; converting to UTF-8 lets them compare with the narrow literals used
  // throughout.
  static std::string caption(const forms::Control& control) { return utf8(control.caption); }
  // Sets both options as a click on Accept leaves them, then runs agreementChoice, the command a
  // click on either option runs, so that Next's mask follows the options.
  void accept() {
    controls().acceptOption.checked = true;
    controls().declineOption.checked = false;
    wizard.agreementChoice();
  }
  // Welcome -> agreement (accepted) -> folder.
  void goToFolderPage() {
    wizard.next();
    accept();
    wizard.next();
  }
  // The typed folder has to pass the folder rules; otherwise Next leaves the wizard on the folder
  // page and it never reaches Ready.
  void goToReadyPage(const std::u16string& folder) {
    goToFolderPage();
    controls().folderBox.text = folder;
    wizard.next();
  }
  // The centre of a control, in window client twips.
  forms::Point centreOf(const forms::Control& control) {
    // origin gives the control's position in window client twips; adding half its width and height
    // gives a point inside the control for clickAt and the mouse calls.
    const forms::Point origin = wizard.form().origin(control);
    return {origin.x + control.rect.width / 2, origin.y + control.rect.height / 2};
  }

  // Members are built in declaration order, so the shell exists before the Wizard below is handed
  // it.
  FakeShell shell;
  Wizard wizard{shell};
};

TEST_F(WizardTest, StartUpFillsInTheNamesAndPlacesThePages) {
  EXPECT_EQ(caption(controls().title), "《Pelorin》安装");
  // 791552 bytes divided by 1024 is exactly 773, so the size is shown in whole KB with no
  // rounding.
  EXPECT_EQ(caption(controls().requiredSpace), "773 KB") << "the payload's 791,552 bytes";
  for (const forms::Control* page : controls().pages()) {
    EXPECT_EQ(page->rect.left, 80) << nameOf(page);
    EXPECT_EQ(page->rect.top, 1400) << nameOf(page);
  }
  EXPECT_EQ(wizard.step(), WizardStep::Welcome);
  EXPECT_TRUE(controls().declineOption.checked);
  EXPECT_FALSE(controls().acceptOption.checked);
  EXPECT_TRUE(controls().startReaderBox.checked);
  // Loading alone asks the platform nothing: no line is logged.
  EXPECT_TRUE(shell.log.empty());
}

TEST_F(WizardTest, AgreementTextCarriesTheBracketedTitleForEveryMark) {
  const std::u16string& text = controls().agreementText.text;
  // The title comes first and no '#' may remain anywhere in the agreement text.
  EXPECT_EQ(text.rfind(u"《Pelorin》", 0), 0u) << "the text starts with the title";
  EXPECT_EQ(text.find(u'#'), std::u16string::npos);
  EXPECT_NE(text.find(u"\r\n"), std::u16string::npos);
  // A lone line feed would show as a box in a multi-line edit.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') {
      ASSERT_EQ(text[i - 1], u'\r') << "at " << i;
    }
  }
}

// One row per WizardStep value, 0 to 5: the page that has to be the only one visible, the header
// captions, and which navigation buttons are masked.
struct StepRow {
  const char* name;
  int step;
  const char* panel;  // the page's member in WizardForm; nullptr: none
  const char* heading;
  const char* subheading;
  bool backMasked, nextMasked, cancelMasked;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const StepRow& row, std::ostream* os) {
  *os << row.name;
}

class StepTableTest : public WizardTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(StepTableTest, DressesTheWindow) {
  const StepRow& row = GetParam();
  // Counts the runs of check; exactly one run is expected, whether it happens during Next or after
  // the moves.
  int checks = 0;
  auto check = [&] {
    ++checks;
    // An ASSERT inside the lambda returns only from the lambda; the count has already been taken,
    // so the final EXPECT_EQ on checks still runs.
    ASSERT_EQ(static_cast<int>(wizard.step()), row.step);
    for (const forms::Control* page : controls().pages()) {
      // A page has to be visible exactly when it is the row's panel; a nullptr panel, as on
      // Welcome, requires every page to be hidden.
      EXPECT_EQ(page->visible, row.panel && nameOf(page) == row.panel) << nameOf(page);
    }
    EXPECT_EQ(caption(controls().pageHeading), row.heading);
    EXPECT_EQ(caption(controls().pageSubheading), row.subheading);
    EXPECT_EQ(wizard.isMasked(controls().backButton), row.backMasked);
    EXPECT_EQ(wizard.isMasked(controls().nextButton), row.nextMasked);
    EXPECT_EQ(wizard.isMasked(controls().cancelButton), row.cancelMasked);
    // A masked Next shows the "setup_mask" picture; an unmasked one shows no picture.
    EXPECT_EQ(controls().nextButton.picture, row.nextMasked ? "setup_mask" : "");
    EXPECT_EQ(controls().finishButton.visible, row.step == 5);
  };
  // Reaches the row's step by the moves a user makes: Next, accepting the agreement, then a folder
  // that passes the rules.
  if (row.step >= 1) wizard.next();
  if (row.step >= 2) {
    accept();
    wizard.next();
  }
  if (row.step >= 3) {
    controls().folderBox.text = u"D:\\书\\";
    wizard.next();
  }
  // Next from Ready runs the whole installation and returns on Finished, so Installing can only be
  // seen from the hook the shell calls while the window draws.
  if (row.step == 4) {
    // Step 4 is seen while the installation runs: look when it first lets
    // the window draw.
    shell.onPendingMessages = [&] {
      // Only the first pump is checked; later pumps come from the installation's pauses.
      if (checks == 0) check();
    };
  }
  if (row.step >= 4) wizard.next();
  // Step 4 was checked inside the hook; every other step is checked once its moves are done.
  if (row.step != 4) check();
  EXPECT_EQ(checks, 1);
}

// The name lambda turns each row's name into the test's name, so a failure reads as
// Steps/StepTableTest.DressesTheWindow/Ready.
INSTANTIATE_TEST_SUITE_P(Steps, StepTableTest,
                         ::testing::Values(StepRow{.name = "Welcome",
                                                   .step = 0,
                                                   .panel = nullptr,
                                                   .heading = "欢迎使用",
                                                   .subheading = "",
                                                   .backMasked = true,
                                                   .nextMasked = false,
                                                   .cancelMasked = false},
                                           StepRow{.name = "Agreement",
                                                   .step = 1,
                                                   .panel = "agreementPage",
                                                   .heading = "许可协议",
                                                   .subheading = "请仔细阅读以下许可协议",
                                                   .backMasked = false,
                                                   .nextMasked = true,
                                                   .cancelMasked = false},
                                           StepRow{.name = "InstallFolder",
                                                   .step = 2,
                                                   .panel = "folderPage",
                                                   .heading = "安装文件夹",
                                                   .subheading = "您想将 《Pelorin》 安装到何处？",
                                                   .backMasked = false,
                                                   .nextMasked = false,
                                                   .cancelMasked = false},
                                           StepRow{.name = "Ready",
                                                   .step = 3,
                                                   .panel = "installPage",
                                                   .heading = "准备安装",
                                                   .subheading = "现在正准备安装 《Pelorin》",
                                                   .backMasked = false,
                                                   .nextMasked = false,
                                                   .cancelMasked = false},
                                           StepRow{.name = "Installing",
                                                   .step = 4,
                                                   .panel = "installPage",
                                                   .heading = "正在安装",
                                                   .subheading = "正在安装 《Pelorin》",
                                                   .backMasked = true,
                                                   .nextMasked = true,
                                                   .cancelMasked = true},
                                           StepRow{.name = "Finished",
                                                   .step = 5,
                                                   .panel = "finishedPage",
                                                   .heading = "安装完成",
                                                   .subheading = "安装《Pelorin》已完成",
                                                   .backMasked = true,
                                                   .nextMasked = true,
                                                   .cancelMasked = true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, StepCaptionsAreBuiltFromTheBracketedTitle) {
  EXPECT_EQ(caption(controls().welcomeText), "欢迎使用 《Pelorin》 安装程序。");
  goToFolderPage();
  EXPECT_EQ(caption(controls().folderPrompt), "将 《Pelorin》 安装到:");
  controls().folderBox.text = u"E:\\Kids\\";
  wizard.next();
  // The trailing backslash stays: the Ready page shows the folder text unchanged.
  EXPECT_EQ(caption(controls().installFolderCaption), "E:\\Kids\\")
      << "the folder exactly as typed";
  EXPECT_TRUE(controls().readyHint.visible && controls().readyCaption.visible &&
              controls().installFolderCaption.visible);
  // On Ready the installing caption is already filled in but hidden, as is the progress track.
  EXPECT_FALSE(controls().installingCaption.visible || controls().progressTrack.visible);
  EXPECT_EQ(caption(controls().installingCaption), "正在安装 《Pelorin》");
  // This Next runs the installation through to Finished before it returns.
  wizard.next();
  ASSERT_EQ(wizard.step(), WizardStep::Finished);
  EXPECT_EQ(caption(controls().finishedText), "《Pelorin》 安装已完成。");
  EXPECT_EQ(caption(controls().startReaderBox), "启动 《Pelorin》");
  EXPECT_TRUE(controls().finishButton.visible);
}

// Steps one below and one above the table's range 0 to 5 leave the Welcome dressing in place and
// log nothing.
TEST_F(WizardTest, ShowStepOutsideTheTableChangesNothing) {
  wizard.showStep(static_cast<WizardStep>(-1));
  wizard.showStep(static_cast<WizardStep>(6));
  EXPECT_EQ(caption(controls().pageHeading), "欢迎使用");
  EXPECT_FALSE(controls().agreementPage.visible);
  EXPECT_TRUE(shell.log.empty());
}

TEST_F(WizardTest, BackOnWelcomeDoesNothingAndNextStillLeadsToTheAgreement) {
  wizard.back();
  // On Welcome Back is masked, so a click on it does nothing either.
  wizard.clickAt(centreOf(controls().backButton));
  EXPECT_EQ(wizard.step(), WizardStep::Welcome);
  wizard.clickAt(centreOf(controls().nextButton));
  EXPECT_EQ(wizard.step(), WizardStep::Agreement);
}

TEST_F(WizardTest, NextOnTheAgreementFollowsTheChoiceAcrossBackAndNext) {
  wizard.next();
  wizard.clickAt(centreOf(controls().nextButton));
  // While the agreement is declined Next is masked and a click on it moves nothing.
  EXPECT_EQ(wizard.step(), WizardStep::Agreement) << "masked Next ignores the click";
  accept();
  EXPECT_FALSE(wizard.isMasked(controls().nextButton));
  controls().acceptOption.checked = false;
  controls().declineOption.checked = true;
  wizard.agreementChoice();
  EXPECT_TRUE(wizard.isMasked(controls().nextButton));
  accept();
  // Back and Next again must keep the accepted option and leave Next unmasked.
  wizard.back();
  wizard.next();
  EXPECT_FALSE(wizard.isMasked(controls().nextButton)) << "the accepted choice survives Back";
  EXPECT_TRUE(controls().acceptOption.checked);
  wizard.clickAt(centreOf(controls().nextButton));
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
}

// On entering the folder page the default fills the box only when the box is empty; a typed path
// is kept.
TEST_F(WizardTest, FolderBoxGetsTheDefaultOnlyWhenEmpty) {
  goToFolderPage();
  EXPECT_EQ(utf8(controls().folderBox.text), "C:\\Program Files\\Pelorin");
  controls().folderBox.text = u"D:\\儿童\\书";
  wizard.back();
  wizard.next();
  EXPECT_EQ(utf8(controls().folderBox.text), "D:\\儿童\\书")
      << "a typed path survives Back and Next";
  controls().folderBox.text = u"";
  wizard.back();
  wizard.next();
  EXPECT_EQ(utf8(controls().folderBox.text), "C:\\Program Files\\Pelorin");
}

// "/D=" without "/S": the folder page offers the given folder in place of
// the default, and it is checked like a typed one.
TEST(WizardOfferedFolderTest, FolderPageOffersTheCommandLinesFolder) {
  testing::FakeShell shell;
  Wizard wizard(shell);
  // offerFolder is called before load and before the folder page is shown, so that the page offers
  // this folder in place of the default.
  wizard.offerFolder(u"E:\\儿童 读物");
  wizard.load();
  wizard.next();
  wizard.controls().acceptOption.checked = true;
  wizard.controls().declineOption.checked = false;
  wizard.agreementChoice();
  wizard.next();
  EXPECT_EQ(utf8(wizard.controls().folderBox.text), "E:\\儿童 读物");
  wizard.next();
  EXPECT_EQ(wizard.step(), WizardStep::Ready);
  // The offered folder passes the same rules as a typed one and becomes the install folder once
  // Next accepts it.
  EXPECT_EQ(utf8(wizard.installFolder()), "E:\\儿童 读物");
}

// One folder typed on the folder page, whether something is already at that path, the answer to
// the existing-folder question, and the message and step Next should leave.
struct FolderRow {
  const char* name;
  const char16_t* typed;
  bool exists;                  // a folder or file at that path
  MessageAnswer answer;         // to the existing-folder question
  const char* expectedMessage;  // nullptr: none
  WizardStep expectedStep;
};

void PrintTo(const FolderRow& row, std::ostream* os) {
  *os << row.name;
}

class FolderRuleTest : public WizardTest, public ::testing::WithParamInterface<FolderRow> {};

TEST_P(FolderRuleTest, NextOnTheFolderPage) {
  const FolderRow& row = GetParam();
  goToFolderPage();
  controls().folderBox.text = row.typed;
  // The path is put among the shell's files, and a file there counts as existing just as a folder
  // does.
  if (row.exists) shell.files.insert(row.typed);
  // A single answer is queued; rows that ask no question leave it unused.
  shell.answers = {row.answer};
  // Clearing the log keeps only the calls made by this Next.
  shell.log.clear();
  wizard.next();
  EXPECT_EQ(wizard.step(), row.expectedStep);
  if (row.expectedMessage) {
    EXPECT_TRUE(shell.logged(row.expectedMessage)) << ::testing::PrintToString(shell.log);
  } else {
    // With no message expected, no logged line may begin with "message".
    for (const auto& line : shell.log) EXPECT_NE(line.rfind("message", 0), 0u) << line;
  }
  EXPECT_EQ(controls().folderBox.text, row.typed) << "the box keeps what was typed";
  const bool accepted = row.expectedStep == WizardStep::Ready;
  // installFolder is set only when Next accepts the folder; each refused or declined row leaves it
  // empty.
  EXPECT_EQ(wizard.installFolder(), accepted ? std::u16string(row.typed) : u"");
}

// The rows cover an empty box, a new folder, an existing folder declined and accepted, a trailing
// backslash, a relative path, blanks around the path and a drive that is not there.
INSTANTIATE_TEST_SUITE_P(
    Rules, FolderRuleTest,
    ::testing::Values(
        FolderRow{.name = "EmptyAsksForAPath",
                  .typed = u"",
                  .exists = false,
                  .answer = MessageAnswer::No,
                  .expectedMessage = "message 提示|请选择安装路径|ok",
                  .expectedStep = WizardStep::InstallFolder},
        FolderRow{.name = "NewFolderGoesOn",
                  .typed = u"C:\\新文件夹",
                  .exists = false,
                  .answer = MessageAnswer::No,
                  .expectedMessage = nullptr,
                  .expectedStep = WizardStep::Ready},
        FolderRow{.name = "ExistingFolderRefused",
                  .typed = u"C:\\旧",
                  .exists = true,
                  .answer = MessageAnswer::No,
                  .expectedMessage = "message 提示|文件夹已存在，确定安装到这里吗|yesno",
                  .expectedStep = WizardStep::InstallFolder},
        FolderRow{.name = "ExistingFolderAccepted",
                  .typed = u"C:\\旧",
                  .exists = true,
                  .answer = MessageAnswer::Yes,
                  .expectedMessage = "message 提示|文件夹已存在，确定安装到这里吗|yesno",
                  .expectedStep = WizardStep::Ready},
        FolderRow{.name = "TrailingBackslashGoesOn",
                  .typed = u"D:\\Apps\\",
                  .exists = false,
                  .answer = MessageAnswer::No,
                  .expectedMessage = nullptr,
                  .expectedStep = WizardStep::Ready},
        FolderRow{
            .name = "RelativeRefused",
            .typed = u"relpel",
            .exists = false,
            .answer = MessageAnswer::No,
            .expectedMessage = "message 提示|请输入完整的安装路径：以驱动器号（如 C:\\）或网络共享"
                               "（如 \\\\服务器\\共享）开头。\r\n例如：C:\\Program "
                               "Files\\Pelorin|ok",
            .expectedStep = WizardStep::InstallFolder},
        FolderRow{
            .name = "BlanksAroundRefused",
            .typed = u" C:/a b/ ",
            .exists = false,
            .answer = MessageAnswer::No,
            .expectedMessage = "message 提示|请输入完整的安装路径：以驱动器号（如 C:\\）或网络共享"
                               "（如 \\\\服务器\\共享）开头。\r\n例如：C:\\Program "
                               "Files\\Pelorin|ok",
            .expectedStep = WizardStep::InstallFolder},
        FolderRow{.name = "MissingDriveRefused",
                  .typed = u"Q:\\x",
                  .exists = false,
                  .answer = MessageAnswer::No,
                  .expectedMessage = "message 提示|找不到驱动器 Q:，或者它还没有准备好。\r\n"
                                     "请选择一个已有驱动器上的文件夹。\r\n例如：C:\\Program "
                                     "Files\\Pelorin|ok",
                  .expectedStep = WizardStep::InstallFolder}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused folder is told before anything else is asked, the user is put
// back in the box, and the platform is asked nothing more.
TEST_F(WizardTest, RefusedFolderPutsTheUserBackInTheBox) {
  goToFolderPage();
  // Three refusals: an empty box, a path with a '<' in it, and a drive the shell does not have.
  for (const char16_t* typed : {u"", u"C:\\a<b", u"Q:\\x"}) {
    controls().folderBox.text = typed;
    // Each path is also put among the shell's folders, so if the refusal were skipped the
    // existing-folder question would follow and be logged.
    shell.folders.insert(typed);  // existing: the question would follow
    shell.log.clear();
    wizard.next();
    ASSERT_GE(shell.log.size(), 2u) << utf8(typed);
    // The last call puts the focus back in the folder box; the call before it is the refusal
    // message.
    EXPECT_EQ(shell.log.back(), "focus Text2") << utf8(typed);
    EXPECT_EQ(shell.log[shell.log.size() - 2].rfind("message 提示|", 0), 0u) << utf8(typed);
    EXPECT_FALSE(shell.logged("exists " + utf8(typed))) << "no existing-folder question";
    EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
  }
}

TEST_F(WizardTest, DriveIsAskedOnlyForAWellFormedFolder) {
  goToFolderPage();
  // For a network share the drive asked about is the share root with its trailing backslash.
  controls().folderBox.text = u"\\\\nas\\books\\Pelorin";
  shell.drives.insert(u"\\\\nas\\books\\");
  wizard.next();
  EXPECT_TRUE(shell.logged("drive? \\\\nas\\books\\"));
  EXPECT_EQ(wizard.step(), WizardStep::Ready);
  wizard.back();
  shell.log.clear();
  // A '|' makes the path malformed, so it is refused before any drive is asked about.
  controls().folderBox.text = u"Q:\\a|b";
  wizard.next();
  for (const auto& line : shell.log) EXPECT_NE(line.rfind("drive?", 0), 0u) << line;
}

// Change shows the folder picker; an empty pick puts the default back in the box.
TEST_F(WizardTest, ChangeTakesThePickedFolderOrTheDefault) {
  goToFolderPage();
  shell.pickedFolder = u"Z:\\书架";
  wizard.chooseFolder();
  EXPECT_TRUE(shell.logged("pick 请选择文件夹"));
  EXPECT_EQ(utf8(controls().folderBox.text), "Z:\\书架");
  shell.pickedFolder = u"";
  wizard.chooseFolder();
  EXPECT_EQ(utf8(controls().folderBox.text), "C:\\Program Files\\Pelorin");
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
  // Change only fills the box; the folder is accepted only when Next checks it.
  EXPECT_EQ(wizard.installFolder(), u"") << "the new text is tested only by Next";
}

// nativeClicked runs the command bound to the clicked control: the agreement options run
// agreementChoice and the Change button runs chooseFolder.
TEST_F(WizardTest, NativeClicksRunTheirControlsCommands) {
  wizard.next();
  controls().acceptOption.checked = true;
  controls().declineOption.checked = false;
  wizard.nativeClicked(controls().acceptOption);
  EXPECT_FALSE(wizard.isMasked(controls().nextButton));
  controls().acceptOption.checked = false;
  controls().declineOption.checked = true;
  wizard.nativeClicked(controls().declineOption);
  EXPECT_TRUE(wizard.isMasked(controls().nextButton));

  accept();
  wizard.next();
  shell.pickedFolder = u"Z:\\书架";
  wizard.nativeClicked(controls().changeButton);
  EXPECT_EQ(utf8(controls().folderBox.text), "Z:\\书架");
  // A click on the folder box runs no command and changes no step.
  wizard.nativeClicked(controls().folderBox);  // typing has no command of its own
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
}

TEST_F(WizardTest, CancelAsksAndEndsOnlyOnYes) {
  // Cancel is tried on Welcome, Agreement, Folder and Ready, each in a fresh shell and wizard.
  for (int step = 0; step <= 3; ++step) {
    FakeShell s;
    Wizard w{s};
    w.load();
    // Accepting before any move lets Next pass the agreement; at step 3 the default folder passes
    // the rules because the fresh shell has nothing at that path.
    w.controls().acceptOption.checked = true;
    w.agreementChoice();
    for (int i = 0; i < step; ++i) w.next();
    ASSERT_EQ(static_cast<int>(w.step()), step);
    s.answers = {MessageAnswer::No};
    // Answering No keeps the wizard running on the same step.
    w.cancel();
    EXPECT_EQ(s.log.back(), "message 取消安装|安装尚未完成，你确定要取消安装吗？|yesno");
    EXPECT_FALSE(w.ended());
    EXPECT_EQ(static_cast<int>(w.step()), step);
    s.answers = {MessageAnswer::Yes};
    w.closeBox();  // the close box asks the same question
    EXPECT_EQ(s.log.back(), "end 0") << "step " << step;
    EXPECT_TRUE(w.ended());
    // Once ended, the wizard makes no more platform calls.
    w.next();
    EXPECT_EQ(s.log.back(), "end 0") << "nothing runs after the end";
  }
}

TEST_F(WizardTest, DuringTheInstallationNoClickChangesAnything) {
  goToReadyPage(u"D:\\Pelorin");
  int pumps = 0;
  // Every time the installation lets the window draw, clicks on Back, Next, Cancel and the close
  // box are tried; none may move the step or show a message.
  shell.onPendingMessages = [&] {
    ++pumps;
    for (const forms::Control* target : {&controls().backButton, &controls().nextButton,
                                         &controls().cancelButton, &controls().closeBox}) {
      wizard.clickAt(centreOf(*target));
    }
    EXPECT_EQ(wizard.step(), WizardStep::Installing);
  };
  wizard.next();
  // Five pumps: one to draw the Installing page, then one at each of the installation's four
  // pauses.
  EXPECT_EQ(pumps, 5) << "the page is drawn, then four pauses of the installation";
  for (const auto& line : shell.log) {
    EXPECT_NE(line.rfind("message", 0), 0u) << line;
    EXPECT_NE(line.rfind("end", 0), 0u) << line;
  }
  EXPECT_EQ(wizard.step(), WizardStep::Finished);
}

TEST_F(WizardTest, FinishedPageClicks) {
  goToReadyPage(u"D:\\Apps\\");
  wizard.next();
  ASSERT_EQ(wizard.step(), WizardStep::Finished);
  shell.log.clear();
  // Around the Finish picture Next stays masked; the close box ends at once.
  const forms::Control& next = controls().nextButton;
  // A point just inside Next's top-left corner lies outside the Finish picture, and Next stays
  // masked there.
  wizard.clickAt({next.rect.left + 10, next.rect.top + 10});
  wizard.clickAt(centreOf(controls().backButton));
  wizard.clickAt(centreOf(controls().cancelButton));
  EXPECT_TRUE(shell.log.empty());
  wizard.clickAt(centreOf(controls().finishButton));
  // The folder "D:\\Apps\\" already ends in a backslash, so the reader's path gets no second one.
  EXPECT_EQ(shell.log, (std::vector<std::string>{"start D:\\Apps\\Pelorin.exe", "end 0"}))
      << "the folder's own backslash, not a second one";
}

TEST_F(WizardTest, FinishWithoutTheTickStartsNothing) {
  goToReadyPage(u"D:\\Apps");
  wizard.next();
  controls().startReaderBox.checked = false;
  // On Finished both Back and Next are masked, so neither move reloads the page or resets the
  // cleared tick.
  wizard.back();  // masked: no effect
  wizard.next();
  EXPECT_TRUE(controls().startReaderBox.caption == u"启动 《Pelorin》");
  shell.log.clear();
  wizard.finish();
  // With the tick cleared, finish only ends the wizard.
  EXPECT_EQ(shell.log, std::vector<std::string>{"end 0"});
}

TEST_F(WizardTest, CloseBoxOnTheFinishedPageEndsWithoutAQuestion) {
  goToReadyPage(u"D:\\Apps");
  wizard.next();
  shell.log.clear();
  // On Finished the close box ends at once, without the cancel question.
  wizard.clickAt(centreOf(controls().closeBox));
  EXPECT_EQ(shell.log, std::vector<std::string>{"end 0"});
}

TEST_F(WizardTest, TheMakersAddressEndsLeftOfBack) {
  // The stand-in measurer gives 宋体's half-width Latin letters: at the
  // default 9 points the address would run 60 twips under Back.
  const forms::Control& address = controls().makerAddress;
  // The address is shrunk to end at or left of Back's left edge, within a font of 6.75 to 9
  // points.
  EXPECT_LE(address.rect.left + address.rect.width, controls().backButton.rect.left);
  EXPECT_LT(address.font.points, 9.0);
  EXPECT_GE(address.font.points, 6.75);
}

TEST_F(WizardTest, MakerLinksOpenOnlyTheMakersAddress) {
  const std::string address = utf8(kMakerWebAddress);
  // The maker name, the maker address and the web address link each open the same address once.
  wizard.clickAt(centreOf(controls().makerName));
  wizard.clickAt(centreOf(controls().makerAddress));
  wizard.clickAt(centreOf(controls().webAddressLink));
  EXPECT_EQ(shell.log,
            (std::vector<std::string>{"open " + address, "open " + address, "open " + address}));
  EXPECT_NE(address.find(".example"), std::string::npos) << "a reserved example domain";
  // On the later pages the web address label lies under the page panel.
  goToFolderPage();
  shell.log.clear();
  // After Welcome a page panel covers the web address link, so a click there opens nothing.
  wizard.clickAt(centreOf(controls().webAddressLink));
  EXPECT_TRUE(shell.log.empty());
}

}  // namespace
}  // namespace setup

namespace setup {
namespace {

// Every label's size and font, in the wizard's order of controls.
std::vector<std::string> captionSizes(const forms::Control& control) {
  // Collects each control's name, size and font points, depth first with the parent before its
  // children, so two forms compare line by line.
  std::vector<std::string> sizes{control.name + " " + std::to_string(control.rect.width) + "x" +
                                 std::to_string(control.rect.height) + " " +
                                 std::to_string(control.font.points)};
  for (const forms::Control* child : control.children) {
    const std::vector<std::string> more = captionSizes(*child);
    sizes.insert(sizes.end(), more.begin(), more.end());
  }
  return sizes;
}

// The shell's measurer at a scale where text is `width` times as wide as the
// stand-in measures it, in twips (text drawn at a device's resolution does not
// keep its width in twips from one scale to the next).
forms::TextMeasurer measurerOfWidth(const double& width) {
  // width is captured by reference: a later change to the caller's variable changes the scale of
  // every later measurement, so that variable has to outlive the form's use of the measurer.
  return [&width](const forms::Font& font, std::u16string_view text) {
    const forms::Size size = forms::approximateTextSize(font, text);
    // Only the width is scaled; 100 twips measured at a scale of 0.8 become 80, while the height
    // stays as measured.
    return forms::Size{static_cast<std::int32_t>(size.width * width), size.height};
  };
}

// After a change of display the wizard measures its captions and fits the
// maker's address again, from its design size, as one loaded on that display:
// wide text first shrinks the address, narrower text then leaves it at 9 pt.
TEST(WizardDisplayChange, CaptionsAndAddressAsALoadOnTheNewDisplay) {
  std::vector<double> addressPoints;
  // Two display changes: text turning narrower, from 1.0 to 0.8, and turning wider, from 0.8 to
  // 1.0.
  for (const auto& [from, to] : {std::pair{1.0, 0.8}, std::pair{0.8, 1.0}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    testing::FakeShell changedShell;
    Wizard changed(changedShell);
    double width = from;
    // The measurer is set before load, so the captions are first measured at the starting scale.
    changed.form().setMeasurer(measurerOfWidth(width));
    changed.load();
    width = to;
    // The shared width now reads as the new scale, so displayChanged measures again at it.
    changed.displayChanged();

    testing::FakeShell freshShell;
    Wizard fresh(freshShell);
    // The fresh wizard measures at the new scale from the start and serves as the expected result.
    const double freshWidth = to;
    fresh.form().setMeasurer(measurerOfWidth(freshWidth));
    fresh.load();
    // After displayChanged, every size and font has to equal those of a wizard loaded on the new
    // display.
    EXPECT_EQ(captionSizes(changed.form().root()), captionSizes(fresh.form().root()));
    addressPoints.push_back(fresh.controls().makerAddress.font.points);
  }
  // addressPoints holds the fresh wizards' address fonts at scales 0.8 and 1.0; fitting from the
  // design size gives a different font at each.
  EXPECT_NE(addressPoints[0], addressPoints[1]) << "the address fits differently at the two widths";
}

}  // namespace
}  // namespace setup
