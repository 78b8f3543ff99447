#include "reader/core/cached_char_classifier.h"

namespace pelorin {

CharClass CachedCharClassifier::classify(char16_t ch) const {
  Form& form = forms_[ch];
  if (form == Form::kUnknown) form = convert(ch);
  switch (form) {
    case Form::kDoubleByte:
      return {true, ch};
    case Form::kSingleByte:
      return {false, ch};
    default:
      return {false, u'?'};  // no form in code page 936: printed as '?', half width
  }
}

}  // namespace pelorin
