// The installer's wizard: start-up, the step table, moves between steps, the
// folder rules, cancelling, finishing and the maker links, driven through a
// recording shell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "setup/core/product.h"
#include "setup/core/wizard.h"
#include "setup_fake_shell.h"

namespace setup {
namespace {

using testing::FakeShell;
using testing::utf8;

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override { wizard.load(); }

  forms::Control& c(const char* name, int index = -1) { return wizard.form()(name, index); }
  std::string caption(const char* name, int index = -1) { return utf8(c(name, index).caption); }
  void accept() {
    c("Option1").checked = true;
    c("Option2").checked = false;
    wizard.agreementChoice();
  }
  // Welcome -> agreement (accepted) -> folder.
  void goToFolderPage() {
    wizard.next();
    accept();
    wizard.next();
  }
  void goToReadyPage(const std::u16string& folder) {
    goToFolderPage();
    c("Text2").text = folder;
    wizard.next();
  }
  // The centre of a control, in window client twips.
  forms::Point centreOf(const char* name) {
    const forms::Control& control = c(name);
    const forms::Point origin = wizard.form().origin(control);
    return {origin.x + control.rect.width / 2, origin.y + control.rect.height / 2};
  }

  FakeShell shell;
  Wizard wizard{shell};
};

TEST_F(WizardTest, StartUpFillsInTheNamesAndPlacesThePages) {
  EXPECT_EQ(caption("Label12"), "《Pelorin》安装");
  EXPECT_EQ(caption("Label7", 1), "773 KB") << "the payload's 791,552 bytes";
  for (const char* page : {"Picture1", "Picture2", "Picture3", "Picture4"}) {
    EXPECT_EQ(c(page).rect.left, 80) << page;
    EXPECT_EQ(c(page).rect.top, 1400) << page;
  }
  EXPECT_EQ(wizard.step(), WizardStep::Welcome);
  EXPECT_TRUE(c("Option2").checked);
  EXPECT_FALSE(c("Option1").checked);
  EXPECT_TRUE(c("Check1").checked);
  EXPECT_TRUE(shell.log.empty());
}

TEST_F(WizardTest, AgreementTextCarriesTheBracketedTitleForEveryMark) {
  const std::u16string& text = c("Text1").text;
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

struct StepRow {
  const char* name;
  int step;
  const char* panel;  // nullptr: none
  const char* heading;
  const char* subheading;
  bool backMasked, nextMasked, cancelMasked;
};

void PrintTo(const StepRow& row, std::ostream* os) {
  *os << row.name;
}

class StepTableTest : public WizardTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(StepTableTest, DressesTheWindow) {
  const StepRow& row = GetParam();
  int checks = 0;
  auto check = [&] {
    ++checks;
    ASSERT_EQ(static_cast<int>(wizard.step()), row.step);
    for (const char* page : {"Picture1", "Picture2", "Picture3", "Picture4"}) {
      EXPECT_EQ(c(page).visible, row.panel && std::string(page) == row.panel) << page;
    }
    EXPECT_EQ(caption("Label3"), row.heading);
    EXPECT_EQ(caption("Label4"), row.subheading);
    EXPECT_EQ(wizard.isMasked(c("cmdback")), row.backMasked);
    EXPECT_EQ(wizard.isMasked(c("cmdnext")), row.nextMasked);
    EXPECT_EQ(wizard.isMasked(c("cmdcanel")), row.cancelMasked);
    EXPECT_EQ(c("cmdnext").picture, row.nextMasked ? "setup_mask" : "");
    EXPECT_EQ(c("Image3").visible, row.step == 5);
  };
  if (row.step >= 1) wizard.next();
  if (row.step >= 2) {
    accept();
    wizard.next();
  }
  if (row.step >= 3) {
    c("Text2").text = u"D:\\书\\";
    wizard.next();
  }
  if (row.step == 4) {
    // Step 4 is seen while the installation runs: look when it first lets
    // the window draw.
    shell.onPendingMessages = [&] {
      if (checks == 0) check();
    };
  }
  if (row.step >= 4) wizard.next();
  if (row.step != 4) check();
  EXPECT_EQ(checks, 1);
}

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
                                                   .panel = "Picture1",
                                                   .heading = "许可协议",
                                                   .subheading = "请仔细阅读以下许可协议",
                                                   .backMasked = false,
                                                   .nextMasked = true,
                                                   .cancelMasked = false},
                                           StepRow{.name = "InstallFolder",
                                                   .step = 2,
                                                   .panel = "Picture2",
                                                   .heading = "安装文件夹",
                                                   .subheading = "您想将 《Pelorin》 安装到何处？",
                                                   .backMasked = false,
                                                   .nextMasked = false,
                                                   .cancelMasked = false},
                                           StepRow{.name = "Ready",
                                                   .step = 3,
                                                   .panel = "Picture3",
                                                   .heading = "准备安装",
                                                   .subheading = "现在正准备安装 《Pelorin》",
                                                   .backMasked = false,
                                                   .nextMasked = false,
                                                   .cancelMasked = false},
                                           StepRow{.name = "Installing",
                                                   .step = 4,
                                                   .panel = "Picture3",
                                                   .heading = "正在安装",
                                                   .subheading = "正在安装 《Pelorin》",
                                                   .backMasked = true,
                                                   .nextMasked = true,
                                                   .cancelMasked = true},
                                           StepRow{.name = "Finished",
                                                   .step = 5,
                                                   .panel = "Picture4",
                                                   .heading = "安装完成",
                                                   .subheading = "安装《Pelorin》已完成",
                                                   .backMasked = true,
                                                   .nextMasked = true,
                                                   .cancelMasked = true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, StepCaptionsAreBuiltFromTheBracketedTitle) {
  EXPECT_EQ(caption("Label2", 0), "欢迎使用 《Pelorin》 安装程序。");
  goToFolderPage();
  EXPECT_EQ(caption("Label6"), "将 《Pelorin》 安装到:");
  c("Text2").text = u"E:\\Kids\\";
  wizard.next();
  EXPECT_EQ(caption("Label16"), "E:\\Kids\\") << "the folder exactly as typed";
  EXPECT_TRUE(c("Label14").visible && c("Label15").visible && c("Label16").visible);
  EXPECT_FALSE(c("Label11").visible || c("Picture5").visible);
  EXPECT_EQ(caption("Label11"), "正在安装 《Pelorin》");
  wizard.next();
  ASSERT_EQ(wizard.step(), WizardStep::Finished);
  EXPECT_EQ(caption("Label10", 0), "《Pelorin》 安装已完成。");
  EXPECT_EQ(caption("Check1"), "启动 《Pelorin》");
  EXPECT_TRUE(c("Image3").visible);
}

TEST_F(WizardTest, ShowStepOutsideTheTableChangesNothing) {
  wizard.showStep(static_cast<WizardStep>(-1));
  wizard.showStep(static_cast<WizardStep>(6));
  EXPECT_EQ(caption("Label3"), "欢迎使用");
  EXPECT_FALSE(c("Picture1").visible);
  EXPECT_TRUE(shell.log.empty());
}

TEST_F(WizardTest, BackOnWelcomeDoesNothingAndNextStillLeadsToTheAgreement) {
  wizard.back();
  wizard.clickAt(centreOf("cmdback"));
  EXPECT_EQ(wizard.step(), WizardStep::Welcome);
  wizard.clickAt(centreOf("cmdnext"));
  EXPECT_EQ(wizard.step(), WizardStep::Agreement);
}

TEST_F(WizardTest, NextOnTheAgreementFollowsTheChoiceAcrossBackAndNext) {
  wizard.next();
  wizard.clickAt(centreOf("cmdnext"));
  EXPECT_EQ(wizard.step(), WizardStep::Agreement) << "masked Next ignores the click";
  accept();
  EXPECT_FALSE(wizard.isMasked(c("cmdnext")));
  c("Option1").checked = false;
  c("Option2").checked = true;
  wizard.agreementChoice();
  EXPECT_TRUE(wizard.isMasked(c("cmdnext")));
  accept();
  wizard.back();
  wizard.next();
  EXPECT_FALSE(wizard.isMasked(c("cmdnext"))) << "the accepted choice survives Back";
  EXPECT_TRUE(c("Option1").checked);
  wizard.clickAt(centreOf("cmdnext"));
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
}

TEST_F(WizardTest, FolderBoxGetsTheDefaultOnlyWhenEmpty) {
  goToFolderPage();
  EXPECT_EQ(utf8(c("Text2").text), "C:\\Program Files\\Pelorin");
  c("Text2").text = u"D:\\儿童\\书";
  wizard.back();
  wizard.next();
  EXPECT_EQ(utf8(c("Text2").text), "D:\\儿童\\书") << "a typed path survives Back and Next";
  c("Text2").text = u"";
  wizard.back();
  wizard.next();
  EXPECT_EQ(utf8(c("Text2").text), "C:\\Program Files\\Pelorin");
}

// "/D=" without "/S": the folder page offers the given folder in place of
// the default, and it is checked like a typed one.
TEST(WizardOfferedFolderTest, FolderPageOffersTheCommandLinesFolder) {
  testing::FakeShell shell;
  Wizard wizard(shell);
  wizard.offerFolder(u"E:\\儿童 读物");
  wizard.load();
  wizard.next();
  wizard.form()("Option1").checked = true;
  wizard.form()("Option2").checked = false;
  wizard.agreementChoice();
  wizard.next();
  EXPECT_EQ(utf8(wizard.form()("Text2").text), "E:\\儿童 读物");
  wizard.next();
  EXPECT_EQ(wizard.step(), WizardStep::Ready);
  EXPECT_EQ(utf8(wizard.installFolder()), "E:\\儿童 读物");
}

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
  c("Text2").text = row.typed;
  if (row.exists) shell.files.insert(row.typed);
  shell.answers = {row.answer};
  shell.log.clear();
  wizard.next();
  EXPECT_EQ(wizard.step(), row.expectedStep);
  if (row.expectedMessage) {
    EXPECT_TRUE(shell.logged(row.expectedMessage)) << ::testing::PrintToString(shell.log);
  } else {
    for (const auto& line : shell.log) EXPECT_NE(line.rfind("message", 0), 0u) << line;
  }
  EXPECT_EQ(c("Text2").text, row.typed) << "the box keeps what was typed";
  const bool accepted = row.expectedStep == WizardStep::Ready;
  EXPECT_EQ(wizard.installFolder(), accepted ? std::u16string(row.typed) : u"");
}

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
  for (const char16_t* typed : {u"", u"C:\\a<b", u"Q:\\x"}) {
    c("Text2").text = typed;
    shell.folders.insert(typed);  // existing: the question would follow
    shell.log.clear();
    wizard.next();
    ASSERT_GE(shell.log.size(), 2u) << utf8(typed);
    EXPECT_EQ(shell.log.back(), "focus Text2") << utf8(typed);
    EXPECT_EQ(shell.log[shell.log.size() - 2].rfind("message 提示|", 0), 0u) << utf8(typed);
    EXPECT_FALSE(shell.logged("exists " + utf8(typed))) << "no existing-folder question";
    EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
  }
}

