// The desktop the tests run on: a Wine virtual desktop of the size the test
// was registered with, with or without a taskbar.
#pragma once

#include <windows.h>

namespace e2e {

SIZE screenSize();  // the primary screen in pixels (SM_CXSCREEN, SM_CYSCREEN)
RECT workArea();    // the screen less the taskbar (SPI_GETWORKAREA)

}  // namespace e2e
