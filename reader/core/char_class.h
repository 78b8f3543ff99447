#pragma once

namespace pelorin {

// How the page layout measures and prints a character, by its code page 936 form.
struct CharClass {
  bool fullWidth;  // the code page 936 form is double-byte: one full column
  char16_t glyph;  // the character to print: itself, or '?' when code page 936 lacks it
};

// Classifies characters by code page 936: full width exactly when the character's
// form is double-byte; a character without a form (each half of a surrogate pair
// too) is half width and printed as '?'.
class CharClassifier {
 public:
  virtual ~CharClassifier() = default;
  virtual CharClass classify(char16_t ch) const = 0;
};

}  // namespace pelorin
