// A font as a control asks for it; the platform picks the closest face.
#pragma once

#include <string>

namespace forms {

constexpr int kGb2312Charset = 134;

struct Font {
  std::u16string face = u"宋体";
  double points = 9.0;
  bool bold = false;
  int charset = kGb2312Charset;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace forms
