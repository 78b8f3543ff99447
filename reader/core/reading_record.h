// The record of where the user stopped reading, kept between runs in a small
// file of the user's (see reader_traces.h): the chapter and entry marked on
// the chapter screen, the text position of the first character of the page
// on show, and the page colour. A text position rather than a page number:
// a new edition or new line breaking still opens at the same words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelorin {

struct ReadingRecord {
  // 0 when the record holds no place, only the page colour.
  int chapter = 0;
  int entry = 0;
  // 1-based text position of the first character of the page last read in
  // that entry's text; 0 when the entry was only marked, not read.
  std::int32_t position = 0;
  // The colour swatch chosen for the page, 0..3.
  int pageColour = 2;
  bool operator==(const ReadingRecord&) const = default;
};

// The file's bytes: one line of ASCII, "PELORIN-POSITION 1 C E P S\n".
std::string formatReadingRecord(const ReadingRecord& record);

// The record those bytes hold, or nothing for any bytes that are not exactly
// a record of this version: empty, truncated, garbled, another version, a
// number out of its range. Whether the place is in the book is the model's
// check (it holds the book).
std::optional<ReadingRecord> parseReadingRecord(std::string_view bytes);

}  // namespace pelorin
