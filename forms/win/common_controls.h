// The common controls (edit boxes, buttons, the progress bar's classes in
// their themed version 6), from the system's comctl32.dll, loaded on first use.
#pragma once

#include <windows.h>

namespace forms::win {

// Registers the classes of `classes` (ICC_* flags). False when the system's
// common controls are missing; the plain window classes serve then.
bool initCommonControls(DWORD classes);

}  // namespace forms::win
