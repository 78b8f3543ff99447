// The GDI+ flat functions the forms use, from the system's gdiplus.dll,
// loaded and resolved once on first use. The program does not import GDI+:
// the loader would look for it in the program's folder before the program
// could restrict its DLL search (system_dlls.h).
#pragma once

#include <objidl.h>
#include <windows.h>
// objidl.h first: GDI+ needs IStream.
#include <gdiplus.h>

namespace forms::win {

namespace gp = Gdiplus::DllExports;

struct GdiplusApi {
  decltype(&Gdiplus::GdiplusStartup) startup;
  decltype(&Gdiplus::GdiplusShutdown) shutdown;
  decltype(&gp::GdipCreateBitmapFromStream) createBitmapFromStream;
  decltype(&gp::GdipCreateBitmapFromScan0) createBitmapFromScan0;
  decltype(&gp::GdipGetImageWidth) getImageWidth;
  decltype(&gp::GdipGetImageHeight) getImageHeight;
  decltype(&gp::GdipBitmapLockBits) bitmapLockBits;
  decltype(&gp::GdipBitmapUnlockBits) bitmapUnlockBits;
  decltype(&gp::GdipDisposeImage) disposeImage;
};

// GDI+ with every function above, or nullptr when the system lacks the DLL
// or any of them: the forms then show no pictures.
const GdiplusApi* gdiplus();

// The disposal, for owners of GDI+ objects (handles.h). Only objects GDI+
// made are ever handed to them, so GDI+ is there.
inline Gdiplus::GpStatus disposeImage(Gdiplus::GpImage* image) {
  return gdiplus()->disposeImage(image);
}

}  // namespace forms::win
