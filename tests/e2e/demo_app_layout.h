// Where the demo window (demo_app.cpp) draws what, in which colours: shared
// by the window and the driver's tests of it.
#pragma once

#include <windows.h>

namespace demo {

inline constexpr SIZE kClientSize{480, 360};
inline constexpr RECT kButton{40, 40, 200, 120};
inline constexpr RECT kMarker{300, 200, 400, 300};
inline constexpr RECT kBar{40, 200, 200, 240};
inline constexpr RECT kEditBox{40, 300, 260, 324};
inline constexpr int kEditBoxId = 100;
inline constexpr COLORREF kBarColour = RGB(255, 0, 255);
inline constexpr COLORREF kBackground = 0x00FF9965;
inline constexpr COLORREF kOtherBackground = 0x0000C0FF;
inline constexpr COLORREF kButtonColour = 0x00303030;

}  // namespace demo
