// A picture resource of the running program (type RCDATA) as a memory
// stream for GDI+ to decode, for the benchmarks' bare baselines.
#pragma once

#include <objidl.h>
#include <shlwapi.h>
#include <windows.h>

namespace bench {

// The stream, which the caller releases; nullptr when there is no such
// resource or no memory for the stream.
inline IStream* resourceStream(const wchar_t* name) {
  HRSRC found = FindResourceW(nullptr, name, RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return nullptr;
  return SHCreateMemStream(static_cast<const BYTE*>(data), SizeofResource(nullptr, found));
}

}  // namespace bench
