// A key message as the programs' models see it, without the platform: a press
// or a release, the key's virtual-key code, whether it repeats a key held
// down, and the modifiers held with it. The windows make one of each
// key message; the models' tables of what each key does take it.
#pragma once

namespace forms {

// The virtual-key codes the programs' keys use (the values Windows gives
// them; letters are their capitals, 'B', 'F', 'N').
namespace keys {
inline constexpr int kTab = 0x09;
inline constexpr int kEnter = 0x0D;
inline constexpr int kEscape = 0x1B;
inline constexpr int kSpace = 0x20;
inline constexpr int kPageUp = 0x21;
inline constexpr int kPageDown = 0x22;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kF3 = 0x72;
}  // namespace keys

struct KeyMessage {
  bool down = true;     // a press (WM_KEYDOWN, WM_SYSKEYDOWN); false: a release
  bool system = false;  // WM_SYSKEYDOWN or WM_SYSKEYUP: a key with Alt, or F10
  int key = 0;          // the virtual-key code
  bool repeat = false;  // a press repeated while the key is held down
  bool ctrl = false;    // the modifiers held at the time
  bool shift = false;
  bool alt = false;
};

}  // namespace forms
