/*
 * Writes a number's decimal digits in UTF-16, taking off the last digit until none is left.
 */
#include "forms/core/decimal_text.h"

namespace forms {

std::u16string decimalText(std::uint64_t value) {
  std::u16string digits;
  // A do-while, so 0 still gives "0"; 407 builds "7", "07", "407".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return digits;
}

}  // namespace forms
