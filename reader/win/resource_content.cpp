#include "reader/win/resource_content.h"

namespace pelorin {

std::optional<std::u16string> ResourceContent::fetch(int id) const {
  if (id < 0 || id > 0xFFFF) return std::nullopt;
  // With a buffer size of 0, LoadStringW hands out a read-only pointer to the
  // string inside the resource and its length, so no text is ever cut short.
  const wchar_t* text = nullptr;
  const int length =
      LoadStringW(module_, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || !text) return std::nullopt;
  return std::u16string(reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length));
}

}  // namespace pelorin
