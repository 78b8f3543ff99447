#include "forms/win/new_text_painter.h"

#include <vector>

#include "forms/win/gdi.h"
#include "forms/win/text_on_ground.h"

namespace forms::win {

bool NewTextPainter::paint(FormRenderer& r, HDC windowDc, const RECT& area) {
  const Control* panel = panelWithNewText(r, area);
  return panel && paintNewText(r, windowDc, *panel, area);
}

const Control* NewTextPainter::panelWithNewText(const FormRenderer& r, const RECT& area) const {
  const Control* found = nullptr;
  findNewText(r, r.form_.root(), area, found);
  if (!found) return nullptr;
  // Only the panel's part of the area goes straight; the rest (an article
  // opened: the reader's side pictures around the page) is composed.
  const RECT straight = intersection(r.placeOf(*found), area);
  RECT mark{};
  if (IntersectRect(&mark, &r.focusMarkPixels_, &straight))
    return nullptr;  // drawn over the buffer
  return paintedOver(r, *found, straight) ? nullptr : found;
}

void NewTextPainter::findNewText(const FormRenderer& r, const Control& control, const RECT& area,
                                 const Control*& found) const {
  if (!control.visible || control.isNative()) return;
  if (control.kind == ControlKind::Panel && control.persistent && !control.border &&
      control.picture.empty() && !control.drawing.ops().empty() &&
      r.rasters_.isNew(control, r.panelSize(control)) &&
      !isEmpty(intersection(r.placeOf(control), area))) {
    found = &control;  // the last found is the topmost
  }
  for (const Control* child : control.children) findNewText(r, *child, area, found);
}

bool NewTextPainter::paintedOver(const FormRenderer& r, const Control& panel,
                                 const RECT& area) const {
  bool passed = false;
  return paintedAfter(r, r.form_.root(), panel, area, passed);
}

bool NewTextPainter::paintedAfter(const FormRenderer& r, const Control& control,
                                  const Control& panel, const RECT& area, bool& passed) const {
  if (&control == &panel) {
    passed = true;  // its own controls paint in their places, composed apart
    return false;
  }
  if (!control.visible) return false;
  if (passed && !control.isNative() && !isEmpty(intersection(r.placeOf(control), area)))
    return true;
  for (const Control* child : control.children)
    if (paintedAfter(r, *child, panel, area, passed)) return true;
  return false;
}

namespace {

LONG areaOf(const RECT& r) {
  return (r.right - r.left) * (r.bottom - r.top);
}

// Joins boxes lying close together into their bounds, when the bounds are
// not much larger than the boxes: each box is cut out of the straight
// text's clip and added to the buffer's, and every piece of a clip region
// costs each call drawing near it.
void joinNearby(std::vector<RECT>& boxes) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j) {
        RECT bounds{};
        UnionRect(&bounds, &boxes[i], &boxes[j]);
        if (areaOf(bounds) > 2 * (areaOf(boxes[i]) + areaOf(boxes[j]))) continue;
        boxes[i] = bounds;
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
}

}  // namespace

bool NewTextPainter::paintNewText(FormRenderer& r, HDC windowDc, const Control& panel,
                                  const RECT& area) {
  const RECT panelRect = pixelRect(r.form_, panel, r.scale_);
  const TextOnGround text(windowDc, panel.drawing, panelRect, r.fonts_, r.scale_);
  if (!text.ok()) return false;
  const RECT straight = intersection(r.placeOf(panel), area);
  // A control that stays as it was keeps its pixels when the window shows
  // the last frame and they cannot depend on the panel: it paints every
  // pixel of its area itself (the colour swatches over a recoloured page),
  // or the ground under it is the same and no text, old or new, reaches
  // under it (the buttons over a turned page). The others are composed in
  // the buffer.
  RECT lastInk{};
  Colour lastGround = 0;
  const bool groundKept =
      r.rasters_.lastStraight(panel, lastInk, lastGround) && lastGround == panel.backColour;
  RECT ink{};
  UnionRect(&ink, &lastInk, &text.inkBounds());
  std::vector<RECT> kept;
  std::vector<RECT> composed;
  for (const Control* child : panel.children) {
    if (!child->visible || child->isNative()) continue;
    const RECT place = intersection(r.placeOf(*child), straight);
    if (isEmpty(place)) continue;
    // A control overlapping another that changed (the next-page button over
    // the previous-page button's right edge) shows that change in the
    // overlap: composed.
    const bool unchanged =
        !r.changes_.changedSincePaint(*child) && !r.changes_.changeMeets(place, panel);
    const bool ownPixels =
        child->paintsItsWholeArea() || (groundKept && isEmpty(intersection(place, ink)));
    (r.lastFrameShows_ && unchanged && ownPixels ? kept : composed).push_back(place);
  }
  joinNearby(composed);
  // What the buffer paints: the area outside the panel and the boxes of
  // the controls composed. Made before anything is painted: without it
  // the whole area is composed instead.
  GdiObject<HRGN> buffered(CreateRectRgnIndirect(&area));
  GdiObject<HRGN> piece(CreateRectRgnIndirect(&straight));
  if (!buffered || !piece ||
      CombineRgn(buffered.get(), buffered.get(), piece.get(), RGN_DIFF) == ERROR)
    return false;
  for (const RECT& box : composed) {
    SetRectRgn(piece.get(), box.left, box.top, box.right, box.bottom);
    if (CombineRgn(buffered.get(), buffered.get(), piece.get(), RGN_OR) == ERROR) return false;
  }
  // The panel's own rows go straight onto the window, every pixel once;
  // the buffer's part is copied, each pixel once too. No pixel shows
  // anything but the old frame or the new one.
  {
    SavedClip saved(windowDc);
    IntersectClipRect(windowDc, straight.left, straight.top, straight.right, straight.bottom);
    for (const std::vector<RECT>* boxes : {&kept, &composed})
      for (const RECT& box : *boxes)
        ExcludeClipRect(windowDc, box.left, box.top, box.right, box.bottom);
    text.paint(windowDc, panel.backColour);
  }
  r.rasters_.paintedStraight(panel, r.panelSize(panel), r.paints_, text.inkBounds());
  ++r.straightPaints_;
  r.paintThroughBuffer(windowDc, area, buffered.get());
  return true;
}

}  // namespace forms::win
