#pragma once

#include "reader/core/cached_char_classifier.h"

namespace pelorin {

// Code page 936 classification through glibc iconv ("CP936"), for host tools and
// tests.
//
// It answers as Windows does for every character but those of the private use area
// that Windows maps to code page 936's user-defined areas (U+E000-U+E864, U+F8F5):
// iconv has no form for them. The content compiler rejects them, so no text of the
// book holds one.
class IconvCharClassifier : public CachedCharClassifier {
 public:
  IconvCharClassifier();  // throws std::runtime_error when iconv lacks CP936
  ~IconvCharClassifier() override;
  IconvCharClassifier(const IconvCharClassifier&) = delete;
  IconvCharClassifier& operator=(const IconvCharClassifier&) = delete;

 private:
  Encoding convert(char16_t ch) const override;

  void* converter_;  // iconv_t
};

}  // namespace pelorin
