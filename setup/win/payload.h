// The payload: the reader's program image, carried by the installer as its
// resource of type "CUSTOM", id 101, and written out unchanged.
#pragma once

#include <windows.h>

#include <string>

namespace setup::win {

inline constexpr WORD kPayloadResourceId = 101;

// Copies the resource of type "custom" with that id from the module into the
// file at the path, whole, at its start, in one write. The file is created
// when missing; an existing file is not shortened (delete it first). Returns
// false on any failure, with the file closed again.
bool writeResourceToFile(HMODULE module, WORD resourceId, const std::wstring& path);

}  // namespace setup::win
