#pragma once

#include <cstdint>
#include <vector>

#include "reader/core/char_class.h"

namespace pelorin {

// Code page 936 classification through glibc iconv ("CP936"), for host tools and
// tests. Each character is converted once; the answers are kept in a table of all
// 65,536 UTF-16 units, so classifying is a table look-up.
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
