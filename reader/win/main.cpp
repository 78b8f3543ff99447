// Pelorin: an e-book for parents of pre-school children.
#include <windows.h>

#include <commctrl.h>

#include "forms/win/window.h"
#include "reader/win/reader_window.h"
#include "reader/win/single_instance.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  pelorin::SingleInstance instanceLock;
  if (instanceLock.anotherIsRunning()) {
    MessageBoxW(nullptr, L"程序已在运行中", L"提示", MB_OK);
    return 0;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  pelorin::ReaderWindow window(instance);
  if (!window.create(showCommand)) return 1;
  return forms::win::runMessageLoop(1);
}
