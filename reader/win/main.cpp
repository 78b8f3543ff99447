// Pelorin: an e-book for parents of pre-school children.
#include <windows.h>

#include "forms/win/system_dlls.h"
#include "forms/win/window.h"
#include "reader/win/reader_window.h"
#include "reader/win/single_instance.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // First of all: a copy run from a downloads folder loads no DLL from there.
  forms::win::restrictDllSearchToSystemFolder();
  pelorin::SingleInstance instanceLock;
  if (instanceLock.anotherIsRunning()) {
    MessageBoxW(nullptr, L"程序已在运行中", L"提示", MB_OK);
    return 0;
  }
  // The common controls load with the first native control (the find box),
  // not before the start screen shows.

  pelorin::ReaderWindow window(instance);
  if (!window.create(showCommand)) return 1;
  return forms::win::runMessageLoop(
      1, [&window](const MSG& message) { return window.routeFindKey(message); });
}
