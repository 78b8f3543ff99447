/*
 * Keeps one record per panel, keyed by the panel's address, of the content last shown and, once
 * shown twice, an off-screen copy of it. copyFor makes the choice each paint: a differing key is
 * recorded and painted straight; the same key asked for in a later paint gets its copy built
 * (`fresh` set), reused by every paint after. paintedStraight records a straight paint with its
 * texts' ink, which lastStraight returns with the back colour.
 */
#include "forms/win/panel_rasters.h"

#include <utility>

namespace forms::win {

bool PanelRasters::Key::operator==(const Key& other) const {
  // SIZE has no equality of its own, so it is compared member by member; any field differing
  // counts as new content.
  return generation == other.generation && size.cx == other.size.cx && size.cy == other.size.cy &&
         backColour == other.backColour && picture == other.picture && border == other.border;
}

PanelRasters::Key PanelRasters::keyOf(const Control& panel, SIZE size) {
  return {panel.drawing.generation(), size, panel.backColour, panel.picture, panel.border};
}

HDC PanelRasters::copyFor(HDC dc, const Control& panel, SIZE size, std::uint64_t paint,
                          bool& fresh) {
  fresh = false;
  Key key = keyOf(panel, size);
  Raster& raster = rasters_[&panel];
  if (raster.key == key) {
    if (raster.surface) return raster.surface->dc();
    if (raster.paintedStraightIn == paint) return nullptr;  // another band of that paint
  } else {
    // New content is painted straight where it shows (a page turned): a
    // copy would cost one more copy of it now.
    raster.surface.reset();
    raster.key = std::move(key);
    raster.paintedStraightIn = paint;
    raster.textStraight = false;
    return nullptr;
  }
  // Reached when the key matches, there is no copy yet and the paint differs: content shown
  // straight in paint 7 and asked for again in paint 8 gets its copy here.
  auto surface = std::make_unique<BitmapSurface>(dc, size);
  if (!surface->ok()) return nullptr;  // no memory for it: painted straight each time
  raster.surface = std::move(surface);
  fresh = true;
  ++builds_;
  return raster.surface->dc();
}

bool PanelRasters::isNew(const Control& panel, SIZE size) const {
  const auto raster = rasters_.find(&panel);
  // Looks the panel up without inserting, unlike the operator[] calls elsewhere, so asking never
  // creates a record.
  return raster == rasters_.end() || !(raster->second.key == keyOf(panel, size));
}

void PanelRasters::paintedStraight(const Control& panel, SIZE size, std::uint64_t paint,
                                   const RECT& ink) {
  Raster& raster = rasters_[&panel];
  raster.surface.reset();
  raster.key = keyOf(panel, size);
  raster.paintedStraightIn = paint;
  raster.textStraight = true;
  raster.ink = ink;
}

bool PanelRasters::lastStraight(const Control& panel, RECT& ink, Colour& ground) const {
  const auto raster = rasters_.find(&panel);
  if (raster == rasters_.end() || !raster->second.textStraight) return false;
  ink = raster->second.ink;
  ground = raster->second.key.backColour;
  return true;
}

}  // namespace forms::win
