// The installer's command line, read as Windows hands it over: the program's
// own path first, then the switches; "/D=" takes the rest of the line.
#include <gtest/gtest.h>

#include "setup/core/command_line.h"
#include "tests/host/setup_fake_shell.h"

namespace setup {
namespace {

// One expected case. `line` is the whole command line, including the program path. `fault` and
// `culprit` default to no fault and an empty string, so a row that parses cleanly needs only its
// first four values.
struct ArgumentsRow {
  const char* name;
  std::u16string_view line;
  RunMode mode;
  std::u16string_view folder;
  ArgumentFault fault = ArgumentFault::None;
  std::u16string_view culprit = u"";
};

// googletest finds this overload by argument-dependent lookup, so a failing row is reported by its
// name rather than as raw bytes.
void PrintTo(const ArgumentsRow& row, std::ostream* os) {
  *os << row.name;
}

class CommandLineTest : public ::testing::TestWithParam<ArgumentsRow> {};

// Each row is parsed once and all four fields are compared. The folder and culprit are converted
// to UTF-8 first so that a mismatch prints as readable text.
TEST_P(CommandLineTest, Reads) {
  const ArgumentsRow& row = GetParam();
  const Arguments arguments = parseCommandLine(row.line);
  EXPECT_EQ(arguments.mode, row.mode);
  EXPECT_EQ(testing::utf8(arguments.folder), testing::utf8(row.folder));
  EXPECT_EQ(arguments.fault, row.fault);
  EXPECT_EQ(testing::utf8(arguments.culprit), testing::utf8(row.culprit));
}

constexpr ArgumentFault kNone = ArgumentFault::None;

// The last argument turns each row's name into the test's name, so names must stay unique and made
// of letters, digits or underscores. The rows show that a folder given without /S is kept for the
// wizard. They also show that a fault leaves the folder empty and names the offending argument, as
// written on the line, as the culprit.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        ArgumentsRow{"NothingShowsTheWizard", u"\"C:\\Down loads\\PelorinSetup.exe\"",
                     RunMode::Wizard, u""},
        ArgumentsRow{"UnquotedProgramAndTrailingBlanks", u"PelorinSetup.exe   ", RunMode::Wizard,
                     u""},
        ArgumentsRow{"Silent", u"\"C:\\d\\PelorinSetup.exe\" /S", RunMode::SilentInstall, u""},
        ArgumentsRow{"SwitchesInAnyCase", u"setup.exe /s", RunMode::SilentInstall, u""},
        ArgumentsRow{"FolderWithBlanksUnquotedAndLast",
                     u"\"C:\\d\\PelorinSetup.exe\" /S /D=C:\\pel s1\\书 房", RunMode::SilentInstall,
                     u"C:\\pel s1\\书 房"},
        ArgumentsRow{"FolderBlanksAfterItAreNotPartOfIt", u"setup.exe /S /D=C:\\pel s1  ",
                     RunMode::SilentInstall, u"C:\\pel s1"},
        ArgumentsRow{"FolderQuotedByALauncher", u"setup.exe /S \"/D=C:\\path with spaces\"",
                     RunMode::SilentInstall, u"C:\\path with spaces"},
        ArgumentsRow{"QuotedSilentSwitch", u"setup.exe \"/S\" /D=D:\\x", RunMode::SilentInstall,
                     u"D:\\x"},
        ArgumentsRow{"FolderWithoutSilentOffersItInTheWizard", u"setup.exe /D=E:\\儿童 读物",
                     RunMode::Wizard, u"E:\\儿童 读物"},
        // Unquoted, a switch after /D= is part of the folder: the folder
        // rules then refuse "C:\x /S" (a name ending in a blank).
        ArgumentsRow{"SwitchAfterUnquotedFolderBelongsToIt", u"setup.exe /D=C:\\x /S",
                     RunMode::Wizard, u"C:\\x /S"},
        ArgumentsRow{"QuotedFolderNotLast", u"setup.exe \"/D=C:\\a b\" /S", RunMode::SilentInstall,
                     u"", ArgumentFault::FolderNotLast, u"/D=C:\\a b"},
        ArgumentsRow{"EmptyFolder", u"setup.exe /S /D=", RunMode::SilentInstall, u"",
                     ArgumentFault::EmptyFolder, u"/D="},
        ArgumentsRow{"UnknownSwitch", u"setup.exe /S /quiet", RunMode::SilentInstall, u"",
                     ArgumentFault::UnknownSwitch, u"/quiet"},
        ArgumentsRow{"UnknownWordBeforeTheFolder", u"setup.exe now /D=C:\\x", RunMode::Wizard, u"",
                     ArgumentFault::UnknownSwitch, u"now"},
        // A fault ends the reading, yet a /S anywhere still keeps it silent.
        ArgumentsRow{"UnknownSwitchBeforeSilence", u"setup.exe /x \"/S\"", RunMode::SilentInstall,
                     u"", ArgumentFault::UnknownSwitch, u"/x"},
        ArgumentsRow{"Uninstall", u"\"C:\\Program Files\\Pelorin\\Uninstall.exe\" /uninstall",
                     RunMode::Uninstall, u""},
        ArgumentsRow{"SilentUninstall",
                     u"\"C:\\Program Files\\Pelorin\\Uninstall.exe\" /uninstall /S",
                     RunMode::SilentUninstall, u""},
        ArgumentsRow{"UninstallTakesNoFolder", u"u.exe /uninstall /D=C:\\x", RunMode::Uninstall,
                     u"", ArgumentFault::FolderForUninstall, u"/D=C:\\x"}),
    [](const auto& info) { return std::string(info.param.name); });

// `rfind(x, 0) == 0` is a starts-with test. The fault message must open with the culprit line
// ended by CRLF and must mention /D= somewhere after it. A clean parse must produce an empty
// message.
TEST(CommandLineMessage, NamesTheArgumentAndTheUsage) {
  const std::u16string message = argumentFaultMessage(parseCommandLine(u"setup.exe /x"));
  EXPECT_EQ(message.rfind(u"无法识别的参数：/x\r\n", 0), 0u) << testing::utf8(message);
  EXPECT_NE(message.find(u"/D="), std::u16string::npos);
  EXPECT_TRUE(argumentFaultMessage(parseCommandLine(u"setup.exe /S")).empty());
}

}  // namespace
}  // namespace setup
