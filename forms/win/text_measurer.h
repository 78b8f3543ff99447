// Measures captions with the platform's fonts, for Form::setMeasurer: the
// extent GDI gives for the text in the control's font, in twips. A caption of
// several lines (CR LF or LF) is as wide as its widest line and as high as
// its lines together.
#pragma once

#include <windows.h>

#include <string_view>

#include "forms/core/form.h"
#include "forms/win/font_cache.h"
#include "forms/win/gdi.h"
#include "forms/win/units.h"

namespace forms::win {

class GdiTextMeasurer {
 public:
  explicit GdiTextMeasurer(TwipsPerPixel scale);
  GdiTextMeasurer(const GdiTextMeasurer&) = delete;
  GdiTextMeasurer& operator=(const GdiTextMeasurer&) = delete;

  // The size in pixels and in twips; 0 × 0 when GDI cannot measure.
  SIZE measurePixels(const Font& font, std::u16string_view text);
  Size measure(const Font& font, std::u16string_view text);

 private:
  TwipsPerPixel scale_;
  OwnedDc dc_;
  FontCache fonts_;
};

// A measurer to install with Form::setMeasurer; it keeps its own memory
// device context and fonts for as long as the form holds it.
TextMeasurer makeTextMeasurer(TwipsPerPixel scale);

}  // namespace forms::win
