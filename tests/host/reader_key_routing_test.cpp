// The reader's key messages and what reaches the model: from the window and
// from the find box, presses, repeats, releases and Ctrl and Alt
// combinations.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reader/core/reader_keys.h"
#include "tests/host/key_messages.h"

namespace pelorin {
namespace {

namespace keys = forms::keys;

using forms::testing::pressOf;
using forms::testing::releaseOf;
using forms::testing::repeatOf;
using forms::testing::withAlt;
using forms::testing::withCtrl;
using forms::testing::withShift;

// One table row: the message as it arrives, where it came from, and what readerKeyFor must pass to
// the model. The row expects nullopt when the message must not reach the model at all.
struct KeyRow {
  const char* name;
  KeySource source;
  forms::KeyMessage message;
  std::optional<ReaderKeyPress> expected;  // what ReaderModel::keyDown receives
};

// Lets gtest print a row by its name in test names and failure output instead of by its bytes.
void PrintTo(const KeyRow& row, std::ostream* os) {
  *os << row.name;
}

class ReaderKeyTest : public ::testing::TestWithParam<KeyRow> {};

// Checks that a message reaches the model exactly when the row says it should, then compares the
// press that reaches it.
TEST_P(ReaderKeyTest, MessageReachesTheModelAsTheTableSays) {
  const KeyRow& row = GetParam();
  const std::optional<ReaderKeyPress> press = readerKeyFor(row.message, row.source);
  // Presence is compared first and is fatal. An unexpected nullopt therefore fails here rather
  // than dereferencing an empty optional below.
  ASSERT_EQ(press.has_value(), row.expected.has_value());
  if (press) {
    // The rows build ReaderKeyPress as {key, ctrl, shift}, so a row that gives only the key
    // expects neither Ctrl nor Shift. Alt is not compared; the Alt row expects the bare key.
    EXPECT_EQ(press->key, row.expected->key);
    EXPECT_EQ(press->ctrl, row.expected->ctrl);
    EXPECT_EQ(press->shift, row.expected->shift);
  }
}

// Short names that keep each row on one line.
constexpr KeySource kWindow = KeySource::Window;
constexpr KeySource kBox = KeySource::FindBox;

// In these rows the window passes presses and repeats, Ctrl and Shift included, and drops Alt. The
// find box passes only Enter, Up, Down, Escape, F3 and Ctrl+F. Letters, Left, Space, Ctrl+A and
// Alt+Down stay with the box, and releases reach nothing from either source.
INSTANTIATE_TEST_SUITE_P(
    Messages, ReaderKeyTest,
    ::testing::Values(
        KeyRow{"WindowEnter", kWindow, pressOf(keys::kEnter), ReaderKeyPress{keys::kEnter}},
        KeyRow{"WindowHeldPageDownTurnsOnEveryRepeat", kWindow, repeatOf(keys::kPageDown),
               ReaderKeyPress{keys::kPageDown}},
        KeyRow{"WindowReleaseReachesNothing", kWindow, releaseOf(keys::kPageDown), std::nullopt},
        KeyRow{"WindowShiftIsCarried", kWindow, withShift(pressOf(keys::kRight)),
               ReaderKeyPress{keys::kRight, false, true}},
        KeyRow{"WindowShiftTabMovesBack", kWindow, withShift(pressOf(keys::kTab)),
               ReaderKeyPress{keys::kTab, false, true}},
        KeyRow{"WindowAltKeyStillTurnsThePage", kWindow, withAlt(pressOf(keys::kRight)),
               ReaderKeyPress{keys::kRight}},
        KeyRow{"WindowCtrlFIsFind", kWindow, withCtrl(pressOf('F')), ReaderKeyPress{'F', true}},
        KeyRow{"WindowFAloneCarriesNoCtrl", kWindow, pressOf('F'), ReaderKeyPress{'F'}},
        KeyRow{"WindowCtrlPageDownKeepsItsCtrl", kWindow, withCtrl(pressOf(keys::kPageDown)),
               ReaderKeyPress{keys::kPageDown, true}},
        KeyRow{"BoxEnterOpensTheResult", kBox, pressOf(keys::kEnter), ReaderKeyPress{keys::kEnter}},
        KeyRow{"BoxHeldDownMovesOnEveryRepeat", kBox, repeatOf(keys::kDown),
               ReaderKeyPress{keys::kDown}},
        KeyRow{"BoxUp", kBox, pressOf(keys::kUp), ReaderKeyPress{keys::kUp}},
        KeyRow{"BoxEscape", kBox, pressOf(keys::kEscape), ReaderKeyPress{keys::kEscape}},
        KeyRow{"BoxF3", kBox, pressOf(keys::kF3), ReaderKeyPress{keys::kF3}},
        KeyRow{"BoxCtrlF", kBox, withCtrl(pressOf('F')), ReaderKeyPress{'F', true}},
        KeyRow{"BoxFTypesF", kBox, pressOf('F'), std::nullopt},
        KeyRow{"BoxLeftMovesTheCaret", kBox, pressOf(keys::kLeft), std::nullopt},
        KeyRow{"BoxSpaceTypesABlank", kBox, pressOf(keys::kSpace), std::nullopt},
        KeyRow{"BoxCtrlLetterIsTheBoxs", kBox, withCtrl(pressOf('A')), std::nullopt},
        KeyRow{"BoxAltDownIsTheSystems", kBox, withAlt(pressOf(keys::kDown)), std::nullopt},
        KeyRow{"BoxReleaseReachesNothing", kBox, releaseOf(keys::kEnter), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelorin
