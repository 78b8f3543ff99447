// minimal_window: the least a Windows program does to show a 1024 x 768
// picture, built like the reader (static runtimes, GDI+ from a resource,
// per-monitor dpi aware), as the baseline of the start-up and memory
// benchmarks: GDI+ decodes the picture and scales it to the display (its dpi
// / 96, less where the screen is smaller than 1024 x 768 of those), one
// window of that size is centred on the screen, and its paint copies the
// picture.
//
// Plain Win32 by design, none of the form library (its window base, its
// handle owners; only the header of a top-down bitmap): the baseline is the bare cost of the
// platform.
#include <objidl.h>
#include <windows.h>
// objidl.h first: GDI+ needs IStream.
#include <gdiplus.h>

#include <algorithm>

#include "bench/win/resource_stream.h"
#include "forms/win/top_down_bitmap.h"

namespace {

namespace gp = Gdiplus::DllExports;

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;

HBITMAP picture = nullptr;
SIZE pictureSize{};

// Device pixels per picture pixel: the screen's dpi / 96, less where the
// screen cannot show the whole picture at that.
double displayScale() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  double scale = dpi > 0 ? dpi / 96.0 : 1.0;
  scale = std::min(scale, GetSystemMetrics(SM_CXSCREEN) / static_cast<double>(kDesignWidth));
  scale = std::min(scale, GetSystemMetrics(SM_CYSCREEN) / static_cast<double>(kDesignHeight));
  return scale > 0 ? scale : 1.0;
}

// The picture decoded and drawn at `size` into a bitmap for the screen.
HBITMAP decodePicture(const wchar_t* name, SIZE size) {
  IStream* stream = bench::resourceStream(name);
  if (!stream) return nullptr;
  Gdiplus::GpBitmap* bitmap = nullptr;
  HBITMAP result = nullptr;
  if (gp::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap) {
    const BITMAPINFO info = forms::win::topDownBitmapInfo(size.cx, size.cy);
    void* bits = nullptr;
    result = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Gdiplus::GpBitmap* target = nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (result && bits &&
        gp::GdipCreateBitmapFromScan0(size.cx, size.cy, size.cx * 4, PixelFormat32bppRGB,
                                      static_cast<BYTE*>(bits), &target) == Gdiplus::Ok &&
        gp::GdipGetImageGraphicsContext(target, &graphics) == Gdiplus::Ok) {
      gp::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
      gp::GdipDrawImageRectI(graphics, bitmap, 0, 0, size.cx, size.cy);
      gp::GdipDeleteGraphics(graphics);
    }
    if (target) gp::GdipDisposeImage(target);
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
    BitBlt(dc, 0, 0, pictureSize.cx, pictureSize.cy, source, 0, 0, SRCCOPY);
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
  const double scale = displayScale();
  pictureSize = {static_cast<LONG>(kDesignWidth * scale + 0.5),
                 static_cast<LONG>(kDesignHeight * scale + 0.5)};
  picture = decodePicture(L"START_BACKGROUND", pictureSize);
  Gdiplus::GdiplusShutdown(token);
  if (!picture) return 1;

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"PelorinMinimalWindow";
  if (!RegisterClassExW(&windowClass)) return 1;
  const int left = std::max<int>(0, (GetSystemMetrics(SM_CXSCREEN) - pictureSize.cx) / 2);
  const int top = std::max<int>(0, (GetSystemMetrics(SM_CYSCREEN) - pictureSize.cy) / 2);
  HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"minimal", WS_OVERLAPPEDWINDOW, left, top,
                      pictureSize.cx, pictureSize.cy, nullptr, nullptr, instance, nullptr);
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
