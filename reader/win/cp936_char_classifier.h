#pragma once

#include <cstdint>
#include <vector>

#include "reader/core/char_class.h"

namespace pelorin {

// Code page 936 classification through WideCharToMultiByte, as the reader measures
// the characters of a page. Each character is converted once; the answers are kept
// in a table of all 65,536 UTF-16 units, so classifying is a table look-up.
class Cp936CharClassifier : public CharClassifier {
 public:
  Cp936CharClassifier();
  CharClass classify(char16_t ch) const override;

 private:
  enum class Form : std::uint8_t { kUnknown, kSingleByte, kDoubleByte, kNone };
  static Form convert(char16_t ch);

  mutable std::vector<Form> forms_;
};

}  // namespace pelorin
