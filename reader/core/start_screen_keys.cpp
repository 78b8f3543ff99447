#include "reader/core/start_screen_keys.h"

#include "reader/core/reader_model.h"

namespace pelorin {

namespace {

// The mark stands 2 design pixels outside the caption.
constexpr std::int32_t kMarkMargin = 30;

}  // namespace

const forms::Control* StartScreenKeys::press(int virtualKey, bool shift) {
  // A key the start screen has no use for changes nothing, the mark neither.
  switch (virtualKey) {
    case kKeyTab:
      marksShown_ = true;
      focus_ = (focus_ + (shift ? kStops - 1 : 1)) % kStops;
      return nullptr;
    case kKeyEnter:
    case kKeySpace:
      marksShown_ = true;
      return &focus();
    case kKeyEscape:
      marksShown_ = true;
      return &controls_.exitLink;
    default:
      return nullptr;
  }
}

const forms::Control& StartScreenKeys::focus() const {
  switch (focus_) {
    case kIntroduction:
      return controls_.introductionLink;
    case kExit:
      return controls_.exitLink;
    default:
      return controls_.enterArea;
  }
}

forms::Rect StartScreenKeys::focusMarkRect(const forms::Form& form) const {
  if (!marksShown_) return {};
  // The enter area is the ball; its caption "点击进入" is what the mark rings.
  const forms::Control& focused = focus();
  const forms::Control& ringed =
      &focused == &controls_.enterArea ? controls_.enterCaption : focused;
  const forms::Point origin = form.origin(ringed);
  return {origin.x - kMarkMargin, origin.y - kMarkMargin, ringed.rect.width + 2 * kMarkMargin,
          ringed.rect.height + 2 * kMarkMargin};
}

}  // namespace pelorin
