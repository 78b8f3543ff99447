#pragma once

#include <cstdint>
#include <vector>

#include "reader/core/char_class.h"

namespace pelorin {

// A code page 936 classifier that converts each character once and keeps the
// answer in a table of all 65,536 UTF-16 units, so classifying is a table
// look-up. Subclasses say how one character converts.
class CachedCharClassifier : public CharClassifier {
 public:
  CharClass classify(char16_t ch) const override;

 protected:
  // How a character is encoded in code page 936.
  enum class Encoding : std::uint8_t { kUnknown, kSingleByte, kDoubleByte, kNone };
  virtual Encoding convert(char16_t ch) const = 0;

 private:
  mutable std::vector<Encoding> encodings_ = std::vector<Encoding>(0x10000, Encoding::kUnknown);
};

}  // namespace pelorin
