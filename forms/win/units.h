// Conversions between the form's twips and the display's pixels. Positions
// and sizes of controls are twips; the display's twips per pixel (15 at
// 96 dpi) may differ horizontally and vertically, so each axis has its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "forms/core/font.h"
#include "forms/core/form.h"
#include "forms/core/geometry.h"

namespace forms::win {

struct TwipsPerPixel {
  double x = 15.0;
  double y = 15.0;
};

// The factors of a window that shows each design pixel (15 twips) as
// `designScale` device pixels, and back.
TwipsPerPixel twipsPerPixelFor(double designScale);
double designScaleOf(const TwipsPerPixel& scale);
// A length in design pixels (a pen's width, a picture's side) in device
// pixels, to the nearest one.
int scaledPixels(double designPixels, const TwipsPerPixel& scale);

// Twips to the nearest whole pixel.
int toPixels(double twips, double twipsPerPixel);
POINT toPixels(Point twips, const TwipsPerPixel& scale);
// Pixels to twips, to the nearest twip.
Point toTwips(POINT pixels, const TwipsPerPixel& scale);

// A control's rectangle in client pixels of the window. Each edge is rounded
// from the control's position in window twips, so neighbouring controls meet
// without gaps whatever the factor.
RECT pixelRect(const Form& form, const Control& control, const TwipsPerPixel& scale);
// The same for a control whose top-left corner in window twips is known.
RECT pixelRectAt(Point origin, const Control& control, const TwipsPerPixel& scale);

// The end points of a line, in client pixels of the window.
POINT lineStart(const Form& form, const Control& line, const TwipsPerPixel& scale);
POINT lineEnd(const Form& form, const Control& line, const TwipsPerPixel& scale);

// The LOGFONT height of a font: negative, so it is the character height.
int fontHeight(const Font& font, const TwipsPerPixel& scale);

// The character count of a UTF-16 string as the Win32 calls take it.
inline int lengthOf(std::u16string_view text) {
  return static_cast<int>(text.size());
}
// The same characters, as the Win32 calls take them: no copy, and no NUL
// after them, so always passed with their length.
inline const wchar_t* wideCharsOf(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

}  // namespace forms::win
