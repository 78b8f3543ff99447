// Finding words in the book: the introduction and every article of the
// chapter table, in the book's order. A text is searched as it reads: the
// highlight marks "【" and "】" are not there, paragraphs run on into each
// other (the line break and the next paragraph's indentation are not
// there), full-width and half-width letters and digits are the same, and so
// are upper and lower case Latin letters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/core/content_source.h"

namespace pelorin {

class BookSearch {
 public:
  // A text of the book as the search sees it.
  struct Text {
    int id = 0;
    int chapter = 0;  // 0 for the introduction
    int entry = 0;
    std::u16string shown;             // the characters a reader sees, in order
    std::u16string folded;            // the same, letters and digits folded
    std::vector<std::int32_t> place;  // 1-based text position of each of them
  };

  // Where a query was found: characters [index, index + length) of a text's
  // `shown`.
  struct Match {
    int text = 0;  // index into texts()
    std::int32_t index = 0;
    std::int32_t length = 0;
    bool operator==(const Match&) const = default;
  };

  // The first match in one text, with the characters around it.
  struct Result {
    Match match;
    std::u16string before;  // up to kContext characters, "…" first when cut
    std::u16string matched;
    std::u16string after;  // up to kContext characters, "…" last when cut
  };

  static constexpr int kContext = 15;

  // Reads the introduction and every article the chapter table opens; a text
  // missing from the content is left out.
  explicit BookSearch(const ContentSource& content);

  const std::vector<Text>& texts() const { return texts_; }

  // Each text that holds the query, with its first match, in the book's
  // order. Nothing for a query that is empty once folded.
  std::vector<Result> find(std::u16string_view query) const;

  // The match after `from` in the book, going on from the first text after
  // the last; `from` itself when it is the only one; nothing when the query
  // is found nowhere.
  std::optional<Match> nextMatch(std::u16string_view query, const Match& from) const;

  // The 1-based text positions of a match's characters, ascending.
  std::vector<std::int32_t> positions(const Match& match) const;

 private:
  std::optional<Match> findIn(int text, std::u16string_view folded, std::size_t from) const;
  Result resultOf(const Match& match) const;

  std::vector<Text> texts_;
};

// The query as the search compares it: highlight marks and line breaks
// dropped, blanks around it trimmed, letters and digits folded.
std::u16string foldQuery(std::u16string_view query);

}  // namespace pelorin
