// Which key messages reach the reader model, and as what. The window hands
// the model every press it receives itself, repeats too (a held Page Down
// turns page after page), with Ctrl and Shift as held where they matter
// (modifiersMatter), Alt dropped; the find box hands
// it only the keys the find panel takes (Up, Down, Enter, Escape, F3 and
// Ctrl+F), and keeps the others for typing and moving its caret. Releases
// never reach the model.
#pragma once

#include <optional>

#include "forms/core/key_message.h"

namespace pelorin {

// Where a key message arrived.
enum class KeySource { Window, FindBox };

// A press as the model takes it (ReaderModel::keyDown).
struct ReaderKeyPress {
  int key = 0;
  bool ctrl = false;
  bool shift = false;  // Shift+Tab moves back on the start screen
};

std::optional<ReaderKeyPress> readerKeyFor(const forms::KeyMessage& message, KeySource source);

// Whether Ctrl or Shift changes what `key` does in the reader: Ctrl+F opens
// find (F alone types in the find box), Shift+Tab moves back on the start
// screen. Every other key does the same with them as without, so the window
// need not ask Windows which are held.
bool modifiersMatter(int key);

}  // namespace pelorin
