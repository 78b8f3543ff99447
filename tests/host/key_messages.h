// Key messages as the windows make them, for the tables of what each key
// message reaches: a press, its repeat and its release, with modifiers.
#pragma once

#include "forms/core/key_message.h"

namespace forms::testing {

inline KeyMessage pressOf(int key) {
  return {.down = true, .key = key};
}
inline KeyMessage releaseOf(int key) {
  return {.down = false, .key = key};
}
inline KeyMessage repeatOf(int key) {
  return {.down = true, .key = key, .repeat = true};
}
inline KeyMessage withCtrl(KeyMessage message) {
  message.ctrl = true;
  return message;
}
inline KeyMessage withShift(KeyMessage message) {
  message.shift = true;
  return message;
}
// Alt held: Windows sends the key as a system key.
inline KeyMessage withAlt(KeyMessage message) {
  message.alt = true;
  message.system = true;
  return message;
}

}  // namespace forms::testing