TEST_F(WizardTest, DriveIsAskedOnlyForAWellFormedFolder) {
  goToFolderPage();
  c("Text2").text = u"\\\\nas\\books\\Pelorin";
  shell.drives.insert(u"\\\\nas\\books\\");
  wizard.next();
  EXPECT_TRUE(shell.logged("drive? \\\\nas\\books\\"));
  EXPECT_EQ(wizard.step(), WizardStep::Ready);
  wizard.back();
  shell.log.clear();
  c("Text2").text = u"Q:\\a|b";
  wizard.next();
  for (const auto& line : shell.log) EXPECT_NE(line.rfind("drive?", 0), 0u) << line;
}

TEST_F(WizardTest, ChangeTakesThePickedFolderOrTheDefault) {
  goToFolderPage();
  shell.pickedFolder = u"Z:\\书架";
  wizard.chooseFolder();
  EXPECT_TRUE(shell.logged("pick 请选择文件夹"));
  EXPECT_EQ(utf8(c("Text2").text), "Z:\\书架");
  shell.pickedFolder = u"";
  wizard.chooseFolder();
  EXPECT_EQ(utf8(c("Text2").text), "C:\\Program Files\\Pelorin");
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
  EXPECT_EQ(wizard.installFolder(), u"") << "the new text is tested only by Next";
}

