#include "reader/core/cached_char_classifier.h"

namespace pelorin {

CharClass CachedCharClassifier::classify(char16_t ch) const {
  Encoding& encoding = encodings_[ch];
  if (encoding == Encoding::kUnknown) encoding = convert(ch);
  switch (encoding) {
    case Encoding::kDoubleByte:
      return {true, ch};
    case Encoding::kSingleByte:
      return {false, ch};
    default:
      return {false, u'?'};  // no encoding in code page 936: printed as '?', half width
  }
}

}  // namespace pelorin
