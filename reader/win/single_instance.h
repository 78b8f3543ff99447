// Detects a reader that is already running in this session.
#pragma once

#include <windows.h>

#include "forms/win/handles.h"

namespace pelorin {

class SingleInstance {
 public:
  SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  // True when another reader held the lock first.
  bool anotherIsRunning() const { return another_; }

 private:
  forms::win::KernelHandle mutex_;
  bool another_ = false;
};

}  // namespace pelorin
