// A small window for testing the end-to-end driver itself (never shipped).
//
//   client area   480 x 360 pixels (7200 x 5400 twips), background kBackground
//   the button    pixels (40,40)-(200,120): a click inside swaps the background
//                 between kBackground and kOtherBackground
//   double click  on the button (the first click swaps the background as
//                 ever) shows the bar, pixels (40,200)-(200,240), magenta
//   Space         shows or hides the marker, pixels (300,200)-(400,300): green,
//                 blue with Shift held, red with Ctrl held
//   edit box      pixels (40,300)-(260,324), control id 100, for typed text
//   I             shows an information box ("信息", OK, information icon)
//   N             shows a plain box ("通知", OK, no icon)
//   closing       asks "你确定退出程序吗?" (title "提示", Yes/No, question icon);
//                 Yes ends the program with exit code 0, No keeps it
#include <windows.h>

#include "forms/win/handles.h"
#include "forms/win/window.h"
#include "tests/e2e/demo_app_layout.h"

namespace {

using namespace demo;

void fill(HDC dc, const RECT& rect, COLORREF colour) {
  const forms::win::GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  if (brush) FillRect(dc, &rect, brush.get());
}

COLORREF markerColourForHeldKeys() {
  if (GetKeyState(VK_CONTROL) < 0) return RGB(255, 0, 0);
  if (GetKeyState(VK_SHIFT) < 0) return RGB(0, 0, 255);
  return RGB(0, 160, 0);
}

class DemoWindow : public forms::win::Window {
 public:
  // Makes the window with its edit box and shows it; false when Windows refused.
  bool open(HINSTANCE instance, int show) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, kClientSize.cx, kClientSize.cy};
    if (!AdjustWindowRectEx(&frame, style, FALSE, 0)) return false;
    if (!create(instance, {.name = L"PelorinDriverDemo", .style = CS_DBLCLKS},
                {.style = style,
                 .title = L"驱动演示",
                 .width = frame.right - frame.left,
                 .height = frame.bottom - frame.top})) {
      return false;
    }
    if (!CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kEditBox.left,
            kEditBox.top, kEditBox.right - kEditBox.left, kEditBox.bottom - kEditBox.top, handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditBoxId)), instance, nullptr)) {
      return false;
    }
    ShowWindow(handle(), show);
    UpdateWindow(handle());
    return true;
  }

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT:
        paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills everything
      case WM_LBUTTONDOWN: {
        const POINT at = forms::win::mousePoint(lParam);
        if (PtInRect(&kButton, at)) {
          otherBackground_ = !otherBackground_;
          InvalidateRect(handle(), nullptr, FALSE);
        }
        return 0;
      }
      case WM_LBUTTONDBLCLK: {
        const POINT at = forms::win::mousePoint(lParam);
        if (PtInRect(&kButton, at)) {
          barShown_ = true;
          InvalidateRect(handle(), &kBar, FALSE);
        }
        return 0;
      }
      case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
          markerShown_ = !markerShown_;
          markerColour_ = markerColourForHeldKeys();
          InvalidateRect(handle(), &kMarker, FALSE);
        } else if (wParam == 'I') {
          MessageBoxW(handle(), L"这是一条信息。", L"信息", MB_OK | MB_ICONINFORMATION);
        } else if (wParam == 'N') {
          MessageBoxW(handle(), L"没有图标。", L"通知", MB_OK);
        }
        return 0;
      case WM_CLOSE:
        if (MessageBoxW(handle(), L"你确定退出程序吗?", L"提示", MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
          DestroyWindow(handle());
        }
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        return defaultHandling(message, wParam, lParam);
    }
  }

  void paint() {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(handle(), &ps);
    if (!dc) return;
    RECT client;
    GetClientRect(handle(), &client);
    fill(dc, client, otherBackground_ ? kOtherBackground : kBackground);
    fill(dc, kButton, kButtonColour);
    if (markerShown_) fill(dc, kMarker, markerColour_);
    if (barShown_) fill(dc, kBar, kBarColour);
    EndPaint(handle(), &ps);
  }

  bool otherBackground_ = false;
  bool markerShown_ = false;
  bool barShown_ = false;
  COLORREF markerColour_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  DemoWindow window;
  if (!window.open(instance, show)) return 1;
  return forms::win::runMessageLoop(1);
}
