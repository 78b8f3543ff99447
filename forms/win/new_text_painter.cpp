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
  RECT mark{};
  if (IntersectRect(&mark, &r.focusMarkPixels_, &area)) return nullptr;  // drawn over the buffer
  const Control* found = nullptr;
  findNewText(r, r.form_.root(), area, found);
  // A new ground colour repaints every control on the panel: composed
  // whole in the buffer, measured, it costs less than the panel straight and
  // each control's box through the buffer.
  if (!found || r.rasters_.groundChanged(*found)) return nullptr;
  // An area reaching past the panel (an article opened: the reader's side
  // pictures around the page) is composed whole: measured, the panel
  // straight and the strips around it each through the buffer cost more
  // than one composition.
  const RECT place = r.placeOf(*found);
  RECT inside{};
  if (!IntersectRect(&inside, &place, &area) || !EqualRect(&inside, &area)) return nullptr;
  return paintedOver(r, *found, area) ? nullptr : found;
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
// not much larger than the boxes: each box is a composition of its own,
// and a few larger ones cost less than many small ones.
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
  // A control that stays as it was keeps its pixels when the ground under
  // it is the same and no text, old or new, reaches under it: the buttons
  // over a turned page. The others are composed in the buffer.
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
    const bool stays = groundKept && !r.changes_.changedSincePaint(*child) &&
                       !r.changes_.changeMeets(place, panel) && isEmpty(intersection(place, ink));
    (stays ? kept : composed).push_back(place);
  }
  joinNearby(composed);
  // The panel's own rows go straight onto the window, every pixel once;
  // the boxes composed in the buffer are copied, each once too. No pixel
  // shows anything but the old frame or the new one.
  {
    SavedState saved(windowDc);
    IntersectClipRect(windowDc, straight.left, straight.top, straight.right, straight.bottom);
    for (const std::vector<RECT>* boxes : {&kept, &composed})
      for (const RECT& box : *boxes)
        ExcludeClipRect(windowDc, box.left, box.top, box.right, box.bottom);
    text.paint(windowDc, panel.backColour);
  }
  r.rasters_.paintedStraight(panel, r.panelSize(panel), r.paints_, text.inkBounds());
  ++r.straightPaints_;
  for (const RECT& box : composed) r.paintThroughBuffer(windowDc, box);
  return true;
}

}  // namespace forms::win
