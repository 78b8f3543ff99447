#pragma once

#include <optional>
#include <string>

namespace pelorin {

// The content table: id -> text, paragraphs separated by CR LF, "【"/"】" around
// highlighted passages. The reader program reads its string-table resource; host
// tools and tests read content/texts.
class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // The text with this id, or nothing when the table holds none.
  virtual std::optional<std::u16string> fetch(int id) const = 0;
};

}  // namespace pelorin
