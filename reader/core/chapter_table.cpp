/*
 * Looks up a chapter's heading and captions in the generated table, where entry 0 holds chapter 2.
 */
#include "reader/core/chapter_table.h"

#include "reader/core/chapter_table_data.h"

namespace pelorin {

const ChapterInfo* chapterInfo(int chapter) {
  if (chapter < kFirstChapter || chapter > kLastChapter) return nullptr;
  return &kChapterTable[chapter - kFirstChapter];
}

}  // namespace pelorin
