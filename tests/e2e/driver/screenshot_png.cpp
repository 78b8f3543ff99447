// PNG files through GDI+, which every Windows has (Wine too).
#include <windows.h>
// GDI+ needs the COM types that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <algorithm>
#include <string>
#include <vector>

// GDI+'s headers use min and max unqualified.
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace e2e {

namespace {

namespace gp = Gdiplus::DllExports;

// Finds the CLSID of GDI+'s PNG encoder by matching the MIME type in the list of installed
// encoders. Returns false when GDI+ reports no encoders, cannot fill the list, or has no PNG
// entry. Like every GDI+ call, it must run between GdiplusStartup and GdiplusShutdown.
bool pngEncoder(CLSID& encoder) {
  UINT count = 0;
  UINT bytes = 0;
  if (gp::GdipGetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  // The size query gives one byte count that covers the ImageCodecInfo array and the strings it
  // points into. So the buffer is raw bytes cast to the array, not a vector of structs.
  std::vector<BYTE> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (gp::GdipGetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      encoder = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

// Writes the pixels, rows top to bottom, to a PNG at path. On failure it puts the reason in error
// and returns false. GDI+ starts and shuts down inside each call, so nothing is kept between
// saves. error must come in empty, because the result is true only when error is still empty at
// the end.
bool savePng(const std::wstring& path, int width, int height, const std::vector<COLORREF>& pixels,
             std::string& error) {
  // 24 bits per pixel in memory order blue, green, red; rows padded to four bytes.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> rows(static_cast<size_t>(stride) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    BYTE* row = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < width; ++x) {
      const COLORREF colour = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
      row[x * 3] = GetBValue(colour);
      row[x * 3 + 1] = GetGValue(colour);
      row[x * 3 + 2] = GetRValue(colour);
    }
  }
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    error = "GDI+ did not start";
    return false;
  }
  CLSID encoder{};
  Gdiplus::GpBitmap* bitmap = nullptr;
  // The else-if chain stops at the first step that fails. Whatever was made before that is still
  // disposed below, before shutdown.
  if (!pngEncoder(encoder)) {
    error = "GDI+ has no PNG encoder";
  } else if (gp::GdipCreateBitmapFromScan0(width, height, stride, PixelFormat24bppRGB, rows.data(),
                                           &bitmap) != Gdiplus::Ok) {
    error = "GDI+ could not make a bitmap";
  } else if (gp::GdipSaveImageToFile(bitmap, path.c_str(), &encoder, nullptr) != Gdiplus::Ok) {
    error = "GDI+ could not write the file";
  }
  // The bitmap must be disposed before GdiplusShutdown; after shutdown, GDI+ objects may no longer
  // be used.
  if (bitmap) gp::GdipDisposeImage(bitmap);
  Gdiplus::GdiplusShutdown(token);
  return error.empty();
}

// Reads the file into COLORREF rows, top to bottom. width, height and pixels are written only once
// the pixels are locked, so a failed load leaves them as they were. Sizes of zero or above 0x7FFF
// are refused, which keeps the int casts and width times height within range.
bool loadPng(const std::wstring& path, int& width, int& height, std::vector<COLORREF>& pixels,
             std::string& error) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    error = "GDI+ did not start";
    return false;
  }
  Gdiplus::GpBitmap* bitmap = nullptr;
  UINT imageWidth = 0;
  UINT imageHeight = 0;
  if (gp::GdipCreateBitmapFromFile(path.c_str(), &bitmap) != Gdiplus::Ok) {
    error = "GDI+ could not read the file";
  } else if (gp::GdipGetImageWidth(bitmap, &imageWidth) != Gdiplus::Ok ||
             gp::GdipGetImageHeight(bitmap, &imageHeight) != Gdiplus::Ok || imageWidth == 0 ||
             imageHeight == 0 || imageWidth > 0x7FFF || imageHeight > 0x7FFF) {
    error = "GDI+ found no usable size in the file";
  } else {
    const Gdiplus::GpRect all{0, 0, static_cast<INT>(imageWidth), static_cast<INT>(imageHeight)};
    Gdiplus::BitmapData data{};
    // Locking as PixelFormat24bppRGB has GDI+ convert whatever format the file holds into the
    // blue, green, red byte layout that savePng writes. Stride is signed, so the row offset is
    // computed as a signed product.
    if (gp::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB,
                               &data) != Gdiplus::Ok) {
      error = "GDI+ could not convert the pixels";
    } else {
      width = static_cast<int>(imageWidth);
      height = static_cast<int>(imageHeight);
      pixels.clear();
      pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
      for (int y = 0; y < height; ++y) {
        const BYTE* row =
            static_cast<const BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < width; ++x) {
          const BYTE* bgr = row + x * 3;
          // RGB takes red first, and the bytes in memory are blue, green, red, so they are read in
          // reverse.
          pixels.push_back(RGB(bgr[2], bgr[1], bgr[0]));
        }
      }
      // The bits are unlocked before the bitmap is disposed below.
      gp::GdipBitmapUnlockBits(bitmap, &data);
    }
  }
  if (bitmap) gp::GdipDisposeImage(bitmap);
  Gdiplus::GdiplusShutdown(token);
  return error.empty();
}

}  // namespace e2e
