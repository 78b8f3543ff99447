/*
 * Turns numbered text files into the UTF-16 text the reader holds: fetch names the file from the
 * id and reads its bytes whole, textFromUtf8Lines splits them into lines joined with CR LF, and
 * appendUtf8 decodes each line. A missing file, an id outside 0..9999 or any line that is not
 * UTF-8 yields no text at all.
 */
#include "reader/core/text_files_content.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace pelorin {
namespace {

// Appends the UTF-16 form of one UTF-8 line; false when the bytes are not UTF-8.
bool appendUtf8(std::string_view utf8, std::u16string& out) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code;
    int continuation;
    if (lead < 0x80) {
      code = lead, continuation = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F, continuation = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F, continuation = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07, continuation = 3;
    } else {
      return false;
    }
    // The last continuation byte must lie inside the line, so a lead byte near the line's end that
    // wants more bytes fails.
    if (i + continuation >= utf8.size()) return false;
    for (int k = 1; k <= continuation; ++k) {
      const auto byte = static_cast<unsigned char>(utf8[i + k]);
      if ((byte & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte & 0x3F);
    }
    // The smallest code each length may carry: an overlong form such as C0 80 (zero in two bytes)
    // is refused, as are surrogates and codes past U+10FFFF.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[continuation] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
      return false;
    if (code > 0xFFFF) {
      // A surrogate pair: for U+1F600, 0x1F600 less 0x10000 is 0xF600, giving D83D and DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += continuation + 1;
  }
  return true;
}

}  // namespace

std::optional<std::u16string> textFromUtf8Lines(std::string_view content) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  std::u16string text;
  bool first = true;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The separator goes before each line but the first, and the loop ends once the bytes are used
    // up, so "a\nb\n" becomes "a\r\nb" with no trailing break.
    if (!first) text += u"\r\n";
    first = false;
    if (!appendUtf8(line, text)) return std::nullopt;
  }
  return text;
}

TextFilesContent::TextFilesContent(std::filesystem::path textsDir)
    : textsDir_(std::move(textsDir)) {}

std::optional<std::u16string> TextFilesContent::fetch(int id) const {
  if (id < 0 || id > 9999) return std::nullopt;
  char name[16];
  std::snprintf(name, sizeof name, "%04d.txt", id);
  std::ifstream file(textsDir_ / name, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string content{std::istreambuf_iterator<char>(file), {}};
  return textFromUtf8Lines(content);
}

}  // namespace pelorin
