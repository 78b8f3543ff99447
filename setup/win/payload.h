// The payload: the reader's program image, carried by the installer as its
// resource of type "CUSTOM", id 101, and written out unchanged.
#pragma once

#include <windows.h>

#include <string>

#include "setup/core/setup_shell.h"

namespace setup::win {

inline constexpr WORD kPayloadResourceId = 101;
// The payload's SHA-256 as the build wrote it: 64 hexadecimal digits.
inline constexpr WORD kPayloadDigestResourceId = 102;

// Copies the resource of type "custom" with that id from the module into the
// file at the path, whole, at its start, in one write; a longer file that was
// there ends where the resource ends. The file is created when missing and
// closed again whatever happens. A missing resource is FileOutcome::Failed.
FileOutcome writeResourceToFile(HMODULE module, WORD resourceId, const std::wstring& path);

// The size in bytes of that resource; 0 when the module has none.
DWORD resourceSize(HMODULE module, WORD resourceId);

// Whether the payload resource has the digest stored in the digest resource;
// false when either is missing.
bool payloadMatchesDigest(HMODULE module, WORD payloadId, WORD digestId);

}  // namespace setup::win
