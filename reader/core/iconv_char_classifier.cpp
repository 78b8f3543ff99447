/*
 * Classifies one UTF-16 unit by converting it alone from UTF-16LE to CP936 with iconv and counting
 * the bytes that come out. The base class calls convert at most once per unit and caches the
 * answer.
 */
#include "reader/core/iconv_char_classifier.h"

#include <iconv.h>

#include <stdexcept>

namespace pelorin {

IconvCharClassifier::IconvCharClassifier() {
  iconv_t converter = iconv_open("CP936", "UTF-16LE");
  // iconv_open reports failure with (iconv_t)-1, not with null.
  if (converter == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("iconv cannot convert UTF-16LE to CP936");
  converter_ = converter;
}

IconvCharClassifier::~IconvCharClassifier() {
  iconv_close(static_cast<iconv_t>(converter_));
}

IconvCharClassifier::Encoding IconvCharClassifier::convert(char16_t ch) const {
  const auto converter = static_cast<iconv_t>(converter_);
  // The unit goes in as two little-endian bytes, as UTF-16LE expects: U+4E2D becomes 0x2D, then
  // 0x4E.
  char in[2] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = sizeof in;
  std::size_t outLeft = sizeof out;
  // Resetting before each conversion keeps any state left by an earlier call, a failed one
  // included, from affecting this unit.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  // A lone surrogate is incomplete or invalid input: either way it has no form.
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
      inLeft != 0)
    return Encoding::kNone;
  // One output byte is the single-byte form and two bytes the double-byte form; any other count is
  // taken as no form.
  switch (outPtr - out) {
    case 1:
      return Encoding::kSingleByte;
    case 2:
      return Encoding::kDoubleByte;
    default:
      return Encoding::kNone;
  }
}

}  // namespace pelorin
