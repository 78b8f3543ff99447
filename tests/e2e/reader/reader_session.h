// The reader program under test: starting it, clicking its hot spots, and
// looking at what it shows. Shared by the reader's end-to-end tests.
#pragma once

#include <windows.h>

#include <string>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/reader_geometry.h"

namespace reader_e2e {

// The file in which the reader keeps the place it was left at, in the test
// prefix's roaming application data.
std::wstring readingRecordFile();

class ReaderSession {
 public:
  // What the reader finds of its last run: nothing (a first start, what
  // every test expects but those of the remembered place), or the record
  // file as the last run or the test left it.
  enum class LastRun { Forgotten, Kept };

  // Starts Pelorin.exe and waits for its start window. `shotPrefix` starts the
  // names of the screenshots this session saves.
  explicit ReaderSession(std::wstring shotPrefix, LastRun lastRun = LastRun::Forgotten);

  e2e::Process& process() { return process_; }
  const e2e::Window& window() const { return window_; }
  ReaderGeometry geometry() const { return ReaderGeometry::of(window_); }

  // A real click in the middle of a hot spot; a real key stroke.
  void click(const Area& area) const { window_.click(devicePixel(area.centre())); }
  void key(UINT virtualKey, e2e::Modifiers modifiers = e2e::kNoModifiers) const {
    window_.key(virtualKey, modifiers);
  }

  e2e::Screenshot clientShot() const { return e2e::Screenshot::ofClientArea(window_); }
  // Saves the whole screen as "<prefix>-<desktop>-<NN>-<step>.png", then
  // returns a shot of the client area (nothing runs in between).
  e2e::Screenshot saveStep(const std::wstring& step);

  // Where the window stands: at the start size where it stood, or over the
  // whole screen.
  bool atRect(const RECT& expected) const;
  bool fullScreen() const { return atRect(geometry().fullScreen()); }

  // The exit question asked after a close request; throws e2e::Failure when
  // no message box comes.
  e2e::MessageDialog waitForQuestion() const { return e2e::MessageDialog::waitFor(process_); }

 private:
  e2e::Process process_;
  e2e::Window window_;
  std::wstring shotPrefix_;
  int step_ = 0;
};

// "(left,top)-(right,bottom)" for failure messages.
std::string rectText(const RECT& rect);

// "1024x768", "1920x1080-taskbar" or "3840x2160-192dpi": names the desktop
// in screenshot names.
std::wstring desktopName();

// The reader's program in the Windows build.
std::wstring readerProgram();

}  // namespace reader_e2e
