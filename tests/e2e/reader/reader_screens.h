// What a screenshot of the reader's client area shows at the places the
// reader's screens put things: buttons shown or hidden, the highlighted
// chapter, the pointer triangle, the page's colour.
#pragma once

#include <windows.h>

#include "tests/e2e/driver/screenshot.h"
#include "tests/e2e/reader/reader_geometry.h"

namespace reader_e2e {

// A reader button shows its picture (mostly not the page's colour), or is
// hidden (nothing but the page's colour where it would be).
bool buttonShown(const e2e::Screenshot& shot, const ReaderGeometry& geometry, ReaderButton button,
                 COLORREF paper);
bool buttonHidden(const e2e::Screenshot& shot, const ReaderGeometry& geometry, ReaderButton button,
                  COLORREF paper);

// The page shows on this colour: most of it, above the buttons, is paper.
bool pageOn(const e2e::Screenshot& shot, const ReaderGeometry& geometry, COLORREF paper);

// A chapter button in its selected style: the highlight picture is warm
// (orange), the chart's normal button white and blue.
bool chapterHighlighted(const e2e::Screenshot& shot, const ReaderGeometry& geometry, int n);

// The pointer triangle of chapter n: corners in pixels of the chapter panel,
// and a client pixel just inside it, near the apex at the chapter's button.
struct Triangle {
  POINT corners[3];
  bool contains(POINT panelPixel) const;
};
Triangle pointerTriangle(int n);
e2e::Pixel nearApex(const ReaderGeometry& geometry, int n);
// The same point as a pixel of the chapter panel.
POINT nearApexInPanel(int n);

}  // namespace reader_e2e
