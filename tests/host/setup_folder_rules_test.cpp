// The rules a typed install folder must meet, case by case: what is refused,
// what is let through, the root whose drive the platform is asked about, and
// the messages that name the fault with an example of a good folder.
#include <gtest/gtest.h>

#include <string>

#include "setup/core/folder_rules.h"
#include "setup/core/product.h"
#include "setup/core/texts.h"
#include "tests/host/setup_fake_shell.h"

namespace setup {
namespace {

using testing::utf8;

struct RuleRow {
  const char* name;
  // The typed folder, passed to `checkFolder` as it stands.
  std::u16string folder;
  FolderFault fault;
  // An empty root is still checked; relative rows expect the root to be empty.
  const char16_t* root;     // checked when the path is absolute
  const char16_t* culprit;  // checked for refusals that name one
};

void PrintTo(const RuleRow& row, std::ostream* os) {
  *os << row.name;
}

// A folder whose program file path is `length` characters long: "C:\" and
// one long name, then "\Pelorin.exe".
std::u16string folderForProgramPathOf(std::size_t length) {
  // Builds "C:\" followed by a run of 'a', sized so that adding the 12-character "\" plus file
  // name gives `length`. For example, 259 gives 244 letters and a 247-character folder. `length`
  // must be at least 15, or the unsigned subtraction wraps.
  return u"C:\\" + std::u16string(length - 3 - 12, u'a');
}

class FolderRuleTableTest : public ::testing::TestWithParam<RuleRow> {};

// The fault is always compared. Root and culprit are compared only where the row gives them.
TEST_P(FolderRuleTableTest, Check) {
  const RuleRow& row = GetParam();
  const FolderCheck check = checkFolder(row.folder);
  EXPECT_EQ(check.fault, row.fault);
  if (row.root) {
    EXPECT_EQ(utf8(check.root), utf8(row.root));
  }
  if (row.culprit) {
    EXPECT_EQ(utf8(check.culprit), utf8(row.culprit));
  }
}

// Each group of rows pins one refusal. The two length rows sit on either side of the limit: 259 is
// accepted and 260 is refused. Appending "a\" to the 259 case adds one real character, so it is
// refused even though the trailing separator itself is not counted.
INSTANTIATE_TEST_SUITE_P(
    Rules, FolderRuleTableTest,
    ::testing::Values(
        // Accepted: a drive with its root, a share, both slashes, a trailing
        // separator, blanks inside and in front of names, dots inside names.
        RuleRow{"Default", u"C:\\Program Files\\Pelorin", FolderFault::None, u"C:\\", nullptr},
        RuleRow{"DriveRoot", u"D:\\", FolderFault::None, u"D:\\", nullptr},
        RuleRow{"LowerCaseDrive", u"e:\\书\\儿童 读物", FolderFault::None, u"e:\\", nullptr},
        RuleRow{"TrailingBackslash", u"C:\\Apps\\", FolderFault::None, u"C:\\", nullptr},
        RuleRow{"ForwardSlashes", u"C:/a b/c", FolderFault::None, u"C:\\", nullptr},
        RuleRow{"BlankInFrontOfAName", u"C:\\ a", FolderFault::None, u"C:\\", nullptr},
        RuleRow{"DotsInsideNames", u"C:\\v1.2\\.hidden", FolderFault::None, u"C:\\", nullptr},
        RuleRow{"Share", u"\\\\nas\\books\\Pelorin", FolderFault::None, u"\\\\nas\\books\\",
                nullptr},
        RuleRow{"ShareItself", u"\\\\nas\\books", FolderFault::None, u"\\\\nas\\books\\", nullptr},
        RuleRow{"LongestProgramPath", folderForProgramPathOf(259), FolderFault::None, u"C:\\",
                nullptr},
        // Not a full path.
        RuleRow{"Relative", u"relpel", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"RootOfTheCurrentDrive", u"\\Pelorin", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"DriveWithoutRoot", u"C:Pelorin", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"DriveAlone", u"C:", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"BlanksOnly", u"   ", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"BlankBeforeTheDrive", u" C:\\a", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"DigitForADrive", u"1:\\a", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"ServerWithoutShare", u"\\\\nas", FolderFault::NotAbsolute, u"", nullptr},
        RuleRow{"ShareWithoutServer", u"\\\\\\books", FolderFault::NotAbsolute, u"", nullptr},
        // Characters Windows forbids in names, wherever they stand.
        RuleRow{"LessThan", u"C:\\a<b", FolderFault::ForbiddenCharacter, u"C:\\", u"<"},
        RuleRow{"ColonInAName", u"C:\\a\\b:c", FolderFault::ForbiddenCharacter, u"C:\\", u":"},
        RuleRow{"Question", u"C:\\?\\a", FolderFault::ForbiddenCharacter, u"C:\\", u"?"},
        RuleRow{"Star", u"C:\\*", FolderFault::ForbiddenCharacter, u"C:\\", u"*"},
        RuleRow{"Pipe", u"C:\\a|b", FolderFault::ForbiddenCharacter, u"C:\\", u"|"},
        RuleRow{"Quote", u"C:\\\"a\"", FolderFault::ForbiddenCharacter, u"C:\\", u"\""},
        RuleRow{"Tab", u"C:\\a\tb", FolderFault::ForbiddenCharacter, u"C:\\", u"\t"},
        RuleRow{"InTheShareName", u"\\\\nas\\bo>oks\\a", FolderFault::ForbiddenCharacter, nullptr,
                u">"},
        RuleRow{"LongPathPrefix", u"\\\\?\\C:\\a", FolderFault::ForbiddenCharacter, nullptr, u"?"},
        // Names Windows cannot keep as typed.
        RuleRow{"BlankAtTheEnd", u"C:\\a \\b", FolderFault::BadNameEnd, u"C:\\", u"a "},
        RuleRow{"DotAtTheEnd", u"C:\\a\\b.", FolderFault::BadNameEnd, u"C:\\", u"b."},
        RuleRow{"BlanksAsAName", u"C:\\   ", FolderFault::BadNameEnd, u"C:\\", u"   "},
        RuleRow{"Parent", u"C:\\a\\..\\b", FolderFault::BadNameEnd, u"C:\\", u".."},
        RuleRow{"Current", u"C:\\.\\b", FolderFault::BadNameEnd, u"C:\\", u"."},
        RuleRow{"Device", u"C:\\con", FolderFault::ReservedName, u"C:\\", u"con"},
        RuleRow{"DeviceWithExtension", u"C:\\a\\NUL.txt", FolderFault::ReservedName, u"C:\\",
                u"NUL.txt"},
        RuleRow{"NumberedDevice", u"C:\\LPT1\\a", FolderFault::ReservedName, u"C:\\", u"LPT1"},
        RuleRow{"NotADevice", u"C:\\COM10\\CONSOLE", FolderFault::None, u"C:\\", nullptr},
        // One character more than a program file path can have.
        RuleRow{"ProgramPathTooLong", folderForProgramPathOf(260), FolderFault::TooLong, u"C:\\",
                u""},
        RuleRow{"TooLongWithTrailingBackslash", folderForProgramPathOf(259) + u"a\\",
                FolderFault::TooLong, u"C:\\", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder ends in a separator. The program path reuses that separator instead of adding a
// second one, so the length stays 259, within the limit, and `programFilePath` shows the single
// backslash.
TEST(FolderRuleTest, TrailingBackslashDoesNotCountTwice) {
  const std::u16string folder = folderForProgramPathOf(259) + u"\\";
  const FolderCheck check = checkFolder(folder);
  EXPECT_EQ(check.fault, FolderFault::None);
  EXPECT_EQ(check.programFileLength, 259u);
  EXPECT_EQ(programFilePath(folder), folderForProgramPathOf(259) + u"\\Pelorin.exe");
}

// Each refusal says what is wrong, names the culprit, and ends with the
// default folder as an example of a good one.
struct MessageRow {
  const char* name;
  std::u16string folder;
  // A UTF-8 fragment that must appear somewhere in the message.
  const char* says;
};

void PrintTo(const MessageRow& row, std::ostream* os) {
  *os << row.name;
}

class RefusalMessageTest : public ::testing::TestWithParam<MessageRow> {};

// The assertion keeps `substr` from being given a start beyond the message. The message must then
// end with CRLF followed by the example line naming the default folder.
TEST_P(RefusalMessageTest, NamesTheFaultAndShowsAGoodFolder) {
  const MessageRow& row = GetParam();
  const std::string message = utf8(refusalMessage(checkFolder(row.folder)));
  EXPECT_NE(message.find(row.says), std::string::npos) << message;
  const std::string example = "\r\n例如：C:\\Program Files\\Pelorin";
  ASSERT_GE(message.size(), example.size());
  EXPECT_EQ(message.substr(message.size() - example.size()), example) << message;
}

// The TooLong row reports 267 characters against the limit of 259. The Control row shows that a
// tab is named by its code, 9, rather than printed.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusalMessageTest,
    ::testing::Values(MessageRow{"Relative", u"relpel", "请输入完整的安装路径"},
                      MessageRow{"Forbidden", u"C:\\a<b", "安装路径中不能有“<”"},
                      MessageRow{"Control", u"C:\\a\tb", "控制字符（代码 9）"},
                      MessageRow{"NameEnd", u"C:\\书 ", "文件夹名称“书 ”以空格或句点结尾"},
                      MessageRow{"Device", u"C:\\aux", "“aux”是 Windows 保留的名称"},
                      MessageRow{"TooLong", folderForProgramPathOf(267),
                                 "将有 267 个字符，最多只能有 259 个"}),
    [](const auto& info) { return std::string(info.param.name); });

// A drive letter is shown without its backslash, as "Q:". A share keeps its trailing backslash,
// and only the opening of its message is checked.
TEST(FolderRuleTest, MissingDriveMessageNamesTheDriveOrTheShare) {
  EXPECT_EQ(utf8(missingDriveMessage(u"Q:\\")),
            "找不到驱动器 Q:，或者它还没有准备好。\r\n请选择一个已有驱动器上的文件夹。"
            "\r\n例如：C:\\Program Files\\Pelorin");
  EXPECT_EQ(
      utf8(missingDriveMessage(u"\\\\nas\\books\\")).rfind("找不到网络共享 \\\\nas\\books\\，", 0),
      0u);
}

struct SpaceRow {
  std::uint64_t bytes;
  const char* shown;
};

void PrintTo(const SpaceRow& row, std::ostream* os) {
  *os << row.bytes << " bytes";
}

class SpaceTextTest : public ::testing::TestWithParam<SpaceRow> {};

// The expected text is compared as UTF-8.
TEST_P(SpaceTextTest, RoundsUp) {
  EXPECT_EQ(utf8(spaceText(GetParam().bytes)), GetParam().shown);
}

// Below ten MiB, sizes are shown in whole KB, rounded up: 1025 bytes gives 2 KB, and 10,484,736
// gives 10239 KB. 10,485,759 bytes would round up to 10,240 KB and is shown as 10.0 MB instead.
// From there, MB has one decimal and rounds up: 10,485,761 gives 10.1, and 13,107,200 is exactly
// 12.5. Zero bytes gives an empty string. Rows have no name, so names come from the byte count and
// must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SpaceTextTest,
    ::testing::Values(SpaceRow{0, ""}, SpaceRow{1, "1 KB"}, SpaceRow{1024, "1 KB"},
                      SpaceRow{1025, "2 KB"}, SpaceRow{791552, "773 KB"},
                      SpaceRow{791553, "774 KB"}, SpaceRow{10 * 1024 * 1024 - 1024, "10239 KB"},
                      SpaceRow{10 * 1024 * 1024 - 1, "10.0 MB"},
                      SpaceRow{10 * 1024 * 1024, "10.0 MB"},
                      SpaceRow{10 * 1024 * 1024 + 1, "10.1 MB"}, SpaceRow{13107200, "12.5 MB"}),
    [](const auto& info) { return std::to_string(info.param.bytes) + "Bytes"; });

}  // namespace
}  // namespace setup
