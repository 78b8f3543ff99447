/*
 * Checks that articleId turns a chapter and an entry into chapter times 100 plus entry (2 and 1
 * give 201, 10 and 5 give 1005), and that entries four to six of chapters 11 to 15 and 17 give the
 * notice id instead.
 */
#include "reader/core/article_id.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

struct ArticleIdCase {
  int chapter;
  int entry;
  int id;
};

TEST(ArticleId, FollowsTheChapterTable) {
  const ArticleIdCase cases[] = {
      {2, 1, 201},   {2, 3, 203},   {9, 7, 907},   {10, 1, 1001}, {10, 5, 1005},
      {11, 1, 1101}, {11, 3, 1103}, {15, 3, 1503}, {17, 1, 1701}, {17, 3, 1703},
      {16, 4, 1604}, {16, 5, 1605}, {16, 6, 1606}, {7, 7, 707},   {4, 6, 406},
  };
  for (const auto& c : cases)
    EXPECT_EQ(articleId(c.chapter, c.entry), c.id)
        << "chapter " << c.chapter << " entry " << c.entry;
}

// Chapter 16 is left out here because the first test shows that its entries four to six get
// ordinary ids.
TEST(ArticleId, EntriesFourToSixOfChapters11To15And17ShowTheNotice) {
  for (int chapter : {11, 12, 13, 14, 15, 17})
    for (int entry : {4, 5, 6})
      EXPECT_EQ(articleId(chapter, entry), kNotIncludedNoticeId)
          << "chapter " << chapter << " entry " << entry;
}

}  // namespace
}  // namespace pelorin
