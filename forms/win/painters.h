// Drawing of the parts of a form onto a device context, one job each. Every
// rectangle and point is in the device context's pixels; the caller has set
// the clipping. Each function leaves the device context as it found it.
#pragma once

#include <windows.h>

#include "forms/core/control.h"
#include "forms/core/drawing.h"
#include "forms/win/font_cache.h"
#include "forms/win/units.h"

namespace forms::win {

void fillRect(HDC dc, const RECT& rect, Colour colour);

// The single sunken 3-D border of a panel, inside `rect`.
void drawSunkenBorder(HDC dc, const RECT& rect);
int sunkenBorderWidth();

// The part of `area` (client pixels) that a control's parents let it paint:
// inside each parent's rectangle, within its border if it has one. The
// window itself clips nothing.
RECT insideParents(const Form& form, const Control& control, const TwipsPerPixel& scale, RECT area);

// The persistent drawing of a control whose top-left pixel is `topLeft`:
// texts at their twips positions with a transparent ground, polygons (their
// corners in design pixels) filled and outlined with a 1-pixel pen.
void replayDrawing(HDC dc, const Drawing& drawing, POINT topLeft, FontCache& fonts,
                   const TwipsPerPixel& scale);

// A label's caption in `rect`: on its back colour when opaque, wrapped at
// word and character boundaries when it wraps (`wordWrap`), centred when
// centred. A caption that does not wrap keeps its own lines and is cut at
// the label's edges.
void drawLabel(HDC dc, const Control& label, const RECT& rect, FontCache& fonts);

// A rectangle, oval or circle (the largest circle centred in `rect`), its
// border `borderWidth` design pixels wide inside the outline, filled as its
// fill style says.
void drawShape(HDC dc, const Control& shape, const RECT& rect, const TwipsPerPixel& scale);
// The circle or oval's bounding square or rectangle inside `rect`.
RECT shapeBounds(const Control& shape, const RECT& rect);

// A line from `from` to `to`, `borderWidth` design pixels wide (at least
// one device pixel).
void drawLine(HDC dc, const Control& line, POINT from, POINT to, const TwipsPerPixel& scale);

}  // namespace forms::win
