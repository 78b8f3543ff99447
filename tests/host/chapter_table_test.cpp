/*
 * Checks the chapter table and the list of content ids. Only chapters 2 to 17 exist. Headings have
 * four characters and captions are numbered. A few known words of the outline are present. The id
 * list holds the notice, the introduction and every article id, and nothing else.
 */
#include "reader/core/chapter_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reader/core/article_id.h"
#include "reader/core/content_ids.h"

namespace pelorin {
namespace {

TEST(ChapterTable, OnlyChapters2To17Exist) {
  for (int chapter : {-1, 0, 1, 18, 100}) EXPECT_EQ(chapterInfo(chapter), nullptr) << chapter;
  for (int chapter = 2; chapter <= 17; ++chapter)
    EXPECT_NE(chapterInfo(chapter), nullptr) << chapter;
}

TEST(ChapterTable, HeadingsHaveFourCharactersAndCaptionsAreNumbered) {
  // The entry counts of chapters 2 to 17, indexed by chapter minus 2. They total 91, and removing
  // the 18 notice entries (four to six of chapters 11 to 15 and 17) leaves the 73 articles.
  const std::size_t entryCounts[] = {5, 3, 6, 4, 6, 7, 6, 7, 5, 6, 6, 6, 6, 6, 6, 6};
  for (int chapter = 2; chapter <= 17; ++chapter) {
    SCOPED_TRACE(chapter);
    const ChapterInfo& info = *chapterInfo(chapter);
    EXPECT_EQ(info.heading.size(), 4u);
    ASSERT_EQ(info.captions.size(), entryCounts[chapter - 2]);
    for (std::size_t i = 0; i < info.captions.size(); ++i) {
      // Builds "1." up to "7." from u'1' plus the index. No chapter has more than seven entries,
      // so one digit is always enough.
      const std::u16string number = std::u16string(1, static_cast<char16_t>(u'1' + i)) + u".";
      EXPECT_TRUE(info.captions[i].starts_with(number)) << i;
      EXPECT_GT(info.captions[i].size(), number.size()) << i;
    }
  }
}

// The constants come from content/chapters.txt through the build; these are its words.
TEST(ChapterTable, HoldsTheOutlineOfTheBook) {
  EXPECT_EQ(chapterInfo(2)->heading, u"成长地图");
  EXPECT_EQ(chapterInfo(2)->captions.front(), u"1. 三到六岁：一张成长地图");
  EXPECT_EQ(chapterInfo(3)->captions[0], u"1. 做“足够好”的父母");
  EXPECT_EQ(chapterInfo(16)->captions[3], u"4. 离不开手机和电视");
  EXPECT_EQ(chapterInfo(17)->heading, u"父母成长");
  EXPECT_EQ(chapterInfo(17)->captions.back(), u"6. 写给未来的信");
}

TEST(ContentIds, AreTheNoticeTheIntroductionAndEveryArticle) {
  const std::vector<int> ids = contentIds();
  // There are 75 ids: the notice, the introduction and the 73 articles, kept sorted so that
  // binary_search can be used below.
  EXPECT_EQ(ids.size(), 75u);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  const auto holds = [&](int id) { return std::binary_search(ids.begin(), ids.end(), id); };
  for (int id : {103, 104, 201, 205, 303, 707, 1005, 1103, 1604, 1606, 1703})
    EXPECT_TRUE(holds(id)) << id;
  // 206 lies past chapter 2's five entries, and 1104, 1506 and 1704 are notice entries, so none of
  // them has its own text.
  for (int id : {101, 206, 1104, 1506, 1704}) EXPECT_FALSE(holds(id)) << id;
}

}  // namespace
}  // namespace pelorin