TEST_F(WizardTest, NativeClicksRunTheirControlsCommands) {
  wizard.next();
  c("Option1").checked = true;
  c("Option2").checked = false;
  wizard.nativeClicked(c("Option1"));
  EXPECT_FALSE(wizard.isMasked(c("cmdnext")));
  c("Option1").checked = false;
  c("Option2").checked = true;
  wizard.nativeClicked(c("Option2"));
  EXPECT_TRUE(wizard.isMasked(c("cmdnext")));

  accept();
  wizard.next();
  shell.pickedFolder = u"Z:\\书架";
  wizard.nativeClicked(c("Command1"));
  EXPECT_EQ(utf8(c("Text2").text), "Z:\\书架");
  wizard.nativeClicked(c("Text2"));  // typing has no command of its own
  EXPECT_EQ(wizard.step(), WizardStep::InstallFolder);
}

TEST_F(WizardTest, CancelAsksAndEndsOnlyOnYes) {
  for (int step = 0; step <= 3; ++step) {
    FakeShell s;
    Wizard w{s};
    w.load();
    w.form()("Option1").checked = true;
    w.agreementChoice();
    for (int i = 0; i < step; ++i) w.next();
    ASSERT_EQ(static_cast<int>(w.step()), step);
    s.answers = {MessageAnswer::No};
    w.cancel();
    EXPECT_EQ(s.log.back(), "message 取消安装|安装尚未完成，你确定要取消安装吗？|yesno");
    EXPECT_FALSE(w.ended());
    EXPECT_EQ(static_cast<int>(w.step()), step);
    s.answers = {MessageAnswer::Yes};
    w.closeBox();  // the close box asks the same question
    EXPECT_EQ(s.log.back(), "end 0") << "step " << step;
    EXPECT_TRUE(w.ended());
    w.next();
    EXPECT_EQ(s.log.back(), "end 0") << "nothing runs after the end";
  }
}

