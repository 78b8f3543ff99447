#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "reader/core/content_source.h"

namespace pelorin {

// The content table read from a directory of NNNN.txt files (content/texts), each
// text exactly as the build compiles it into the reader: UTF-8 lines (an LF or
// CR LF ends a line; a leading byte order mark is dropped) joined with CR LF, with
// no break after the last one. For host tools, benchmarks and tests.
class TextFilesContent : public ContentSource {
 public:
  explicit TextFilesContent(std::filesystem::path textsDir);
  std::optional<std::u16string> fetch(int id) const override;

 private:
  std::filesystem::path textsDir_;
};

// A text file's content as the reader holds it (see TextFilesContent), or nothing
// when it is not valid UTF-8.
std::optional<std::u16string> textFromUtf8Lines(std::string_view fileContent);

}  // namespace pelorin
