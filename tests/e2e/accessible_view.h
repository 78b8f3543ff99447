// A program's window as a screen reader sees it from another process: its
// client area's IAccessible (AccessibleObjectFromWindow), the objects in it
// with their names, roles, states and places, and their default actions.
#pragma once

#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"

namespace e2e {

// oleacc's own IID_IAccessible is data of the DLL; mingw's import library
// reads it without dllimport and gets a wrong id.
inline constexpr IID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// COM for the test's thread, for as long as it lives.
class ComApartment {
 public:
  ComApartment() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (started_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool started_;
};

// One object of the client area as it was read.
struct SeenObject {
  LONG child = 0;  // its child id
  std::wstring name;
  std::wstring value;
  LONG role = 0;
  LONG state = 0;
  RECT place{};  // screen pixels
  std::wstring defaultAction;

  bool has(LONG bits) const { return (state & bits) == bits; }
};

class AccessibleView {
 public:
  explicit AccessibleView(const Window& window) {
    const HRESULT hr = AccessibleObjectFromWindow(window.handle(), OBJID_CLIENT, kIidAccessible,
                                                  reinterpret_cast<void**>(&object_));
    if (FAILED(hr) || !object_) {
      throw Failure("AccessibleObjectFromWindow failed for " + window.describe());
    }
  }
  ~AccessibleView() {
    if (object_) object_->Release();
  }
  AccessibleView(const AccessibleView&) = delete;
  AccessibleView& operator=(const AccessibleView&) = delete;

  IAccessible* get() const { return object_; }

  // The number of children, or the error the call returned.
  HRESULT childCount(LONG& count) const { return object_->get_accChildCount(&count); }

  // Every child object as it is now.
  std::vector<SeenObject> objects() const {
    std::vector<SeenObject> seen;
    LONG count = 0;
    if (FAILED(object_->get_accChildCount(&count))) return seen;
    for (LONG child = 1; child <= count; ++child) seen.push_back(read(child));
    return seen;
  }
  // The objects of that name (and role, when given).
  std::vector<SeenObject> named(const std::wstring& name, LONG role = 0) const {
    std::vector<SeenObject> found;
    for (SeenObject& o : objects()) {
      if (o.name == name && (role == 0 || o.role == role)) found.push_back(std::move(o));
    }
    return found;
  }
  // The one object of that name; throws Failure when there is none or more.
  SeenObject one(const std::wstring& name, LONG role = 0) const {
    std::vector<SeenObject> found = named(name, role);
    if (found.size() != 1) {
      throw Failure("'" + utf8(name) + "': " + std::to_string(found.size()) + " objects");
    }
    return found.front();
  }
  // Waits until an object of that name shows, for the screen to change.
  SeenObject waitFor(const std::wstring& name, LONG role = 0) const {
    waitUntil([&] { return named(name, role).size() == 1; }, "'" + utf8(name) + "' shows");
    return one(name, role);
  }
  // Runs the default action of the one object of that name.
  HRESULT doDefault(const std::wstring& name, LONG role = 0) const {
    return object_->accDoDefaultAction(childId(one(name, role).child));
  }

  static VARIANT childId(LONG child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    return id;
  }

  SeenObject read(LONG child) const {
    SeenObject o;
    o.child = child;
    const VARIANT id = childId(child);
    o.name = text(&IAccessible::get_accName, id);
    o.value = text(&IAccessible::get_accValue, id);
    o.defaultAction = text(&IAccessible::get_accDefaultAction, id);
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(object_->get_accRole(id, &v)) && v.vt == VT_I4) o.role = v.lVal;
    VariantClear(&v);
    if (SUCCEEDED(object_->get_accState(id, &v)) && v.vt == VT_I4) o.state = v.lVal;
    VariantClear(&v);
    LONG x = 0, y = 0, w = 0, h = 0;
    if (SUCCEEDED(object_->accLocation(&x, &y, &w, &h, id))) o.place = {x, y, x + w, y + h};
    return o;
  }

 private:
  std::wstring text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                    const VARIANT& id) const {
    BSTR value = nullptr;
    std::wstring out;
    if ((object_->*get)(id, &value) == S_OK && value) out.assign(value, SysStringLen(value));
    SysFreeString(value);
    return out;
  }

  IAccessible* object_ = nullptr;
};

// A client-area rectangle of pixels on the screen.
inline RECT onScreen(const Window& window, const RECT& client) {
  const RECT area = window.clientRect();
  return {client.left + area.left, client.top + area.top, client.right + area.left,
          client.bottom + area.top};
}

// "(l,t)-(r,b)" for failure messages.
inline std::string placeText(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Whether two places agree to a pixel at each edge (rounding of twips).
inline bool samePlace(const RECT& a, const RECT& b) {
  return std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 &&
         std::abs(a.right - b.right) <= 1 && std::abs(a.bottom - b.bottom) <= 1;
}

}  // namespace e2e
