/*
 * Turns a drawing's text operations into glyphs placed in pixels, then prints them onto a device
 * context one call each, as the plain baseline. drawBarePage takes the list that glyphsOf makes.
 */
#include "bench/win/bare_page.h"

#include <variant>

namespace bench {

std::vector<Glyph> glyphsOf(const forms::Drawing& drawing, POINT origin,
                            const forms::win::TwipsPerPixel& scale) {
  std::vector<Glyph> glyphs;
  for (const forms::DrawOp& op : drawing.ops()) {
    const auto* text = std::get_if<forms::TextOp>(&op);
    if (!text) continue;
    const POINT at = forms::win::toPixels(text->at, scale);
    // The position in twips becomes pixels, then moves by the panel's origin.
    glyphs.push_back({{origin.x + at.x, origin.y + at.y},
                      std::wstring(text->text.begin(), text->text.end()),
                      text->colour});
  }
  return glyphs;
}

void drawBarePage(HDC dc, const RECT& page, COLORREF paper, HFONT font,
                  const std::vector<Glyph>& glyphs) {
  SetBkColor(dc, paper);
  // ETO_OPAQUE with no text just fills `page` with the background colour set above.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &page, nullptr, 0, nullptr);
  const HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  for (const Glyph& g : glyphs) {
    SetTextColor(dc, g.colour);
    TextOutW(dc, g.at.x, g.at.y, g.text.data(), static_cast<int>(g.text.size()));
  }
  // The old font goes back only if the selection succeeded.
  if (previous && previous != HGDI_ERROR) SelectObject(dc, previous);
}

}  // namespace bench
