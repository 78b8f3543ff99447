// The font the reader prints a page's text in, made here as the program
// describes it (FangSong, 14.25 points, bold, GB2312), at the height the
// design scale gives it, to learn how large its glyphs are.
#pragma once

#include <windows.h>

namespace reader_e2e {

// The page font's character height in device pixels at this design scale:
// 14.25 points are 285 twips, 19 design pixels.
int pageFontPixels(double designScale);

// The page font as GDI is asked for it at this design scale; `dc` finds out
// which of the face's names is installed.
LOGFONTW pageFont(HDC dc, double designScale);

// How large a glyph of the page font is drawn: its black box in pixels.
struct GlyphSize {
  int width = 0;
  int height = 0;
};

// The black box of `glyph` in the page font at this design scale (from
// GetGlyphOutlineW's metrics); throws e2e::Failure when GDI cannot make the
// font or measure the glyph.
GlyphSize pageGlyphSize(wchar_t glyph, double designScale);

// The part of that box GDI's smoothed drawing of the glyph covers (rows and
// columns of its 65-level bitmap with any coverage).
GlyphSize pageGlyphInk(wchar_t glyph, double designScale);

}  // namespace reader_e2e
