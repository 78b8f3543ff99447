// A panel's drawing of texts painted straight onto the screen with its
// ground, every pixel written once: each line's band of rows goes down with
// its characters in one call per run of one font and colour (an opaque
// background behind the glyphs), the rows between lines are filled. A
// window painted this way never shows the ground without its text, or the
// last page's characters under the new ones, and needs no off-screen copy.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/core/drawing.h"
#include "forms/win/font_cache.h"
#include "forms/win/units.h"

namespace forms::win {

class TextOnGround {
 public:
  // The drawing of a control at `rect` (device pixels), laid out in runs;
  // `dc` is only measured with.
  TextOnGround(HDC dc, const Drawing& drawing, const RECT& rect, FontCache& fonts,
               const TwipsPerPixel& scale);

  // False when the drawing is not made of texts alone in lines one below the
  // other (a polygon, two lines whose rows overlap, characters out of
  // order): such a drawing is painted over a filled ground instead
  // (replayDrawing).
  bool ok() const { return ok_; }
  // Where the glyphs may leave ink: empty when there is no text.
  const RECT& inkBounds() const { return ink_; }
  // Paints the rectangle on `ground`, within the device context's clipping.
  void paint(HDC dc, Colour ground) const;

 private:
  // Characters of one line in one font and colour, each at its own place.
  struct Run {
    POINT at{};
    HFONT font = nullptr;
    COLORREF colour = 0;
    LONG reach = 0;   // the font's rows below `at`
    LONG widest = 0;  // the font's widest character
    std::wstring chars;
    std::vector<INT> advances;  // empty for a text placed as a whole
    LONG last = 0;              // where the last character starts
  };
  bool layOut(HDC dc, const Drawing& drawing, FontCache& fonts, const TwipsPerPixel& scale);

  RECT rect_;
  std::vector<Run> runs_;
  RECT ink_{};
  bool ok_ = false;
};

}  // namespace forms::win
