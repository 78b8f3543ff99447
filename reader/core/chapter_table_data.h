#pragma once

// The chapter table's constants, generated at build time from content/chapters.txt
// by tools/content/compile_content.py (chapter_table_data.cpp in the build tree).

#include <array>

#include "reader/core/chapter_table.h"

namespace pelorin {

// Entry i holds chapter kFirstChapter + i.
extern const std::array<ChapterInfo, kLastChapter - kFirstChapter + 1> kChapterTable;

}  // namespace pelorin
