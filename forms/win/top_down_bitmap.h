// A 32-bit bitmap whose rows lie top-down in memory, the first row first:
// the layout GDI+ draws into and a screenshot is read in, so its pixels can
// be handed to either without turning rows around.
#pragma once

#include <windows.h>

#include <cstdint>

#include "forms/win/handles.h"

namespace forms::win {

// The header that describes such a bitmap of `width` x `height` pixels, for
// CreateDIBSection, GetDIBits or SetDIBitsToDevice.
inline BITMAPINFO topDownBitmapInfo(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

struct TopDownBitmap {
  GdiObject<HBITMAP> bitmap;        // none when Windows could not make it
  std::uint32_t* pixels = nullptr;  // width x height pixels, owned by the bitmap
  explicit operator bool() const { return bitmap && pixels; }
};

// A new such bitmap, its pixels all zero.
inline TopDownBitmap makeTopDownBitmap(SIZE size) {
  TopDownBitmap made;
  if (size.cx <= 0 || size.cy <= 0) return made;
  const BITMAPINFO info = topDownBitmapInfo(size.cx, size.cy);
  void* bits = nullptr;
  made.bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (made.bitmap) made.pixels = static_cast<std::uint32_t*>(bits);
  return made;
}

}  // namespace forms::win
