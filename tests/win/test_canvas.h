// A top-down 32-bit bitmap selected into its own memory device context, for
// Windows tests that draw into memory and read the pixels back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "forms/core/geometry.h"
#include "forms/win/handles.h"
#include "forms/win/top_down_bitmap.h"

namespace testing_win {

class TestCanvas {
 public:
  TestCanvas(int width, int height, forms::Colour fill = forms::rgb(255, 0, 255))
      : width_(width), height_(height) {
    const BITMAPINFO info = forms::win::topDownBitmapInfo(width, height);
    dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) return;
    bitmap_.reset(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS,
                                   reinterpret_cast<void**>(&bits_), nullptr, 0));
    if (!bitmap_ || !bits_) return;
    old_ = SelectObject(dc_.get(), bitmap_.get());
    const std::uint32_t pixel = (std::uint32_t{forms::redOf(fill)} << 16) |
                                (forms::greenOf(fill) << 8) | forms::blueOf(fill);
    for (int i = 0; i < width * height; ++i) bits_[i] = pixel;
  }
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;
  ~TestCanvas() {
    if (old_) SelectObject(dc_.get(), old_);
  }

  bool ok() const { return dc_ && bitmap_ && bits_ && old_; }
  HDC dc() const { return dc_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  RECT whole() const { return {0, 0, width_, height_}; }

  forms::Colour at(int x, int y) const {
    GdiFlush();
    const std::uint32_t p = bits_[y * width_ + x];
    return forms::rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  bool sameAs(const TestCanvas& other) const {
    GdiFlush();
    return width_ == other.width_ && height_ == other.height_ &&
           std::memcmp(bits_, other.bits_, sizeof(std::uint32_t) * width_ * height_) == 0;
  }
  // The number of pixels in [left, right) × [top, bottom) for which `test` holds.
  int count(RECT r, const std::function<bool(forms::Colour)>& test) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += test(at(x, y)) ? 1 : 0;
    }
    return n;
  }
  int count(RECT r, forms::Colour colour) const {
    return count(r, [colour](forms::Colour c) { return c == colour; });
  }

  // Saves the pixels as a 32-bit BMP file, to look at.
  void saveBmp(const std::string& path) const {
    GdiFlush();
    const BITMAPINFOHEADER header = forms::win::topDownBitmapInfo(width_, height_).bmiHeader;
    const DWORD bytes = static_cast<DWORD>(width_ * height_ * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + bytes;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(bits_), bytes);
  }

 private:
  int width_;
  int height_;
  // Released in reverse: the bitmap selected out, deleted, then the context.
  forms::win::OwnedDc dc_;
  forms::win::GdiObject<HBITMAP> bitmap_;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

}  // namespace testing_win
