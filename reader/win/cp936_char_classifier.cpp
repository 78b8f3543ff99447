#include "reader/win/cp936_char_classifier.h"

#include <windows.h>

namespace pelorin {

Cp936CharClassifier::Encoding Cp936CharClassifier::convert(char16_t ch) const {
  const wchar_t wide = static_cast<wchar_t>(ch);
  char bytes[4];
  BOOL usedDefault = FALSE;
  // No best fit: a character without its own code page 936 form is unrepresentable
  // (printed as '?'), exactly as iconv on the host sees it, rather than shown as a
  // look-alike.
  const int length = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes,
                                         nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return Encoding::kNone;
  return length == 2 ? Encoding::kDoubleByte : Encoding::kSingleByte;
}

}  // namespace pelorin
