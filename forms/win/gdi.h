// Small owners of GDI state, so every object a function makes or selects is
// released or restored on every path out of it.
#pragma once

#include <windows.h>

#include <utility>

namespace forms::win {

// Owns a GDI object (pen, brush, font, bitmap, region) and deletes it.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  ~GdiObject() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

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

// A memory device context compatible with another one.
class MemoryDc {
 public:
  explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HDC dc_;
};

// A bitmap compatible with a device context, kept selected in a memory
// device context of its own for as long as it lives, so it can be painted
// into and copied from without being selected each time.
class BitmapSurface {
 public:
  BitmapSurface(HDC compatibleWith, SIZE size)
      : dc_(CreateCompatibleDC(compatibleWith)),
        bitmap_(dc_ ? CreateCompatibleBitmap(compatibleWith, size.cx, size.cy) : nullptr),
        size_(size) {
    if (dc_ && bitmap_) original_ = SelectObject(dc_, bitmap_);
    if (original_ == HGDI_ERROR) original_ = nullptr;
  }
  BitmapSurface(const BitmapSurface&) = delete;
  BitmapSurface& operator=(const BitmapSurface&) = delete;
  ~BitmapSurface() {
    if (original_) SelectObject(dc_, original_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  // False when Windows could not make or select the bitmap.
  bool ok() const { return original_ != nullptr; }
  HDC dc() const { return dc_; }
  SIZE size() const { return size_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ original_ = nullptr;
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
