/*
 * Turns raw key messages into the presses the reader model takes. Window presses pass with Ctrl
 * and Shift kept, find-box presses pass only for the find panel's keys, and releases never pass.
 */
#include "reader/core/reader_keys.h"

namespace pelorin {

std::optional<ReaderKeyPress> readerKeyFor(const forms::KeyMessage& message, KeySource source) {
  namespace keys = forms::keys;
  if (!message.down) return std::nullopt;
  const ReaderKeyPress press{message.key, message.ctrl, message.shift};
  if (source == KeySource::Window) return press;
  // A find-box message that is flagged system is dropped, even for one of the panel's keys.
  if (message.system) return std::nullopt;
  switch (message.key) {
    case keys::kUp:
    case keys::kDown:
    case keys::kEnter:
    case keys::kEscape:
    case keys::kF3:
      return press;
    case 'F':
      if (message.ctrl) return press;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool modifiersMatter(int key) {
  return key == 'F' || key == forms::keys::kTab;
}

}  // namespace pelorin
