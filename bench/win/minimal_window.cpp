// minimal_window: the least a Windows program does to show a 1024 x 768
// picture, built like the reader (static runtimes, GDI+ from a resource), as
// the baseline of the start-up and memory benchmarks: GDI+ decodes the
// picture, one window of 1024 x 768 pixels is centred on the screen, and its
// paint copies the picture.
//
// Plain Win32 by design, none of the form library (its window base, its
// handle owners): the baseline is the bare cost of the platform.
#include <objidl.h>
#include <windows.h>
// objidl.h first: GDI+ needs IStream.
#include <gdiplus.h>

#include <algorithm>

#include "resource_stream.h"

namespace {

namespace gp = Gdiplus::DllExports;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

HBITMAP picture = nullptr;

HBITMAP decodePicture(const wchar_t* name) {
  IStream* stream = bench::resourceStream(name);
  if (!stream) return nullptr;
  Gdiplus::GpBitmap* bitmap = nullptr;
  HBITMAP result = nullptr;
  if (gp::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap) {
    if (gp::GdipCreateHBITMAPFromBitmap(bitmap, &result, 0) != Gdiplus::Ok) result = nullptr;
    gp::GdipDisposeImage(bitmap);
  }
  stream->Release();
  return result;
}

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (!dc) return;
  if (HDC source = CreateCompatibleDC(dc)) {
    const HGDIOBJ previous = SelectObject(source, picture);
    BitBlt(dc, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
  }
  EndPaint(window, &ps);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  picture = decodePicture(L"START_BACKGROUND");
  Gdiplus::GdiplusShutdown(token);
  if (!picture) return 1;

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"PelorinMinimalWindow";
  if (!RegisterClassExW(&windowClass)) return 1;
  const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2);
  const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"minimal", WS_OVERLAPPEDWINDOW, left,
                                top, kWidth, kHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(picture);
  return static_cast<int>(message.wParam);
}
