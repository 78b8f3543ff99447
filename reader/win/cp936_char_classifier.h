#pragma once

#include "reader/core/cached_char_classifier.h"

namespace pelorin {

// Code page 936 classification through WideCharToMultiByte, as the reader measures
// the characters of a page.
class Cp936CharClassifier : public CachedCharClassifier {
 private:
  Encoding convert(char16_t ch) const override;
};

}  // namespace pelorin
