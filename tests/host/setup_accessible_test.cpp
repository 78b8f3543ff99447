// The installer's steps as a screen reader sees them, and the wizard driven
// by the objects' default actions alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "setup/core/wizard.h"
#include "setup/core/wizard_accessible.h"
#include "tests/host/setup_fake_shell.h"

namespace setup {
namespace {

using forms::AccessibleObject;
using forms::AccessibleRole;
using testing::FakeShell;

class WizardAccessibleTest : public ::testing::Test {
 protected:
  void SetUp() override { wizard.load(); }

  // The object of that name (and role, when given); fails the test unless
  // there is exactly one.
  AccessibleObject object(std::u16string_view name,
                          std::optional<AccessibleRole> role = std::nullopt) {
    const forms::AccessibleTree tree = describeWizard(wizard);
    const auto named = [&](const AccessibleObject& o) {
      return o.name == name && (!role || o.role == *role);
    };
    EXPECT_EQ(std::count_if(tree.begin(), tree.end(), named), 1);
    const auto it = std::find_if(tree.begin(), tree.end(), named);
    return it == tree.end() ? AccessibleObject{} : *it;
  }
  // Runs the object's default action, as the window does: only one that is
  // shown and available.
  bool act(std::u16string_view name) {
    const AccessibleObject o = object(name);
    if (!o.action || o.state.invisible || o.state.unavailable) return false;
    o.action();
    return true;
  }

  FakeShell shell;
  Wizard wizard{shell};
};

TEST_F(WizardAccessibleTest, WelcomeStepShowsItsTextsLinksAndButtons) {
  const forms::AccessibleTree tree = describeWizard(wizard);
  std::vector<std::u16string> texts;
  for (const AccessibleObject& o : tree) {
    if (o.role == AccessibleRole::StaticText) texts.push_back(o.name);
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"欢迎使用"), texts.end());
  EXPECT_EQ(object(u"关闭").role, AccessibleRole::PushButton);
  const AccessibleObject back = object(u"上一步");
  EXPECT_TRUE(back.state.unavailable);  // masked on the first step
  EXPECT_FALSE(back.state.focusable);
  const AccessibleObject next = object(u"下一步");
  EXPECT_FALSE(next.state.unavailable);
  EXPECT_TRUE(next.state.focused);
  EXPECT_EQ(next.rect, (forms::Rect{4400, 5240, 1455, 495}));
  EXPECT_TRUE(object(u"完成").state.invisible);
  EXPECT_FALSE(object(u"取消").state.unavailable);
  int links = 0;
  for (const AccessibleObject& o : tree) {
    if (o.role != AccessibleRole::Link) continue;
    ++links;
    EXPECT_TRUE(o.action);
  }
  EXPECT_EQ(links, 3);  // the maker's name, address and web address
}

TEST_F(WizardAccessibleTest, StepTwoIsReachedByDefaultActionsAlone) {
  EXPECT_FALSE(act(u"上一步"));
  ASSERT_TRUE(act(u"下一步"));
  ASSERT_EQ(wizard.step(), WizardStep::Agreement);
  EXPECT_TRUE(object(u"下一步").state.unavailable);  // until the agreement is accepted
  const AccessibleObject text = object(u"许可协议", AccessibleRole::Text);  // named by the heading
  EXPECT_EQ(text.role, AccessibleRole::Text);
  EXPECT_TRUE(text.state.readOnly);
  EXPECT_FALSE(text.value.empty());
  EXPECT_TRUE(object(u"我不同意该许可协议的条款").state.checked);

  ASSERT_TRUE(act(u"我同意该许可协议的条款"));
  EXPECT_TRUE(object(u"我同意该许可协议的条款").state.checked);
  EXPECT_FALSE(object(u"我不同意该许可协议的条款").state.checked);
  EXPECT_TRUE(object(u"我同意该许可协议的条款").state.focused);
  ASSERT_TRUE(act(u"下一步"));
  ASSERT_EQ(wizard.step(), WizardStep::InstallFolder);
  // The folder box is named by its prompt.
  const AccessibleObject folder =
      object(wizard.controls().folderPrompt.caption, AccessibleRole::Text);
  EXPECT_EQ(folder.role, AccessibleRole::Text);
  EXPECT_EQ(folder.value, wizard.controls().folderBox.text);
  EXPECT_EQ(object(u"更改").role, AccessibleRole::PushButton);
}

// A hidden page is not read, nor the welcome texts a page on show covers.
TEST_F(WizardAccessibleTest, OnlyWhatTheStepShowsIsDescribed) {
  const auto names = [&] {
    std::vector<std::u16string> out;
    for (const AccessibleObject& o : describeWizard(wizard)) out.push_back(o.name);
    return out;
  };
  const auto has = [](const std::vector<std::u16string>& list, std::u16string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  std::vector<std::u16string> welcome = names();
  EXPECT_FALSE(has(welcome, u"我同意该许可协议的条款"));
  EXPECT_FALSE(has(welcome, u"更改"));
  EXPECT_TRUE(has(welcome, u"公司网址："));
  EXPECT_TRUE(has(welcome, u"强烈建议您在继续该安装之前，退出所有 Windows 程序。"));

  wizard.next();
  const std::vector<std::u16string> agreement = names();
  EXPECT_TRUE(has(agreement, u"我同意该许可协议的条款"));
  EXPECT_FALSE(has(agreement, u"公司网址："));
  EXPECT_FALSE(has(agreement, u"强烈建议您在继续该安装之前，退出所有 Windows 程序。"));
  EXPECT_TRUE(has(agreement, wizard.controls().makerName.caption));  // below the page
  EXPECT_TRUE(has(agreement, u"许可协议"));                          // the heading above it
}

}  // namespace
}  // namespace setup
