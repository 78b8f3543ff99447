// The installer's key messages and what reaches the wizard: which press is
// which WizardKey, what goes on to the focused native control, key repeat
// and the releases of the keys the wizard took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/core/wizard_key_routing.h"
#include "tests/host/key_messages.h"

namespace setup {
namespace {

namespace keys = forms::keys;

using forms::testing::pressOf;
using forms::testing::releaseOf;
using forms::testing::repeatOf;
using forms::testing::withAlt;
using forms::testing::withCtrl;
using forms::testing::withShift;

// One message handed to the router, paired with what route() must return for it: true when the
// wizard consumes it, false when it goes on to the focused native control.
struct Sent {
  forms::KeyMessage message;
  bool taken;  // the message goes no further than the wizard
};

// One case: the messages in order, the WizardKeys the press callback must have received, and
// whether the focus sits in the folder box.
struct RoutingRow {
  const char* name;
  std::vector<Sent> messages;
  std::vector<WizardKey> pressed;  // what reached the wizard, in order
  // The keys the wizard leaves to the focused control (Space and the arrows
  // in the folder box).
  bool inFolderBox = false;
};

// gtest prints a failing parameter through PrintTo; printing only the name keeps the message
// vectors out of the output.
void PrintTo(const RoutingRow& row, std::ostream* os) {
  *os << row.name;
}

// A fresh WizardKeyRouting is built in each run, so no row inherits pressed-key state from another
// row.
class KeyRoutingTest : public ::testing::TestWithParam<RoutingRow> {};

TEST_P(KeyRoutingTest, MessagesReachTheWizardAsTheTableSays) {
  const RoutingRow& row = GetParam();
  WizardKeyRouting routing;
  std::vector<WizardKey> pressed;
  // The callback stands in for the wizard. It records each key routing hands over, and its return
  // value tells routing whether the wizard used the key.
  auto press = [&](WizardKey key) {
    pressed.push_back(key);
    // In the folder box Space and the arrows belong to the edit control, so the callback refuses
    // them even though it still records the press.
    const bool controlsOwn = key == WizardKey::Space || key == WizardKey::Left ||
                             key == WizardKey::Right || key == WizardKey::Up ||
                             key == WizardKey::Down;
    // In HeldSpaceInTheFolderBoxTypesBlanks the callback refuses Space, so route() returns false
    // for the press. The repeat and release of that press then go on as well, while pressed holds
    // exactly one Space.
    return !(row.inFolderBox && controlsOwn);
  };
  // All messages go through one routing object in order, because routing remembers which presses
  // the wizard took. Whether a later repeat or release is taken depends on that memory.
  for (std::size_t i = 0; i < row.messages.size(); ++i) {
    EXPECT_EQ(routing.route(row.messages[i].message, press), row.messages[i].taken)
        << "message " << i;
  }
  // The callback sees presses, never releases. The rows require Enter and Space once per hold, but
  // Tab and the folder-box arrows once per repeat as well.
  EXPECT_EQ(pressed, row.pressed);
}

// Each row's name becomes the test name, so names must be unique identifiers. In
// AReleaseWithoutItsPressGoesOn the first Tab release clears the taken press, so a second Tab
// release goes on.
INSTANTIATE_TEST_SUITE_P(
    Messages, KeyRoutingTest,
    ::testing::Values(
        RoutingRow{"EnterPressesAndItsReleaseStopsToo",
                   {{pressOf(keys::kEnter), true}, {releaseOf(keys::kEnter), true}},
                   {WizardKey::Enter}},
        RoutingRow{"HeldEnterPressesOnce",
                   {{pressOf(keys::kEnter), true},
                    {repeatOf(keys::kEnter), true},
                    {repeatOf(keys::kEnter), true},
                    {releaseOf(keys::kEnter), true}},
                   {WizardKey::Enter}},
        RoutingRow{"HeldSpacePressesOnce",
                   {{pressOf(keys::kSpace), true}, {repeatOf(keys::kSpace), true}},
                   {WizardKey::Space}},
        RoutingRow{"ARepeatWhosePressWentElsewherePressesNothing",
                   {{repeatOf(keys::kEnter), false}, {releaseOf(keys::kEnter), false}},
                   {}},
        RoutingRow{"HeldTabWalksOnEveryRepeat",
                   {{pressOf(keys::kTab), true},
                    {repeatOf(keys::kTab), true},
                    {repeatOf(keys::kTab), true}},
                   {WizardKey::Tab, WizardKey::Tab, WizardKey::Tab}},
        RoutingRow{
            "ShiftTabGoesBack", {{withShift(pressOf(keys::kTab)), true}}, {WizardKey::ShiftTab}},
        RoutingRow{"EscapeCancels", {{pressOf(keys::kEscape), true}}, {WizardKey::Escape}},
        RoutingRow{"ArrowsAreTheWizards",
                   {{pressOf(keys::kUp), true},
                    {pressOf(keys::kDown), true},
                    {pressOf(keys::kLeft), true},
                    {pressOf(keys::kRight), true}},
                   {WizardKey::Up, WizardKey::Down, WizardKey::Left, WizardKey::Right}},
        RoutingRow{"AltBAndAltNAreBackAndNext",
                   {{withAlt(pressOf('B')), true}, {withAlt(pressOf('N')), true}},
                   {WizardKey::AltB, WizardKey::AltN}},
        RoutingRow{"OtherAltKeysGoToWindows",
                   {{withAlt(pressOf('F')), false}, {withAlt(pressOf(keys::kEnter)), false}},
                   {}},
        RoutingRow{"AltTabIsNotTab", {{withAlt(pressOf(keys::kTab)), false}}, {}},
        RoutingRow{"CtrlWithAnyKeyGoesToTheControl",
                   {{withCtrl(pressOf(keys::kEnter)), false},
                    {withCtrl(pressOf(keys::kTab)), false},
                    {withCtrl(pressOf('N')), false},
                    {withCtrl(withAlt(pressOf('B'))), false},
                    {withCtrl(pressOf(keys::kSpace)), false}},
                   {}},
        RoutingRow{"LettersAndBackspaceGoToTheControl",
                   {{pressOf('D'), false}, {releaseOf('D'), false}, {pressOf(0x08), false}},
                   {}},
        RoutingRow{"HeldSpaceInTheFolderBoxTypesBlanks",
                   {{pressOf(keys::kSpace), false},
                    {repeatOf(keys::kSpace), false},
                    {releaseOf(keys::kSpace), false}},
                   {WizardKey::Space},
                   true},
        RoutingRow{"ArrowsInTheFolderBoxMoveTheCaretOnEveryRepeat",
                   {{pressOf(keys::kLeft), false},
                    {repeatOf(keys::kLeft), false},
                    {releaseOf(keys::kLeft), false}},
                   {WizardKey::Left, WizardKey::Left},
                   true},
        RoutingRow{"EnterInTheFolderBoxIsStillTheWizards",
                   {{pressOf(keys::kEnter), true}, {releaseOf(keys::kEnter), true}},
                   {WizardKey::Enter},
                   true},
        RoutingRow{"AReleaseWithoutItsPressGoesOn",
                   {{releaseOf(keys::kEnter), false},
                    {pressOf(keys::kTab), true},
                    {releaseOf(keys::kEnter), false},
                    {releaseOf(keys::kTab), true},
                    {releaseOf(keys::kTab), false}},
                   {WizardKey::Tab}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup
