// Starts GDI+ for as long as the object lives. Sessions nest: each one starts
// and shuts down its own token, so any number may be alive at once.
#pragma once

#include <windows.h>

#include <cstdint>

namespace forms::win {

class GdiplusSession {
 public:
  GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  ~GdiplusSession();

  // False when GDI+ is missing or could not be started; nothing can be
  // decoded then.
  bool ok() const { return started_; }

 private:
  ULONG_PTR token_ = 0;
  bool started_ = false;
};

}  // namespace forms::win
