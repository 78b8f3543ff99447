/*
 * Checks textFromUtf8Lines, which turns UTF-8 bytes into UTF-16 text with lines joined by CR LF or
 * gives nullopt for bytes it cannot read, and TextFilesContent, which fetches that text for a
 * numeric id from a file in a folder. The file test writes a real file under the test temp
 * directory and removes the folder afterwards.
 */
#include "reader/core/text_files_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pelorin {
namespace {

// A line end closes a line rather than separating two, so one trailing line end is dropped and the
// rest become CR LF: "a\n\n" gives "a\r\n", keeping the empty last paragraph. CR LF input is not
// doubled, a leading byte order mark disappears, and a character beyond the BMP becomes a
// surrogate pair.
TEST(TextFromUtf8Lines, JoinsLinesWithCrLfLikeTheContentCompiler) {
  struct Case {
    const char* what;
    std::string_view file;
    std::u16string_view text;
  } cases[] = {
      {"empty file", "", u""},
      {"one line with its line end", "abc\n", u"abc"},
      {"last line without a line end", "abc\ndef", u"abc\r\ndef"},
      {"paragraphs", "    \xE4\xB8\x80\n    \xE4\xBA\x8C\n", u"    一\r\n    二"},
      {"empty first paragraph", "\nabc\n", u"\r\nabc"},
      {"empty line between paragraphs", "a\n\nb\n", u"a\r\n\r\nb"},
      {"empty last paragraph", "a\n\n", u"a\r\n"},
      {"CR LF line ends", "a\r\nb\r\n", u"a\r\nb"},
      {"byte order mark dropped",
       "\xEF\xBB\xBF"
       "a\n",
       u"a"},
      {"euro sign", "\xE2\x82\xAC\n", u"\u20AC"},
      {"character beyond the BMP", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
  };
  for (const auto& c : cases) EXPECT_EQ(textFromUtf8Lines(c.file), c.text) << c.what;
}

// The whole input is rejected, not only the bad line: the last case has a readable first line.
TEST(TextFromUtf8Lines, RejectsBytesThatAreNotUtf8) {
  for (std::string_view bad : {"\xB5\xDA", "a\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80",
                               "\xF4\x90\x80\x80", "\x80", "ok\n\xE4\xB8\n"})
    EXPECT_EQ(textFromUtf8Lines(bad), std::nullopt) << testing::PrintToString(bad);
}

TEST(TextFilesContent, FetchesNnnnTxtAndNothingForAMissingId) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "pelorin_text_files_content";
  std::filesystem::create_directories(dir);
  // Id 104 is read from 0104.txt, the id padded to four digits; the file is written in binary so
  // no line end translation touches it.
  std::ofstream(dir / "0104.txt", std::ios::binary) << "    \xE3\x80\x90"
                                                       "x\xE3\x80\x91\n  y\n";
  const TextFilesContent content(dir);
  EXPECT_EQ(content.fetch(104), u"    【x】\r\n  y");
  EXPECT_EQ(content.fetch(103), std::nullopt);
  EXPECT_EQ(content.fetch(-1), std::nullopt);
  // 10104 ends in 0104 yet fetches nothing, so ids are not cut down to four digits; -1 fetches
  // nothing either.
  EXPECT_EQ(content.fetch(10104), std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pelorin
