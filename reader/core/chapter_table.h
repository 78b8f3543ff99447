#pragma once

#include <span>
#include <string_view>

namespace pelorin {

// Chapters 2 to 17 of the chapter chart carry content; chapter 1 has none.
inline constexpr int kFirstChapter = 2;
inline constexpr int kLastChapter = 17;

struct ChapterInfo {
  std::u16string_view heading;                    // four characters
  std::span<const std::u16string_view> captions;  // "1. ...", "2. ...": 3 to 7 entries
};

// The heading and captions of `chapter`, or nullptr outside 2..17.
const ChapterInfo* chapterInfo(int chapter);

}  // namespace pelorin
