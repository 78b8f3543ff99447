// What a window of the programs shows, taken apart for comparison: its outer
// and client sizes, the place of every shown control in device pixels, the
// height of every control's font, its native child windows with their
// fonts, and the client area as the form renderer draws it (which shows every
// picture at its size). Two windows that show the same thing at the same
// scale give equal snapshots.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"
#include "forms/win/units.h"
#include "tests/win/test_canvas.h"

namespace testing_win {

struct WindowSnapshot {
  SIZE window{};
  SIZE client{};
  std::vector<std::string> places;       // "name(index) at x,y size w x h", pixels
  std::vector<std::string> fontHeights;  // "name(index) height h", pixels
  std::vector<std::string> natives;      // "class at x,y size w x h font h"
  std::unique_ptr<TestCanvas> drawn;
};

inline std::string controlName(const forms::Control& c) {
  return c.index < 0 ? c.name : c.name + "(" + std::to_string(c.index) + ")";
}

inline void collectControls(const forms::Form& form, const forms::Control& control,
                            forms::win::FormRenderer& renderer, WindowSnapshot& snapshot) {
  if (!form.isShown(control)) return;
  const forms::win::TwipsPerPixel scale = renderer.scale();
  const forms::Point origin = form.origin(control);
  const POINT at = forms::win::toPixels(origin, scale);
  const POINT corner = forms::win::toPixels(
      forms::Point{origin.x + control.rect.width, origin.y + control.rect.height}, scale);
  snapshot.places.push_back(controlName(control) + " at " + std::to_string(at.x) + "," +
                            std::to_string(at.y) + " size " + std::to_string(corner.x - at.x) +
                            " x " + std::to_string(corner.y - at.y));
  snapshot.fontHeights.push_back(controlName(control) + " height " +
                                 std::to_string(renderer.fonts().describe(control.font).lfHeight));
  for (const forms::Control* child : control.children) {
    collectControls(form, *child, renderer, snapshot);
  }
}

inline BOOL CALLBACK collectNative(HWND child, LPARAM context) {
  auto& snapshot = *reinterpret_cast<WindowSnapshot*>(context);
  if (!IsWindowVisible(child)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  LOGFONTW font{};
  if (const auto handle = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0))) {
    GetObjectW(handle, sizeof font, &font);
  }
  std::string name;
  for (const wchar_t* c = className; *c; ++c) name += static_cast<char>(*c);
  snapshot.natives.push_back(
      name + " at " + std::to_string(rect.left) + "," + std::to_string(rect.top) + " size " +
      std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top) +
      " font " + std::to_string(font.lfHeight));
  return TRUE;
}

// Handles the messages waiting for the test's thread; the quit message a
// window's end posts is dropped.
inline void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

inline WindowSnapshot snapshotOf(HWND window, const forms::Form& form,
                                 forms::win::FormRenderer& renderer) {
  pumpMessages();
  WindowSnapshot snapshot;
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  snapshot.window = {outer.right - outer.left, outer.bottom - outer.top};
  snapshot.client = {client.right, client.bottom};
  collectControls(form, form.root(), renderer, snapshot);
  EnumChildWindows(window, collectNative, reinterpret_cast<LPARAM>(&snapshot));
  snapshot.drawn = std::make_unique<TestCanvas>(client.right, client.bottom);
  if (snapshot.drawn->ok()) renderer.draw(snapshot.drawn->dc(), client);
  return snapshot;
}

// Expects two lists to be equal; names the first entry where they part.
inline void expectSameList(const std::vector<std::string>& changed,
                           const std::vector<std::string>& fresh, const char* what) {
  for (std::size_t i = 0; i < changed.size() && i < fresh.size(); ++i) {
    if (changed[i] != fresh[i]) {
      ADD_FAILURE() << what << ": \"" << changed[i] << "\" where a fresh start has \"" << fresh[i]
                    << "\"";
      return;
    }
  }
  EXPECT_EQ(changed.size(), fresh.size()) << what << ": a different number";
}

// Expects `changed` to show what `fresh` shows; names the first difference.
inline void expectSameAs(const WindowSnapshot& changed, const WindowSnapshot& fresh) {
  EXPECT_EQ(changed.window.cx, fresh.window.cx) << "window width";
  EXPECT_EQ(changed.window.cy, fresh.window.cy) << "window height";
  EXPECT_EQ(changed.client.cx, fresh.client.cx) << "client width";
  EXPECT_EQ(changed.client.cy, fresh.client.cy) << "client height";
  expectSameList(changed.places, fresh.places, "control places");
  expectSameList(changed.fontHeights, fresh.fontHeights, "font heights");
  expectSameList(changed.natives, fresh.natives, "native controls");
  ASSERT_TRUE(changed.drawn->ok() && fresh.drawn->ok()) << "a canvas could not be made";
  ASSERT_FALSE(fresh.places.empty()) << "no control shown";
  ASSERT_GT(fresh.client.cx, 0);
  ASSERT_GT(fresh.client.cy, 0);
  // The renderer drew: the canvas's own fill is gone from the middle.
  ASSERT_NE(fresh.drawn->at(fresh.client.cx / 2, fresh.client.cy / 2), forms::rgb(255, 0, 255));
  if (changed.drawn->width() != fresh.drawn->width() ||
      changed.drawn->height() != fresh.drawn->height() || changed.drawn->sameAs(*fresh.drawn)) {
    return;  // a different size is reported above
  }
  for (int y = 0; y < fresh.drawn->height(); ++y) {
    for (int x = 0; x < fresh.drawn->width(); ++x) {
      if (changed.drawn->at(x, y) != fresh.drawn->at(x, y)) {
        ADD_FAILURE() << "the client areas differ, first at pixel " << x << "," << y;
        return;
      }
    }
  }
}

}  // namespace testing_win
