// Finding words in the book: what a query matches, the results with their
// context, the way from one match to the next, and the real book.
#include <gtest/gtest.h>

#include "reader/core/article_id.h"
#include "reader/core/book_search.h"
#include "reader/core/text_files_content.h"
#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

// The fake texts begin with four blanks of indentation. Text 201 has full-width digits and Latin
// letters, highlight brackets and a CR LF paragraph break. Text 302 has the same words in
// half-width form, so any query that folds width or case must find both.
class BookSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.texts[104] = u"    软件介绍：如何使用本书。";
    content.texts[201] =
        u"    体温超过【38.5℃】时，可以用退烧药。\r\n    Ｗｈｏ 建议：每天喝水３５０毫升。";
    content.texts[302] = u"    每天喝水 350 毫升。\r\n    WHO 的建议。";
  }
  // The ids of the texts a query finds, in order.
  std::vector<int> found(std::u16string_view query) {
    // The search is built from the content as it stands at the call, so a test that rewrites a
    // text after SetUp is searched in its new form.
    const BookSearch search(content);
    std::vector<int> ids;
    for (const BookSearch::Result& r : search.find(query)) {
      // r.match.text is an index into search.texts(), not a content id, so the id is read from
      // that entry.
      ids.push_back(search.texts()[r.match.text].id);
    }
    return ids;
  }

  FakeContent content;
};

TEST_F(BookSearchTest, WhatAQueryMatches) {
  struct Case {
    const char* what;
    std::u16string query;
    std::vector<int> ids;
  };
  for (const Case& k : {
           Case{"half-width digits find full-width ones too", u"350", {201, 302}},
           Case{"full-width digits find half-width ones too", u"３５０", {201, 302}},
           Case{"Latin case and width are the same", u"who", {201, 302}},
           Case{"full-width capitals", u"ＷＨＯ", {201, 302}},
           Case{"across the highlight marks", u"超过38.5℃时", {201}},
           Case{"the marks typed in the query", u"【38.5℃】", {201}},
           Case{"across a paragraph break and its indentation", u"退烧药。Who", {201}},
           Case{"blanks around the query are trimmed", u"  退烧药 ", {201}},
           Case{"no match", u"咬人", {}},
           Case{"a one-character query", u"书", {104}},
           Case{"a query longer than any text", std::u16string(500, u'书'), {}},
           Case{"the indentation itself is not in the text", u"    软件", {104}},
           Case{"the notice is not part of the search", u"完整版", {}},
           Case{"an empty query finds nothing", u"", {}},
           Case{"a query of blanks and marks finds nothing", u" 【】\r\n ", {}},
       }) {
    // The ids come back in result order, which here is ascending id, so 201 is listed before 302.
    EXPECT_EQ(found(k.query), k.ids) << k.what;
  }
}

TEST_F(BookSearchTest, AResultShowsItsFirstMatchInContext) {
  // The match has twenty characters on each side, so the context must be cut. Only the 15 nearest
  // characters are kept, with an ellipsis on the cut side. The bracketed first occurrence is the
  // one shown.
  content.texts[201] = u"    " + std::u16string(20, u'前') + u"【一二】" + u"\r\n    " +
                       std::u16string(20, u'后') + u"一二";
  const BookSearch search(content);
  const std::vector<BookSearch::Result> results = search.find(u"一二");
  // A text that matches twice still gives a single result.
  ASSERT_EQ(results.size(), 1u);
  const BookSearch::Result& r = results[0];
  EXPECT_EQ(r.before, u"…" + std::u16string(15, u'前'));
  EXPECT_EQ(r.matched, u"一二");
  EXPECT_EQ(r.after, std::u16string(15, u'后') + u"…");
  // The matched characters are at text positions 26 and 27 (after four
  // blanks, twenty characters and "【").
  EXPECT_EQ(search.positions(r.match), (std::vector<std::int32_t>{26, 27}));
}

TEST_F(BookSearchTest, AMatchAcrossABreakNamesOnlyItsOwnCharacters) {
  const BookSearch search(content);
  const std::vector<BookSearch::Result> results = search.find(u"药。W");
  ASSERT_EQ(results.size(), 1u);
  // "药" and "。" end the first paragraph (positions 23, 24); "Ｗ" begins the
  // second after CR LF and four blanks (position 31).
  EXPECT_EQ(search.positions(results[0].match), (std::vector<std::int32_t>{23, 24, 31}));
  // The context comes from the shown text, where the brackets are gone: the 15 characters before 药
  // run from 温 through 烧 with no 【 or 】.
  EXPECT_EQ(results[0].before, u"…温超过38.5℃时，可以用退烧");
  // The paragraph break and indentation are dropped, but the blank inside the second paragraph is
  // kept: ｈ, ｏ, blank, then 12 more characters make 15.
  EXPECT_EQ(results[0].after, u"ｈｏ 建议：每天喝水３５０毫升…");
}

TEST_F(BookSearchTest, NextMatchGoesThroughTheBookAndRoundAgain) {
  content.texts[201] = u"    甲乙甲丙甲";
  content.texts[302] = u"    丁甲";
  const BookSearch search(content);
  const std::vector<BookSearch::Result> results = search.find(u"甲");
  ASSERT_EQ(results.size(), 2u);
  std::vector<std::pair<int, std::int32_t>> visited;
  BookSearch::Match at = results[0].match;
  for (int i = 0; i < 5; ++i) {
    const std::optional<BookSearch::Match> next = search.nextMatch(u"甲", at);
    ASSERT_TRUE(next);
    at = *next;
    visited.emplace_back(search.texts()[at.text].id, search.positions(at).front());
  }
  // Positions count from 1 in the raw text, so in 201 the 甲 characters stand at 5, 7 and 9, and in
  // 302 at 6. Starting from (201, 5), five steps visit 7, 9, 302's 6, then wrap round to 5 and 7.
  EXPECT_EQ(visited, (std::vector<std::pair<int, std::int32_t>>{
                         {201, 7}, {201, 9}, {302, 6}, {201, 5}, {201, 7}}));
  // A match alone in the book is its own next one.
  const BookSearch::Match only = search.find(u"丁").front().match;
  // With one match in the whole book, the way round comes back to that same match.
  EXPECT_EQ(search.nextMatch(u"丁", only), only);
  // A query found nowhere gives nullopt, even from a valid starting match.
  EXPECT_EQ(search.nextMatch(u"戊", only), std::nullopt);
}

TEST(BookSearchOfTheBook, CoversTheIntroductionAndThe73Articles) {
  // The real text files: 74 searchable texts means the notice is not among them, leaving the
  // introduction and the 73 articles.
  const TextFilesContent book(PELORIN_TEXTS_DIR);
  const BookSearch search(book);
  ASSERT_EQ(search.texts().size(), 74u);
  EXPECT_EQ(search.texts().front().id, kIntroductionId);
  std::size_t characters = 0;
  for (const BookSearch::Text& text : search.texts()) {
    // The shown form of each text has no highlight brackets and no line breaks, so none may be
    // left in it.
    EXPECT_EQ(text.shown.find_first_of(u"【】\r\n"), std::u16string::npos) << text.id;
    characters += text.shown.size();
  }
  EXPECT_GT(characters, 150000u);
  EXPECT_FALSE(search.find(u"120").empty());
}

}  // namespace
}  // namespace pelorin::testing
