// The bare cost of showing a page: the page's rectangle filled with its
// colour and its characters printed one TextOutW call each, as a program
// without the reader's model or form renderer would do it. The benchmarks
// measure the reader against this.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/core/drawing.h"
#include "forms/win/units.h"

namespace bench {

// One text of a drawing; on a page, one character.
struct Glyph {
  POINT at;  // device pixels of the target
  std::wstring text;
  COLORREF colour;
};

// The texts of a panel's drawing, placed for a target on which the panel's
// top-left corner is at `origin` (pixels).
std::vector<Glyph> glyphsOf(const forms::Drawing& drawing, POINT origin,
                            const forms::win::TwipsPerPixel& scale);

// Fills `page` with `paper` and prints the glyphs in `font`, each with one
// TextOutW call and a transparent background.
void drawBarePage(HDC dc, const RECT& page, COLORREF paper, HFONT font,
                  const std::vector<Glyph>& glyphs);

}  // namespace bench
