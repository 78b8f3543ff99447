// Small keepers of GDI state, so every object a function selects is selected
// out again and every state it changes is restored, on every path out of it.
// The objects themselves are owned as handles.h says.
#pragma once

#include <windows.h>

#include "forms/win/handles.h"

namespace forms::win {

// Selects an object into a device context and selects the previous one back.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {
    if (previous_ == HGDI_ERROR) previous_ = nullptr;
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() {
    if (previous_) SelectObject(dc_, previous_);
  }
  bool ok() const { return previous_ != nullptr; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Saves a device context's state (clipping, selected objects, modes, colours)
// and restores it.
class SavedState {
 public:
  explicit SavedState(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
  ~SavedState() {
    if (level_ > 0) RestoreDC(dc_, level_);
  }
  bool ok() const { return level_ > 0; }

 private:
  HDC dc_;
  int level_;
};

// Saves a device context's clipping alone and puts it back: where nothing
// but the clip changes in between, a few hundred times cheaper than SaveDC
// and RestoreDC, which select the font, pen and brush again. Without the
// memory for a region it saves the whole state instead.
class SavedClip {
 public:
  explicit SavedClip(HDC dc) : dc_(dc), region_(CreateRectRgn(0, 0, 0, 0)) {
    had_ = region_ ? GetClipRgn(dc, region_) : -1;
    if (had_ < 0) level_ = SaveDC(dc);
  }
  SavedClip(const SavedClip&) = delete;
  SavedClip& operator=(const SavedClip&) = delete;
  ~SavedClip() {
    if (had_ >= 0) SelectClipRgn(dc_, had_ == 1 ? region_ : nullptr);
    if (level_ > 0) RestoreDC(dc_, level_);
    if (region_) DeleteObject(region_);
  }

 private:
  HDC dc_;
  HRGN region_;
  int had_ = -1;   // 1: a clip region was set, 0: none, -1: not read
  int level_ = 0;  // the state saved whole, when the clip could not be read
};

// A bitmap compatible with a device context, kept selected in a memory
// device context of its own for as long as it lives, so it can be painted
// into and copied from without being selected each time.
class BitmapSurface {
 public:
  BitmapSurface(HDC compatibleWith, SIZE size)
      : dc_(CreateCompatibleDC(compatibleWith)),
        bitmap_(dc_ ? CreateCompatibleBitmap(compatibleWith, size.cx, size.cy) : nullptr),
        selected_(dc_.get(), bitmap_.get()),
        size_(size) {}
  BitmapSurface(const BitmapSurface&) = delete;
  BitmapSurface& operator=(const BitmapSurface&) = delete;
  // False when Windows could not make or select the bitmap.
  bool ok() const { return selected_.ok(); }
  HDC dc() const { return dc_.get(); }
  SIZE size() const { return size_; }

 private:
  // Released in reverse: the bitmap selected out, deleted, then the context.
  OwnedDc dc_;
  GdiObject<HBITMAP> bitmap_;
  Selection selected_;
  SIZE size_;
};

inline bool isEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

inline RECT intersection(const RECT& a, const RECT& b) {
  RECT out{};
  if (!IntersectRect(&out, &a, &b)) return RECT{};
  return out;
}

inline RECT shifted(RECT r, POINT by) {
  OffsetRect(&r, by.x, by.y);
  return r;
}

}  // namespace forms::win
