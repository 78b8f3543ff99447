// One way to own what Windows hands out: a handle freed by its own function,
// or a reference to a COM object. The owner frees it on every path out of
// the scope that made it, can hand it on (move) and can give it up
// (release).
#pragma once

#include <windows.h>
// after windows.h: COM's task allocator and IUnknown
#include <objbase.h>

#include <utility>

namespace forms::win {

// Owns a handle (or pointer) of type Handle and frees it with `Free`, any
// function taking the handle: DeleteObject, DeleteDC, CloseHandle,
// CoTaskMemFree, SysFreeString, a GDI+ disposal. A null handle means none.
template <typename Handle, auto Free>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Handle{}; }

  // Frees the handle held, if any, and holds `handle` instead.
  void reset(Handle handle = Handle{}) {
    if (handle_ != Handle{}) static_cast<void>(Free(handle_));
    handle_ = handle;
  }
  // Gives the handle up: the caller frees it from now on.
  [[nodiscard]] Handle release() { return std::exchange(handle_, Handle{}); }
  // Frees the handle held and lends the empty place to a call that makes a
  // new one through an out-parameter.
  Handle* put() {
    reset();
    return &handle_;
  }

 private:
  Handle handle_{};
};

// A GDI object: pen, brush, font, bitmap, region.
template <typename GdiHandle>
using GdiObject = UniqueHandle<GdiHandle, DeleteObject>;

// A device context made by CreateCompatibleDC or CreateDCW.
using OwnedDc = UniqueHandle<HDC, DeleteDC>;

// A kernel object: process, thread, access token, file.
using KernelHandle = UniqueHandle<HANDLE, CloseHandle>;

// The calls that open a file or a search answer INVALID_HANDLE_VALUE where
// they fail; an owner holds that as none.
inline HANDLE noneIfInvalid(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// A search begun by FindFirstFileW (given through noneIfInvalid).
using FileSearch = UniqueHandle<HANDLE, FindClose>;

namespace detail {
inline int releaseScreenDc(HDC dc) {
  return ReleaseDC(nullptr, dc);
}
// A child window is destroyed with its parent: one already gone is left be.
inline BOOL destroyWindowStillThere(HWND window) {
  return IsWindow(window) ? DestroyWindow(window) : FALSE;
}
}  // namespace detail

// The screen's device context, as GetDC(nullptr) lends it.
using ScreenDc = UniqueHandle<HDC, detail::releaseScreenDc>;
inline ScreenDc screenDc() {
  return ScreenDc(GetDC(nullptr));
}

// A window the program made and destroys, unless its parent did first.
using OwnedWindow = UniqueHandle<HWND, detail::destroyWindowStillThere>;

// Memory a system call allocated with the COM task allocator: a path from
// the shell, an item list.
template <typename Pointer>
using TaskMemory = UniqueHandle<Pointer, CoTaskMemFree>;

namespace detail {
template <typename Interface>
void releaseReference(Interface* object) {
  object->Release();
}
}  // namespace detail

// Holds one reference to a COM object and releases it.
template <typename Interface>
class ComPtr : public UniqueHandle<Interface*, detail::releaseReference<Interface>> {
  using Owner = UniqueHandle<Interface*, detail::releaseReference<Interface>>;

 public:
  using Owner::Owner;
  Interface* operator->() const { return this->get(); }
  // For calls that hand out an interface as void** (CoCreateInstance,
  // QueryInterface).
  void** putVoid() { return reinterpret_cast<void**>(this->put()); }
};

}  // namespace forms::win
