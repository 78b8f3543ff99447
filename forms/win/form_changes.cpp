/*
 * Compares the form now with the looks noted at the last update to find what the window must
 * repaint. update() walks the tree from the root into walked_, each control's place clipped by its
 * parents on the way down. When the same controls come back in the same order, it compares them
 * with looks_ in place; otherwise it builds looks_ again. Each changed control adds its old and
 * new places to the returned rectangles and to changedPlaces_, and stays in changed_ until
 * painted() clears both lists. placeOf() finds, for one control, the place that walk() carries
 * down the tree.
 */
#include "forms/win/form_changes.h"

#include <algorithm>

#include "forms/win/gdi.h"
#include "forms/win/painters.h"

namespace forms::win {

RECT placeOf(const Form& form, const Control& c, const TwipsPerPixel& scale, SIZE client) {
  const RECT clientRect{0, 0, client.cx, client.cy};
  if (c.kind == ControlKind::Window) return clientRect;
  RECT pixels{};
  // A line's bounds are the box of its two ends, widened by the pen's reach on every side and one
  // more pixel right and below, because a RECT's right and bottom edges are exclusive.
  if (c.kind == ControlKind::Line) {
    const POINT from = lineStart(form, c, scale);
    const POINT to = lineEnd(form, c, scale);
    // The reach is at least one pixel: a border width of 0 counts as 1 before scaling, and a
    // result that scales to 0 still reaches 1.
    const LONG reach = std::max(1, scaledPixels(std::max(1, c.borderWidth), scale));
    pixels = {std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
              std::max(from.x, to.x) + reach + 1, std::max(from.y, to.y) + reach + 1};
  } else {
    pixels = pixelRect(form, c, scale);
  }
  // The rectangle is cut to the client area first, then to the parents' insides.
  return insideParents(form, c, scale, intersection(pixels, clientRect));
}

namespace {

bool hasPicture(const Control& control) {
  return !control.picture.empty();
}

}  // namespace

bool FormChanges::Look::matches(const Control& c, const RECT& place, bool isShown) const {
  return EqualRect(&pixels, &place) && shown == isShown && backColour == c.backColour &&
         foreColour == c.foreColour && opaque == c.opaque && border == c.border &&
         caption == c.caption && font == c.font && wordWrap == c.wordWrap && centred == c.centred &&
         picture == c.picture && stretch == c.stretch && shape == c.shape &&
         borderColour == c.borderColour && borderWidth == c.borderWidth &&
         fillStyle == c.fillStyle && fillColour == c.fillColour &&
         generation == c.drawing.generation();
}

void FormChanges::Look::take(const Control& c, const RECT& place, bool isShown) {
  pixels = place;
  shown = isShown;
  backColour = c.backColour;
  foreColour = c.foreColour;
  opaque = c.opaque;
  border = c.border;
  caption = c.caption;
  font = c.font;
  wordWrap = c.wordWrap;
  centred = c.centred;
  picture = c.picture;
  stretch = c.stretch;
  shape = c.shape;
  borderColour = c.borderColour;
  borderWidth = c.borderWidth;
  fillStyle = c.fillStyle;
  fillColour = c.fillColour;
  generation = c.drawing.generation();
}

void FormChanges::walk(const Form& form, const Control& c, const TwipsPerPixel& scale,
                       const RECT& client, Point parentOrigin, const RECT& clip, bool parentShown) {
  // The same place placeOf() gives, with the parents' part of it carried
  // down the tree instead of found again for every control.
  const bool isWindow = c.kind == ControlKind::Window;
  // Each level adds its left and top to its parent's origin, so a control inside two panels starts
  // at the sum of both panels' offsets; the window itself starts at zero.
  const Point origin =
      isWindow ? Point{} : Point{parentOrigin.x + c.rect.left, parentOrigin.y + c.rect.top};
  const RECT own = isWindow ? client : pixelRectAt(origin, c, scale);
  RECT place = client;
  if (c.kind == ControlKind::Line) {
    // A line does not use the carried clip: it asks placeOf() for its place, which finds its
    // parents again.
    place = placeOf(form, c, scale, {client.right, client.bottom});  // a line's own reach
  } else if (!isWindow) {
    place = intersection(intersection(own, client), clip);
  }
  const bool shown = parentShown && c.visible;
  // A native control is not noted, but its children are still walked below.
  if (!c.isNative()) walked_.push_back(Walked{&c, place, shown});
  if (c.children.empty()) return;
  RECT inner = client;
  if (!isWindow) {
    inner = own;
    // A border takes the sunken border's width off every side of the area the children may paint
    // in.
    if (c.border) InflateRect(&inner, -sunkenBorderWidth(), -sunkenBorderWidth());
    inner = intersection(clip, inner);
  }
  for (const Control* child : c.children) walk(form, *child, scale, client, origin, inner, shown);
}

void FormChanges::noteChange(const Noted* before, const Walked& now, std::vector<RECT>& places) {
  noteChanged(now.control);
  // The old place is repainted only if the control showed there; a control with no earlier look
  // adds only its new place.
  if (before && before->look.shown) {
    places.push_back(before->look.pixels);
    changedPlaces_.emplace_back(now.control, before->look.pixels);
  }
  if (now.shown) {
    places.push_back(now.place);
    changedPlaces_.emplace_back(now.control, now.place);
  }
  // A picture leaves the screen only with its control hidden, moved or
  // given another picture, or with a control that hides what lies under it
  // shown, hidden, moved or made see-through.
  const Control& c = *now.control;
  const bool showsPicture = hasPicture(c) || (before && !before->look.picture.empty());
  // A label that was opaque still counts as hiding what lies under it after it is made
  // see-through, since the pictures under it must be drawn again.
  const bool hides =
      c.paintsItsWholeArea() || (before && before->look.opaque && c.kind == ControlKind::Label);
  if ((showsPicture || hides) &&
      (!before || before->look.shown != now.shown || !EqualRect(&before->look.pixels, &now.place) ||
       before->look.picture != c.picture || before->look.stretch != c.stretch ||
       before->look.opaque != c.opaque))
    picturesMoved_ = true;
}

std::vector<RECT> FormChanges::update(const Form& form, const TwipsPerPixel& scale, SIZE client) {
  const RECT clientRect{0, 0, client.cx, client.cy};
  walked_.clear();
  walk(form, form.root(), scale, clientRect, Point{}, clientRect, true);
  std::vector<RECT> places;
  picturesMoved_ = false;
  // The four-iterator std::equal also requires both lists to have the same length. An empty looks_
  // (the first update, or after forget()) always takes the slower path.
  if (!looks_.empty() &&
      std::equal(looks_.begin(), looks_.end(), walked_.begin(), walked_.end(),
                 [](const Noted& was, const Walked& now) { return was.control == now.control; })) {
    // The usual case: the same controls, compared in place.
    for (std::size_t i = 0; i < walked_.size(); ++i) {
      const Walked& now = walked_[i];
      Noted& noted = looks_[i];
      if (noted.look.matches(*now.control, now.place, now.shown)) continue;
      noteChange(&noted, now, places);
      // Only changed looks are copied, so a refresh with few changes allocates nothing.
      noted.look.take(*now.control, now.place, now.shown);
    }
    return places;
  }
  // The first update, or controls added since the last: everything is
  // noted again, and compared by control where there was a look before.
  std::vector<Noted> before = std::move(looks_);
  // clear() leaves the moved-from vector empty before it is filled again.
  looks_.clear();
  const bool first = before.empty();
  // On a first update every control counts as changed, with the whole client area as its place,
  // and all pictures are taken to have moved.
  if (first) {
    places.push_back(clientRect);
    picturesMoved_ = true;
  }
  for (const Walked& now : walked_) {
    Noted& noted = looks_.emplace_back();
    noted.control = now.control;
    noted.look.take(*now.control, now.place, now.shown);
    if (first) {
      noteChanged(now.control);
      changedPlaces_.emplace_back(now.control, clientRect);
      continue;
    }
    // Rare (a form built further after it first showed): a plain search.
    const auto found = std::find_if(before.begin(), before.end(),
                                    [&](const Noted& was) { return was.control == now.control; });
    // A control with no earlier look is treated as newly added and reports only its new place.
    const Noted* was = found == before.end() ? nullptr : &*found;
    if (was && was->look.matches(*now.control, now.place, now.shown)) continue;
    noteChange(was, now, places);
  }
  return places;
}

// The linear search keeps each control in changed_ once, however many updates come before a paint.
void FormChanges::noteChanged(const Control* control) {
  // Refreshes without a paint between them (a window not shown) note a
  // control once.
  if (std::find(changed_.begin(), changed_.end(), control) == changed_.end())
    changed_.push_back(control);
}

void FormChanges::forget() {
  looks_.clear();
}

bool FormChanges::changedSincePaint(const Control& control) const {
  if (std::find(changed_.begin(), changed_.end(), &control) != changed_.end()) return true;
  // Recurses through every descendant, so a change deep inside a panel counts for the panel as
  // well.
  return std::any_of(control.children.begin(), control.children.end(),
                     [this](const Control* child) { return changedSincePaint(*child); });
}

bool FormChanges::changeMeets(const RECT& area, const Control& except) const {
  return std::any_of(changedPlaces_.begin(), changedPlaces_.end(), [&](const auto& change) {
    RECT common{};
    // Any overlap with the area counts, whether from an old place or a new one; places noted for
    // `except` are skipped.
    return change.first != &except && IntersectRect(&common, &change.second, &area);
  });
}

}  // namespace forms::win