TEST_F(WizardTest, DuringTheInstallationNoClickChangesAnything) {
  goToReadyPage(u"D:\\Pelorin");
  int pumps = 0;
  shell.onPendingMessages = [&] {
    ++pumps;
    for (const char* target : {"cmdback", "cmdnext", "cmdcanel", "Label13"}) {
      wizard.clickAt(centreOf(target));
    }
    EXPECT_EQ(wizard.step(), WizardStep::Installing);
  };
  wizard.next();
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
  const forms::Control& next = c("cmdnext");
  wizard.clickAt({next.rect.left + 10, next.rect.top + 10});
  wizard.clickAt(centreOf("cmdback"));
  wizard.clickAt(centreOf("cmdcanel"));
  EXPECT_TRUE(shell.log.empty());
  wizard.clickAt(centreOf("Image3"));
  EXPECT_EQ(shell.log, (std::vector<std::string>{"start D:\\Apps\\Pelorin.exe", "end 0"}))
      << "the folder's own backslash, not a second one";
}

TEST_F(WizardTest, FinishWithoutTheTickStartsNothing) {
  goToReadyPage(u"D:\\Apps");
  wizard.next();
  c("Check1").checked = false;
  wizard.back();  // masked: no effect
  wizard.next();
  EXPECT_TRUE(c("Check1").caption == u"启动 《Pelorin》");
  shell.log.clear();
  wizard.finish();
  EXPECT_EQ(shell.log, std::vector<std::string>{"end 0"});
}

TEST_F(WizardTest, CloseBoxOnTheFinishedPageEndsWithoutAQuestion) {
  goToReadyPage(u"D:\\Apps");
  wizard.next();
  shell.log.clear();
  wizard.clickAt(centreOf("Label13"));
  EXPECT_EQ(shell.log, std::vector<std::string>{"end 0"});
}

TEST_F(WizardTest, TheMakersAddressEndsLeftOfBack) {
  // The stand-in measurer gives 宋体's half-width Latin letters: at the
  // default 9 points the address would run 60 twips under Back.
  const forms::Control& address = c("Label18");
  EXPECT_LE(address.rect.left + address.rect.width, c("cmdback").rect.left);
  EXPECT_LT(address.font.points, 9.0);
  EXPECT_GE(address.font.points, 6.75);
}

TEST_F(WizardTest, MakerLinksOpenOnlyTheMakersAddress) {
  const std::string address = utf8(kMakerWebAddress);
  wizard.clickAt(centreOf("Label17"));
  wizard.clickAt(centreOf("Label18"));
  wizard.clickAt(centreOf("Label20"));
  EXPECT_EQ(shell.log,
            (std::vector<std::string>{"open " + address, "open " + address, "open " + address}));
  EXPECT_NE(address.find(".example"), std::string::npos) << "a reserved example domain";
  // On the later pages the web address label lies under the page panel.
  goToFolderPage();
  shell.log.clear();
  wizard.clickAt(centreOf("Label20"));
  EXPECT_TRUE(shell.log.empty());
}

}  // namespace
}  // namespace setup

namespace setup {
namespace {

// Every label's size and font, in the wizard's order of controls.
std::vector<std::string> captionSizes(const forms::Control& control) {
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
  return [&width](const forms::Font& font, std::u16string_view text) {
    const forms::Size size = forms::approximateTextSize(font, text);
    return forms::Size{static_cast<std::int32_t>(size.width * width), size.height};
  };
}

// After a change of display the wizard measures its captions and fits the
// maker's address again, from its design size, as one loaded on that display:
// wide text first shrinks the address, narrower text then leaves it at 9 pt.
TEST(WizardDisplayChange, CaptionsAndAddressAsALoadOnTheNewDisplay) {
  std::vector<double> addressPoints;
  for (const auto& [from, to] : {std::pair{1.0, 0.8}, std::pair{0.8, 1.0}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    testing::FakeShell changedShell;
    Wizard changed(changedShell);
    double width = from;
    changed.form().setMeasurer(measurerOfWidth(width));
    changed.load();
    width = to;
    changed.displayChanged();

    testing::FakeShell freshShell;
    Wizard fresh(freshShell);
    const double freshWidth = to;
    fresh.form().setMeasurer(measurerOfWidth(freshWidth));
    fresh.load();
    EXPECT_EQ(captionSizes(changed.form().root()), captionSizes(fresh.form().root()));
    addressPoints.push_back(fresh.form()("Label18").font.points);
  }
  EXPECT_NE(addressPoints[0], addressPoints[1]) << "the address fits differently at the two widths";
}

}  // namespace
}  // namespace setup
