// Pixels as they are on the screen: a rectangle of the screen copied with
// BitBlt from the screen DC into a 24-bit DIB. Colours are 0x00BBGGRR, as the
// programs write them (COLORREF).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/window.h"

namespace e2e {

class Screenshot {
 public:
  static Screenshot ofScreen();                  // the whole (virtual) screen
  static Screenshot ofRect(const RECT& screen);  // any rectangle of the screen
  static Screenshot ofClientArea(const Window& window);
  static Screenshot ofWindow(const Window& window);  // frame and title bar included
  // Pixels made otherwise (a shot scaled, compared or read back), with
  // pixel (0,0) at the screen's origin. Throws Failure when the count of
  // pixels does not fit the size.
  static Screenshot ofPixels(int width, int height, std::vector<COLORREF> pixels);
  // A shot saved before (save), read back from its PNG file; throws Failure
  // when the file is missing or unreadable.
  static Screenshot load(const std::wstring& path);

  int width() const { return width_; }
  int height() const { return height_; }
  POINT origin() const { return origin_; }  // screen point of pixel (0,0)

  // The colour of a pixel of the shot (for a client-area shot: a client
  // pixel, or a point in twips). Throws Failure outside the shot.
  COLORREF pixel(Pixel at) const;
  COLORREF pixel(Twips at, TwipsPerPixel scale = {}) const;

  // How many pixels of the whole shot, or of a rectangle of it (clipped to
  // the shot), have this colour.
  int count(COLORREF colour) const;
  int count(COLORREF colour, const RECT& area) const;

  // Saves the shot as a PNG in the folder named by the environment variable
  // PELORIN_SHOTS (default: the current folder; created when missing) and
  // returns the file's full path. `name` gets ".png" added when it lacks it.
  std::wstring save(const std::wstring& name) const;

 private:
  Screenshot(POINT origin, int width, int height, std::vector<COLORREF> pixels)
      : origin_(origin), width_(width), height_(height), pixels_(std::move(pixels)) {}

  POINT origin_{};
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;  // rows top to bottom
};

// Folder the shots go to (PELORIN_SHOTS or the current folder), as a Windows path.
std::wstring shotsDirectory();
// The file a shot of this name is saved as there.
std::wstring shotPath(const std::wstring& name);

}  // namespace e2e
