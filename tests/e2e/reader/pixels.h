// Comparing what two screenshots show, pixel by pixel, within a rectangle of
// client-area pixels (clipped to the shots).
#pragma once

#include <windows.h>

#include "tests/e2e/driver/screenshot.h"
#include "tests/e2e/reader/reader_geometry.h"

namespace reader_e2e {

// How many pixels of the rectangle differ between the two shots.
int differingPixels(const e2e::Screenshot& a, const e2e::Screenshot& b, const RECT& area);

// How many pixels of the rectangle do not have this colour.
int otherThan(const e2e::Screenshot& shot, COLORREF colour, const RECT& area);

// The rectangle clipped to the shot.
RECT clipped(const e2e::Screenshot& shot, const RECT& area);

// The number of pixels in the rectangle once clipped to the shot.
int areaOf(const e2e::Screenshot& shot, const RECT& area);

// Text drawn on a plain ground, seen as a mask: how many pixels of the
// rectangle are ink (not the ground colour) in one shot and ground in the
// other. 0 when both show the same text, whatever their grounds.
int differingInk(const e2e::Screenshot& a, COLORREF groundA, const e2e::Screenshot& b,
                 COLORREF groundB, const RECT& area);

// The title's two passes: pure red letters, and light-blue ones drawn 3
// pixels to the right and 3 pixels higher, of which the red pass leaves an
// edge showing.
struct TitlePasses {
  int red = 0;              // pure red pixels
  int lightBlue = 0;        // light-blue pixels
  int redWithBlueEdge = 0;  // red pixels whose point 3 right, 3 up is red or light blue
  int blueOverRed = 0;      // light-blue pixels whose point 3 left, 3 down is red
};
TitlePasses titlePasses(const e2e::Screenshot& shot, const RECT& area);

}  // namespace reader_e2e
