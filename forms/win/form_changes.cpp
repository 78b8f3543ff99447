#include "forms/win/form_changes.h"

#include <algorithm>

#include "forms/win/gdi.h"
#include "forms/win/painters.h"

namespace forms::win {

RECT placeOf(const Form& form, const Control& c, const TwipsPerPixel& scale, SIZE client) {
  const RECT clientRect{0, 0, client.cx, client.cy};
  if (c.kind == ControlKind::Window) return clientRect;
  RECT pixels{};
  if (c.kind == ControlKind::Line) {
    const POINT from = lineStart(form, c, scale);
    const POINT to = lineEnd(form, c, scale);
    const LONG reach = std::max(1, scaledPixels(std::max(1, c.borderWidth), scale));
    pixels = {std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
              std::max(from.x, to.x) + reach + 1, std::max(from.y, to.y) + reach + 1};
  } else {
    pixels = pixelRect(form, c, scale);
  }
  return insideParents(form, c, scale, intersection(pixels, clientRect));
}

bool FormChanges::Look::operator==(const Look& o) const {
  return EqualRect(&pixels, &o.pixels) && shown == o.shown && backColour == o.backColour &&
         foreColour == o.foreColour && opaque == o.opaque && border == o.border &&
         caption == o.caption && font == o.font && wordWrap == o.wordWrap && centred == o.centred &&
         picture == o.picture && stretch == o.stretch && shape == o.shape &&
         borderColour == o.borderColour && borderWidth == o.borderWidth &&
         fillStyle == o.fillStyle && fillColour == o.fillColour && generation == o.generation;
}

FormChanges::Look FormChanges::lookOf(const Form& form, const Control& c,
                                      const TwipsPerPixel& scale, SIZE client) {
  Look look;
  look.pixels = placeOf(form, c, scale, client);
  look.shown = form.isShown(c);
  look.backColour = c.backColour;
  look.foreColour = c.foreColour;
  look.opaque = c.opaque;
  look.border = c.border;
  look.caption = c.caption;
  look.font = c.font;
  look.wordWrap = c.wordWrap;
  look.centred = c.centred;
  look.picture = c.picture;
  look.stretch = c.stretch;
  look.shape = c.shape;
  look.borderColour = c.borderColour;
  look.borderWidth = c.borderWidth;
  look.fillStyle = c.fillStyle;
  look.fillColour = c.fillColour;
  look.generation = c.drawing.generation();
  return look;
}

void FormChanges::noteLooks(const Form& form, const Control& control, const TwipsPerPixel& scale,
                            SIZE client, std::map<const Control*, Look>& looks) {
  if (!control.isNative()) looks.emplace(&control, lookOf(form, control, scale, client));
  for (const Control* child : control.children) noteLooks(form, *child, scale, client, looks);
}

std::vector<RECT> FormChanges::update(const Form& form, const TwipsPerPixel& scale, SIZE client) {
  std::map<const Control*, Look> looks;
  noteLooks(form, form.root(), scale, client, looks);
  std::vector<RECT> places;
  if (looks_.empty()) {
    places.push_back({0, 0, client.cx, client.cy});
    for (const auto& entry : looks) {
      noteChanged(entry.first);
      changedPlaces_.emplace_back(entry.first, places.back());
    }
  } else {
    for (const auto& [control, look] : looks) {
      auto before = looks_.find(control);
      if (before != looks_.end() && before->second == look) continue;
      noteChanged(control);
      if (before != looks_.end() && before->second.shown) {
        places.push_back(before->second.pixels);
        changedPlaces_.emplace_back(control, before->second.pixels);
      }
      if (look.shown) {
        places.push_back(look.pixels);
        changedPlaces_.emplace_back(control, look.pixels);
      }
    }
  }
  looks_ = std::move(looks);
  return places;
}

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
  return std::any_of(control.children.begin(), control.children.end(),
                     [this](const Control* child) { return changedSincePaint(*child); });
}

bool FormChanges::changeMeets(const RECT& area, const Control& except) const {
  return std::any_of(changedPlaces_.begin(), changedPlaces_.end(), [&](const auto& change) {
    RECT common{};
    return change.first != &except && IntersectRect(&common, &change.second, &area);
  });
}

}  // namespace forms::win
