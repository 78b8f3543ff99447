// What the reader's model asks of the window that shows it. The Win32 shell
// implements it; tests use a recording fake.
#pragma once

#include "forms/core/geometry.h"

namespace pelorin {

class ReaderHost {
 public:
  virtual ~ReaderHost() = default;

  // The exit question: "你确定退出程序吗?" with Yes (default) and No.
  virtual bool confirmExit() = 0;
  // Asks the window to close; the close request comes back through the exit
  // question like any other.
  virtual void requestClose() = 0;
  // The window's outer top-left corner, in twips of the screen.
  virtual forms::Point windowPosition() = 0;
  // Moves and sizes the window (outer rectangle, twips); returns the new
  // size of its client area in twips.
  virtual forms::Size setWindowBounds(const forms::Rect& outer) = 0;
};

}  // namespace pelorin
