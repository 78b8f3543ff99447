/*
 * Builds the ascending list of content ids from the notice id, the introduction id and one article
 * id for each caption of chapters 2 to 17.
 */
#include "reader/core/content_ids.h"

#include <algorithm>

#include "reader/core/article_id.h"
#include "reader/core/chapter_table.h"

namespace pelorin {

std::vector<int> contentIds() {
  std::vector<int> ids{kNotIncludedNoticeId, kIntroductionId};
  for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
    // chapterInfo is never null here, since the loop stays within 2..17.
    const int entries = static_cast<int>(chapterInfo(chapter)->captions.size());
    for (int entry = 1; entry <= entries; ++entry) ids.push_back(articleId(chapter, entry));
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace pelorin
