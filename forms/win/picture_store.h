// The pictures of the running program, decoded from its resources with GDI+.
// A picture named "chapter_chart" is the RCDATA resource CHAPTER_CHART (the
// name in upper case), a PNG or JPEG file. A picture is decoded on first use
// and kept until whoever renders it has what it needs and releases it (its
// size stays known); it is decoded again should it be needed again. A name
// the program lacks gives no picture, so whatever shows it draws nothing.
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
  // 32-bit premultiplied ARGB; empty when the picture is missing.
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
  // The pixel size of the picture; 0 × 0 when there is none.
  SIZE sizeOf(std::string_view name);
  // Lets the decoded pixels go; the size stays known.
  void release(std::string_view name);
  // How long the picture took to decode last time, in milliseconds; 0 when
  // it never was.
  double decodeMs(std::string_view name) const;

  // The resource name of a picture name: ASCII letters in upper case.
  static std::wstring resourceName(std::string_view name);

 private:
  Picture decode(std::string_view name) const;
  Picture timedDecode(std::string_view name) const;

  GdiplusSession gdiplus_;  // first member: outlives the bitmaps
  HMODULE module_;
  // Every picture asked for: decoded, or released with its size kept, or
  // missing (no bitmap, 0 x 0).
  std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace forms::win
