#include "reader/win/single_instance.h"

namespace pelorin {

SingleInstance::SingleInstance() {
  // A named mutex in the session's namespace: the first reader creates it,
  // every later one finds it. It goes away with the process that holds it,
  // also when that process crashes.
  mutex_.reset(CreateMutexW(nullptr, FALSE, L"Local\\Pelorin.Reader.Running"));
  another_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace pelorin
