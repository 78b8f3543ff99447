#include "tests/e2e/driver/desktop.h"

#include "tests/e2e/driver/wait.h"

namespace e2e {

SIZE screenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT workArea() {
  RECT area{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    throw Failure("no work area (" + lastErrorText() + ")");
  }
  return area;
}

}  // namespace e2e
