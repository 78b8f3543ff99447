/*
 * Computes content ids as chapter * 100 + entry: chapter 12 entry 3 gives 1203, while entry 5
 * there gives the notice, 103.
 */
#include "reader/core/article_id.h"

namespace pelorin {

int articleId(int chapter, int entry) {
  if (entry < 4) return chapter * 100 + entry;
  if (chapter == 17) return kNotIncludedNoticeId;
  if (chapter > 10 && chapter < 16) return kNotIncludedNoticeId;
  return chapter * 100 + entry;
}

}  // namespace pelorin
