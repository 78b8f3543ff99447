// The book's texts from the program's string table.
#pragma once

#include <windows.h>

#include "reader/core/content_source.h"

namespace pelorin {

class ResourceContent : public ContentSource {
 public:
  explicit ResourceContent(HINSTANCE module) : module_(module) {}
  // The whole string with this id, however long; nothing when the table has
  // none.
  std::optional<std::u16string> fetch(int id) const override;

 private:
  HINSTANCE module_;
};

}  // namespace pelorin
