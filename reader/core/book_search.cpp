/*
 * Searches the book's texts for a query, ignoring the case of Latin letters and the difference
 * between full-width and half-width forms. The constructor fetches the introduction and every
 * included article once. For each it keeps a shown copy without highlight brackets or paragraph
 * indentation, a folded copy of the same length, and each kept character's 1-based position in the
 * fetched text. A query is folded the same way and matched against the folded copies. A match's
 * index and length therefore apply to the shown copy for snippets, and through place to positions
 * in the original text.
 */
#include "reader/core/book_search.h"

#include <algorithm>
#include "reader/core/article_id.h"
#include "reader/core/chapter_table.h"

namespace pelorin {

namespace {

constexpr char16_t kOpenHighlight = u'\u3010';   // 【
constexpr char16_t kCloseHighlight = u'\u3011';  // 】
constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr char16_t kEllipsis = u'\u2026';

bool isBlank(char16_t ch) {
  return ch == u' ' || ch == kIdeographicSpace;
}

bool isLineBreak(char16_t ch) {
  return ch == u'\r' || ch == u'\n';
}

// Full-width letters and digits as their half-width forms, Latin letters in
// lower case.
char16_t fold(char16_t ch) {
  if ((ch >= u'\uFF10' && ch <= u'\uFF19') || (ch >= u'\uFF21' && ch <= u'\uFF3A') ||
      (ch >= u'\uFF41' && ch <= u'\uFF5A')) {
    // 0xFEE0 is the gap between each full-width form and its ASCII form: U+FF21 minus 0xFEE0 is
    // U+0041, 'A', which the next line turns into 'a'.
    ch = static_cast<char16_t>(ch - 0xFEE0);
  }
  if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + (u'a' - u'A'));
  return ch;
}

BookSearch::Text searchable(int id, int chapter, int entry, std::u16string_view text) {
  // shown, folded and place grow together, one entry per kept character, so an index into one is
  // an index into all three.
  BookSearch::Text t{id, chapter, entry, {}, {}, {}};
  t.shown.reserve(text.size());
  t.folded.reserve(text.size());
  t.place.reserve(text.size());
  // A paragraph's indentation is no part of its words: blanks are dropped
  // from the start of the text and after every line break.
  bool paragraphStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (isLineBreak(ch)) {
      paragraphStart = true;
      continue;
    }
    if (ch == kOpenHighlight || ch == kCloseHighlight || (paragraphStart && isBlank(ch))) continue;
    paragraphStart = false;
    t.shown.push_back(ch);
    t.folded.push_back(fold(ch));
    // Positions are 1-based, so the text's first character has place 1.
    t.place.push_back(static_cast<std::int32_t>(i + 1));
  }
  return t;
}

}  // namespace

std::u16string foldQuery(std::u16string_view query) {
  std::u16string folded;
  for (const char16_t ch : query) {
    // The query drops the same brackets and line breaks as the texts and is then trimmed of blanks
    // at both ends. A query of blanks alone becomes empty and matches nothing.
    if (isLineBreak(ch) || ch == kOpenHighlight || ch == kCloseHighlight) continue;
    folded.push_back(fold(ch));
  }
  const std::size_t first = folded.find_first_not_of(u" \u3000");
  if (first == std::u16string::npos) return {};
  const std::size_t last = folded.find_last_not_of(u" \u3000");
  return folded.substr(first, last - first + 1);
}

BookSearch::BookSearch(const ContentSource& content) {
  const auto add = [&](int id, int chapter, int entry) {
    if (const std::optional<std::u16string> text = content.fetch(id)) {
      // Texts the source cannot supply are left out, so a Text's index in texts_ does not follow
      // from its id.
      texts_.push_back(searchable(id, chapter, entry, *text));
    }
  };
  add(kIntroductionId, 0, 0);
  for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
    const int entries = static_cast<int>(chapterInfo(chapter)->captions.size());
    for (int entry = 1; entry <= entries; ++entry) {
      const int id = articleId(chapter, entry);
      // Entries that open the not-included notice are skipped, so the notice is never searched.
      if (id != kNotIncludedNoticeId) add(id, chapter, entry);
    }
  }
}

std::optional<BookSearch::Match> BookSearch::findIn(int text, std::u16string_view folded,
                                                    std::size_t from) const {
  // A start past the end of the text finds nothing.
  const std::size_t at = std::u16string_view(texts_[text].folded).find(folded, from);
  if (at == std::u16string_view::npos) return {};
  return Match{text, static_cast<std::int32_t>(at), static_cast<std::int32_t>(folded.size())};
}

std::vector<BookSearch::Result> BookSearch::find(std::u16string_view query) const {
  const std::u16string folded = foldQuery(query);
  std::vector<Result> results;
  if (folded.empty()) return results;
  for (int text = 0; text < static_cast<int>(texts_.size()); ++text) {
    // Only each text's first match is listed; nextMatch moves on from there.
    if (const std::optional<Match> match = findIn(text, folded, 0)) {
      results.push_back(resultOf(*match));
    }
  }
  return results;
}

std::optional<BookSearch::Match> BookSearch::nextMatch(std::u16string_view query,
                                                       const Match& from) const {
  const std::u16string folded = foldQuery(query);
  const int count = static_cast<int>(texts_.size());
  if (folded.empty() || from.text < 0 || from.text >= count) return {};
  if (const std::optional<Match> match =
          findIn(from.text, folded, static_cast<std::size_t>(from.index) + 1)) {
    return match;
  }
  // The texts after this one, then from the book's start round to this one.
  for (int step = 1; step <= count; ++step) {
    if (const std::optional<Match> match = findIn((from.text + step) % count, folded, 0)) {
      return match;
    }
  }
  return {};
}

std::vector<std::int32_t> BookSearch::positions(const Match& match) const {
  const Text& text = texts_[match.text];
  // These are the original positions of the matched characters; characters dropped inside the span
  // leave gaps between them.
  return {text.place.begin() + match.index, text.place.begin() + match.index + match.length};
}

BookSearch::Result BookSearch::resultOf(const Match& match) const {
  const std::u16string& shown = texts_[match.text].shown;
  const std::size_t start = static_cast<std::size_t>(match.index);
  const std::size_t end = start + static_cast<std::size_t>(match.length);
  // Up to kContext characters are taken on each side, and the guarded subtraction keeps a match
  // near the start from going below 0.
  const std::size_t from = start > kContext ? start - kContext : 0;
  const std::size_t to = std::min(shown.size(), end + kContext);
  Result result{match, shown.substr(from, start - from), shown.substr(start, end - start),
                shown.substr(end, to - end)};
  // An ellipsis marks context that was cut short at either end.
  if (from > 0) result.before.insert(result.before.begin(), kEllipsis);
  if (to < shown.size()) result.after.push_back(kEllipsis);
  return result;
}

}  // namespace pelorin
