// The pictures of the running program, decoded from its resources with GDI+.
// A picture named "chapter_chart" is the RCDATA resource CHAPTER_CHART (the
// name in upper case), a PNG or JPEG file. A picture's size is read from its
// file's header, without decoding it; a picture is decoded on first use and
// kept until whoever renders it has what it needs and releases it (its size
// stays known); it is decoded again should it be needed again. A name the
// program lacks gives no picture, so whatever shows it draws nothing.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "forms/win/gdiplus_api.h"
#include "forms/win/gdiplus_session.h"
#include "forms/win/handles.h"

namespace forms::win {

// A decoded picture, disposed of with the store.
struct Picture {
  // The file's bytes the decoder reads from, for as long as the bitmap is
  // there (GDI+ may read them only when the pixels are asked for).
  ComPtr<IStream> stream;
  // The decoder's bitmap, in whatever pixel format the file has: its pixels
  // are read once, converted to premultiplied ARGB, straight into whatever
  // shows them (readPremultipliedPixels). Empty when the picture is missing.
  UniqueHandle<Gdiplus::GpBitmap*, disposeImage> bitmap;
  SIZE size{};          // in pixels
  double decodeMs = 0;  // how long decoding it took, last time
};

class PictureStore {
 public:
  // Pictures come from `module`'s resources; nullptr is the program itself.
  explicit PictureStore(HMODULE module = nullptr);
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The picture, or nullptr when there is no such resource or it does not
  // decode.
  const Picture* find(std::string_view name);
  // The pixel size of the picture, from its file's header; 0 × 0 when there
  // is none.
  SIZE sizeOf(std::string_view name);
  // Lets the decoded pixels go; the size stays known.
  void release(std::string_view name);
  // How long the picture took to decode last time, in milliseconds; 0 when
  // it never was.
  double decodeMs(std::string_view name) const;

  // How many pictures were decoded (missing ones not counted), for tests and
  // benchmarks.
  int decodeCount() const { return decodes_; }

  // The resource name of a picture name: ASCII letters in upper case.
  static std::wstring resourceName(std::string_view name);

 private:
  struct FileBytes {
    const void* data = nullptr;
    DWORD size = 0;
  };
  FileBytes fileOf(std::string_view name) const;
  Picture decode(std::string_view name) const;
  Picture timedDecode(std::string_view name);

  GdiplusSession gdiplus_;  // first member: outlives the bitmaps
  HMODULE module_;
  // Every picture asked for: decoded, or released with its size kept, or
  // missing (no bitmap, 0 x 0).
  std::map<std::string, Picture, std::less<>> pictures_;
  int decodes_ = 0;
};

}  // namespace forms::win
