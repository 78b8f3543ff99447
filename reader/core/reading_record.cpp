#include "reader/core/reading_record.h"

#include <array>

namespace pelorin {

namespace {

constexpr std::string_view kTag = "PELORIN-POSITION";
constexpr std::string_view kVersion = "1";
// Longer texts do not fit a string-table entry.
constexpr std::int64_t kMaxPosition = 65535;

std::string decimal(std::int64_t n) {
  return std::to_string(n);
}

// Takes the next field, up to a blank or the end of the line.
std::string_view nextField(std::string_view& rest) {
  const std::size_t end = rest.find(' ');
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return field;
}

// A decimal of 1 to 6 digits without a sign or a leading zero.
std::optional<std::int64_t> number(std::string_view field) {
  if (field.empty() || field.size() > 6 || (field.size() > 1 && field[0] == '0')) return {};
  std::int64_t n = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return {};
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string formatReadingRecord(const ReadingRecord& record) {
  return std::string(kTag) + " " + std::string(kVersion) + " " + decimal(record.chapter) + " " +
         decimal(record.entry) + " " + decimal(record.position) + " " + decimal(record.pageColour) +
         "\n";
}

std::optional<ReadingRecord> parseReadingRecord(std::string_view bytes) {
  // The line ends in its line feed: a record cut short anywhere lacks it.
  if (bytes.empty() || bytes.back() != '\n') return {};
  std::string_view rest = bytes.substr(0, bytes.size() - 1);
  if (nextField(rest) != kTag || nextField(rest) != kVersion) return {};
  std::array<std::int64_t, 4> fields{};
  for (std::int64_t& field : fields) {
    const std::optional<std::int64_t> n = number(nextField(rest));
    if (!n) return {};
    field = *n;
  }
  if (!rest.empty()) return {};
  const auto [chapter, entry, position, colour] = fields;
  if (chapter > 99 || entry > 99 || position > kMaxPosition || colour > 3) return {};
  // Either no place at all, or a chapter and an entry.
  if ((chapter == 0) != (entry == 0) || (chapter == 0 && position != 0)) return {};
  return ReadingRecord{static_cast<int>(chapter), static_cast<int>(entry),
                       static_cast<std::int32_t>(position), static_cast<int>(colour)};
}

}  // namespace pelorin
