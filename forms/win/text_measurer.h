// Measures captions with the platform's fonts, for Form::setMeasurer: the
// extent GDI gives for the text in the control's font, in twips. A caption of
// several lines (CR LF or LF) is as wide as its widest line and as high as
// its lines together.
#pragma once

#include <windows.h>

#include <memory>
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

  // Measures with fonts for `scale` from now on.
  void setScale(TwipsPerPixel scale) {
    scale_ = scale;
    fonts_.setScale(scale);
  }

 private:
  TwipsPerPixel scale_;
  OwnedDc dc_;
  FontCache fonts_;
};

// A measurer to install with Form::setMeasurer; it keeps its own memory
// device context and fonts for as long as the form holds it.
TextMeasurer makeTextMeasurer(TwipsPerPixel scale);
// The same, measuring with `measurer`, which the caller may rescale.
TextMeasurer makeTextMeasurer(std::shared_ptr<GdiTextMeasurer> measurer);

}  // namespace forms::win
