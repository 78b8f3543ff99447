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

#include "demo_app_layout.h"

namespace {

using namespace demo;

struct DemoState {
  bool otherBackground = false;
  bool markerShown = false;
  bool barShown = false;
  COLORREF markerColour = 0;
};
DemoState state;

void fill(HDC dc, const RECT& rect, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  if (!brush) return;
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void paint(HWND window) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(window, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(window, &client);
  fill(dc, client, state.otherBackground ? kOtherBackground : kBackground);
  fill(dc, kButton, kButtonColour);
  if (state.markerShown) fill(dc, kMarker, state.markerColour);
  if (state.barShown) fill(dc, kBar, kBarColour);
  EndPaint(window, &ps);
}

COLORREF markerColourForHeldKeys() {
  if (GetKeyState(VK_CONTROL) < 0) return RGB(255, 0, 0);
  if (GetKeyState(VK_SHIFT) < 0) return RGB(0, 0, 255);
  return RGB(0, 160, 0);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills everything
    case WM_LBUTTONDOWN: {
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (PtInRect(&kButton, at)) {
        state.otherBackground = !state.otherBackground;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (PtInRect(&kButton, at)) {
        state.barShown = true;
        InvalidateRect(window, &kBar, FALSE);
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        state.markerShown = !state.markerShown;
        state.markerColour = markerColourForHeldKeys();
        InvalidateRect(window, &kMarker, FALSE);
      } else if (wParam == 'I') {
        MessageBoxW(window, L"这是一条信息。", L"信息", MB_OK | MB_ICONINFORMATION);
      } else if (wParam == 'N') {
        MessageBoxW(window, L"没有图标。", L"通知", MB_OK);
      }
      return 0;
    case WM_CLOSE:
      if (MessageBoxW(window, L"你确定退出程序吗?", L"提示", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        DestroyWindow(window);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"PelorinDriverDemo";
  if (!RegisterClassExW(&windowClass)) return 1;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, kClientSize.cx, kClientSize.cy};
  if (!AdjustWindowRectEx(&frame, style, FALSE, 0)) return 1;
  const HWND window = CreateWindowExW(
      0, windowClass.lpszClassName, L"驱动演示", style, CW_USEDEFAULT, CW_USEDEFAULT,
      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  if (!CreateWindowExW(
          WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kEditBox.left,
          kEditBox.top, kEditBox.right - kEditBox.left, kEditBox.bottom - kEditBox.top, window,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditBoxId)), instance, nullptr)) {
    return 1;
  }
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
