#include "reader/win/single_instance.h"

#include <string>

#include "reader/core/reader_traces.h"

namespace pelorin {

SingleInstance::SingleInstance() {
  // A named mutex in the session's namespace: the first reader creates it,
  // every later one finds it. It goes away with the process that holds it,
  // also when that process crashes.
  const std::wstring name(kReaderRunningLock.begin(), kReaderRunningLock.end());
  mutex_.reset(CreateMutexW(nullptr, FALSE, name.c_str()));
  another_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace pelorin
