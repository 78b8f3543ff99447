/*
 * Captures screen pixels and holds them as COLORREF rows from the top, for tests to read, count
 * and save. Each capture copies the screen into a 24-bit top-down DIB section and converts its BGR
 * bytes. A Screenshot keeps the screen position it was taken at but is indexed from its own
 * top-left corner. load and save go through the PNG functions, and shotsDirectory decides where
 * saved shots go.
 */
#include "tests/e2e/driver/screenshot.h"

#include <shlobj.h>

#include "tests/e2e/driver/paths.h"

namespace e2e {

namespace {

// The 24-bit DIB rows are padded to four bytes.
int strideOf(int width) {
  // Example: width 5 needs 15 bytes, rounded up to 16; width 4 needs exactly 12.
  return (width * 3 + 3) & ~3;
}

std::vector<COLORREF> capture(const RECT& area, int width, int height) {
  const HDC screen = GetDC(nullptr);
  if (!screen) throw Failure("no screen DC (" + lastErrorText() + ")");
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap =
      memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  std::vector<COLORREF> pixels;
  // Errors are held until the GDI objects below are released, so a throw never leaves them behind.
  std::string error;
  if (!bitmap || !bits) {
    error = "no 24-bit DIB of " + std::to_string(width) + "x" + std::to_string(height) + " (" +
            lastErrorText() + ")";
  } else {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // CAPTUREBLT includes layered windows in the copy; the source point is the area's top-left in
    // screen coordinates.
    if (!BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT)) {
      error = "BitBlt from the screen failed (" + lastErrorText() + ")";
    } else {
      // GDI may batch its calls; flushing makes sure the BitBlt has written the DIB bits before
      // they are read.
      GdiFlush();
      pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
      const auto* row = static_cast<const BYTE*>(bits);
      // Each row advances by the padded stride, not by width * 3.
      for (int y = 0; y < height; ++y, row += strideOf(width)) {
        for (int x = 0; x < width; ++x) {
          const BYTE* bgr = row + x * 3;
          // DIB bytes run blue, green, red; RGB puts them back into COLORREF order.
          pixels.push_back(RGB(bgr[2], bgr[1], bgr[0]));
        }
      }
    }
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!error.empty()) throw Failure(error);
  return pixels;
}

std::string pointText(int x, int y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace

// The PNG encoding and decoding live in screenshot_png.cpp.
bool savePng(const std::wstring& path, int width, int height, const std::vector<COLORREF>& pixels,
             std::string& error);
bool loadPng(const std::wstring& path, int& width, int& height, std::vector<COLORREF>& pixels,
             std::string& error);

Screenshot Screenshot::ofPixels(int width, int height, std::vector<COLORREF> pixels) {
  // Refuses a width times height that differs from the pixel count, e.g. 3x2 with 5 pixels.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw Failure(std::to_string(pixels.size()) + " pixels do not make a " + std::to_string(width) +
                  "x" + std::to_string(height) + " picture");
  }
  // Origin {0,0}: such a picture has no place on the screen.
  return Screenshot({0, 0}, width, height, std::move(pixels));
}

Screenshot Screenshot::load(const std::wstring& path) {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  std::string error;
  if (!loadPng(path, width, height, pixels, error)) {
    throw Failure("could not load " + utf8(path) + ": " + error);
  }
  return Screenshot({0, 0}, width, height, std::move(pixels));
}

Screenshot Screenshot::ofRect(const RECT& screen) {
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  // A rectangle with right <= left or bottom <= top is refused before any DIB is made.
  if (width <= 0 || height <= 0) {
    throw Failure("empty screen rectangle " + pointText(screen.left, screen.top) + "-" +
                  pointText(screen.right, screen.bottom));
  }
  // The rectangle's top-left is kept as the origin, yet pixel() still counts from 0.
  return Screenshot({screen.left, screen.top}, width, height, capture(screen, width, height));
}

Screenshot Screenshot::ofScreen() {
  // The virtual screen can start left of or above 0 when monitors lie there, so its origin is read
  // rather than taken as (0,0).
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return ofRect({left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 top + GetSystemMetrics(SM_CYVIRTUALSCREEN)});
}

Screenshot Screenshot::ofClientArea(const Window& window) {
  return ofRect(window.clientRect());
}

Screenshot Screenshot::ofWindow(const Window& window) {
  return ofRect(window.outerRect());
}

COLORREF Screenshot::pixel(Pixel at) const {
  // Coordinates are relative to the screenshot, not to the screen; a point outside fails rather
  // than being clamped.
  if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_) {
    throw Failure("pixel " + pointText(at.x, at.y) + " lies outside the " + std::to_string(width_) +
                  "x" + std::to_string(height_) + " screenshot");
  }
  return pixels_[static_cast<size_t>(at.y) * static_cast<size_t>(width_) +
                 static_cast<size_t>(at.x)];
}

// Converts with toPixel at the given scale, then checks bounds as above.
COLORREF Screenshot::pixel(Twips at, TwipsPerPixel scale) const {
  return pixel(toPixel(at, scale));
}

int Screenshot::count(COLORREF colour) const {
  return count(colour, {0, 0, width_, height_});
}

int Screenshot::count(COLORREF colour, const RECT& area) const {
  // The area is clamped to the picture, so parts outside add nothing: {-5,-5,10,10} on a 4x4 shot
  // counts all 16 pixels, and an inverted area counts 0.
  const int left = std::max<int>(area.left, 0);
  const int top = std::max<int>(area.top, 0);
  const int right = std::min<int>(area.right, width_);
  const int bottom = std::min<int>(area.bottom, height_);
  int found = 0;
  for (int y = top; y < bottom; ++y) {
    const COLORREF* row = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    for (int x = left; x < right; ++x) found += row[x] == colour;
  }
  return found;
}

std::wstring Screenshot::save(const std::wstring& name) const {
  const std::wstring folder = shotsDirectory();
  // Creates missing parent folders too; a folder that already exists is not an error.
  const int created = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  if (created != ERROR_SUCCESS && created != ERROR_ALREADY_EXISTS && created != ERROR_FILE_EXISTS) {
    throw Failure("could not create the folder " + utf8(folder) + " (error " +
                  std::to_string(created) + ")");
  }
  const std::wstring path = shotPath(name);
  std::string error;
  if (!savePng(path, width_, height_, pixels_, error)) {
    throw Failure("could not save " + utf8(path) + ": " + error);
  }
  return path;
}

std::wstring shotPath(const std::wstring& name) {
  std::wstring path = shotsDirectory();
  // shotsDirectory never returns an empty string, so back() has a character to read.
  if (path.back() != L'\\') path += L'\\';
  path += name;
  // Adds ".png" unless the name already ends in it in any case: "a" becomes "a.png", "b.PNG"
  // stays.
  if (path.size() < 4 || _wcsicmp(path.c_str() + path.size() - 4, L".png") != 0) path += L".png";
  return path;
}

std::wstring shotsDirectory() {
  // The variable may hold a Unix path, which windowsPath turns into a drive path; when unset it is
  // empty and the current folder is used.
  std::wstring folder = windowsPath(environmentVariable(L"PELORIN_SHOTS"));
  if (!folder.empty()) return folder;
  // The first call returns the size with the terminator, the second the length without it.
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  folder.resize(size);
  const DWORD length = GetCurrentDirectoryW(size, folder.data());
  if (length == 0 || length >= size) throw Failure("no current folder (" + lastErrorText() + ")");
  folder.resize(length);
  return folder;
}

}  // namespace e2e
