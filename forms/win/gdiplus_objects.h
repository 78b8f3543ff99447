// GDI+ flat-API objects owned for the length of a function (handles.h): each
// is deleted or disposed on every path out.
#pragma once

#include "forms/win/gdiplus_api.h"
#include "forms/win/handles.h"

namespace forms::win {

// An image or bitmap; release() hands it on to a longer-lived owner.
using GdiplusImage = UniqueHandle<Gdiplus::GpImage*, disposeImage>;

// Reads a bitmap's pixels, converted to premultiplied ARGB, into memory the
// caller owns (rows of `stride` bytes, top row first). A plain conversion:
// much quicker than drawing the bitmap onto another.
inline bool readPremultipliedPixels(Gdiplus::GpBitmap* bitmap, SIZE size, void* pixels,
                                    INT stride) {
  const GdiplusApi* api = gdiplus();
  if (!api) return false;
  const Gdiplus::Rect whole(0, 0, size.cx, size.cy);
  Gdiplus::BitmapData data{};
  data.Width = static_cast<UINT>(size.cx);
  data.Height = static_cast<UINT>(size.cy);
  data.Stride = stride;
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = pixels;
  if (api->bitmapLockBits(bitmap, &whole,
                          Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                          PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    return false;
  }
  return api->bitmapUnlockBits(bitmap, &data) == Gdiplus::Ok;
}

}  // namespace forms::win
