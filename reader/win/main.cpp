// Pelorin: an e-book for parents of pre-school children.
#include <windows.h>

#include <commctrl.h>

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
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
