// Where the reader's hot spots and panels lie in the client area of its
// window, in twips of the design (15 to a design pixel), for any desktop
// size and dpi: the start screen's places are fixed; the chapter panel is
// centred in the client area; the reader's page is centred like it and its
// buttons stand just above the taskbar. The reader shows each design pixel
// as designScale() device pixels.
#pragma once

#include <windows.h>

#include "tests/e2e/driver/window.h"

namespace reader_e2e {

// A rectangle of the client area in twips.
struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  e2e::Twips centre() const { return {left + width / 2, top + height / 2}; }
  // The pixels the area covers, shrunk by `inset` pixels on every side so
  // that rounding at the edges does not matter (client-area pixels).
  RECT pixels(int inset = 0) const;
  Area offset(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
};

// The reader's buttons at the foot of the page.
enum class ReaderButton { PreviousArticle, NextArticle, Close, PreviousPage, NextPage };

// The page's colour swatches, by the index of their hot spot: 1, 0, 2, 3 from
// left to right.
struct Swatch {
  int index;
  COLORREF colour;
};
inline constexpr Swatch kSwatches[] = {
    {1, 0x00EEF9EC}, {0, 0x00E0E0E0}, {2, 0x00F7F2E8}, {3, 0x00E9F4F6}};

inline constexpr int kTwipsPerPixel = 15;  // of the design

// Device pixels per design pixel on this display, as the reader should
// choose it: the dpi / 96, less where the screen is smaller than 1024 x 768
// design pixels.
double designScale();
// Design twips as client pixels, to the nearest; and back to twips.
int devicePixels(double twips);
e2e::Pixel devicePixel(e2e::Twips twips);
int designTwips(int devicePixels);
// Design pixels (a drawing's corners) as device pixels.
int scaledPixels(int designPixels);
inline constexpr int kChapterCount = 17;
inline constexpr COLORREF kPaper = 0x00F7F2E8;              // the page before any swatch is chosen
inline constexpr COLORREF kChapterScreenBlue = 0x00FF9B65;  // around the chapter panel
inline constexpr COLORREF kStripBlue = 0x00DC5E24;          // the minimised reader strip
inline constexpr COLORREF kTitleRed = 0x000000FF;           // the title's second pass
inline constexpr COLORREF kTitleLightBlue = 0x00FF9965;     // the title's first pass (#6599FF)

class ReaderGeometry {
 public:
  // client: the window's client area in pixels; screen: the screen in pixels;
  // workAreaBottom: the bottom of the work area in pixels.
  ReaderGeometry(SIZE client, SIZE screen, int workAreaBottom);
  // For the reader's window as it is now, on this desktop.
  static ReaderGeometry of(const e2e::Window& window);

  // The start window: 1024 x 768 design pixels, centred on the screen (its
  // top-left corner kept on the screen when the screen is smaller).
  static RECT startWindow(SIZE screen);
  // The window on the chapter screen and the reader: the whole screen.
  RECT fullScreen() const { return {0, 0, screen_.cx, screen_.cy}; }

  // Start screen.
  static Area introductionLink() { return {6840, 3330, 1260, 300}; }
  static Area enterArea() { return {7920, 5640, 1215, 1455}; }
  static Area exitLink() { return {12000, 5880, 630, 285}; }
  // Where the title's red pass is drawn: from (2955, 1045), 56 pt high.
  static Area title() { return {2955, 1000, 9000, 1700}; }

  // Chapter screen.
  Area chapterPanel() const;  // Pic3
  Area chapterButton(int n) const;
  static Area chapterButtonInPanel(int n);  // the same, relative to the panel
  // Where to click entry i of the table of contents: the start of its caption.
  Area entry(int i) const;
  Area helpSpot() const;
  Area backSpot() const;
  Area minimisedStrip() const;               // Picture4
  Area minimisedStripIcon(int index) const;  // Label1(0..2): minimise, restore, close

  // Reader.
  Area page() const;  // the page panel, as high as the screen
  // The part of the page a reader's text and title lie on: above the buttons.
  Area pageText() const;
  int buttonTop() const;  // in the page
  Area button(ReaderButton which) const;
  Area swatch(int index) const;    // Label5(index)
  Area pageIcon(int index) const;  // Label1(5), (4), (3): minimise, restore, close
  Area pageNumber() const;         // where Label12's digits stand

  SIZE client() const { return client_; }

 private:
  SIZE client_;
  SIZE screen_;
  int taskbarTwips_;
};

}  // namespace reader_e2e
