#pragma once

#include <cstdint>
#include <vector>

#include "reader/core/char_class.h"

namespace pelorin {

// Code page 936 classification through glibc iconv ("CP936"), for host tools and
// tests. Each character is converted once; the answers are kept in a table of all
// 65,536 UTF-16 units, so classifying is a table look-up.
//
// It answers as Windows does for every character but those of the private use area
// that Windows maps to code page 936's user-defined areas (U+E000-U+E864, U+F8F5):
// iconv has no form for them. The content compiler rejects them, so no text of the
// book holds one.
class IconvCharClassifier : public CharClassifier {
 public:
  IconvCharClassifier();  // throws std::runtime_error when iconv lacks CP936
  ~IconvCharClassifier() override;
  IconvCharClassifier(const IconvCharClassifier&) = delete;
  IconvCharClassifier& operator=(const IconvCharClassifier&) = delete;

  CharClass classify(char16_t ch) const override;

 private:
  enum class Form : std::uint8_t { kUnknown, kSingleByte, kDoubleByte, kNone };
  Form convert(char16_t ch) const;

  void* converter_;  // iconv_t
  mutable std::vector<Form> forms_;
};

}  // namespace pelorin
