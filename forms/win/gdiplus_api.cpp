#include "forms/win/gdiplus_api.h"

#include "forms/win/system_dlls.h"

namespace forms::win {

namespace {

template <typename Function>
bool resolve(HMODULE module, const char* name, Function& slot) {
  slot = procedure<Function>(module, name);
  return slot != nullptr;
}

// Loads GDI+ and resolves every function; false when anything is missing.
bool load(GdiplusApi& api) {
  const HMODULE module = loadSystemDll(L"gdiplus.dll");
  if (!module) return false;
  const bool complete = resolve(module, "GdiplusStartup", api.startup) &&
                        resolve(module, "GdiplusShutdown", api.shutdown) &&
                        resolve(module, "GdipCreateBitmapFromStream", api.createBitmapFromStream) &&
                        resolve(module, "GdipCreateBitmapFromScan0", api.createBitmapFromScan0) &&
                        resolve(module, "GdipGetImageWidth", api.getImageWidth) &&
                        resolve(module, "GdipGetImageHeight", api.getImageHeight) &&
                        resolve(module, "GdipBitmapLockBits", api.bitmapLockBits) &&
                        resolve(module, "GdipBitmapUnlockBits", api.bitmapUnlockBits) &&
                        resolve(module, "GdipDisposeImage", api.disposeImage);
  return complete;  // the DLL stays loaded for the life of the process
}

}  // namespace

const GdiplusApi* gdiplus() {
  // Function statics that need no guard: both are initialised at compile
  // time (null pointers, a constant state), so nothing of the runtime's
  // thread-safe initialisation comes in. The programs run one thread; the
  // first call loads GDI+, and the state keeps the answer.
  static GdiplusApi api;
  static enum class State { unknown, loaded, missing } state = State::unknown;
  if (state == State::unknown) state = load(api) ? State::loaded : State::missing;
  return state == State::loaded ? &api : nullptr;
}

}  // namespace forms::win
