// Off-screen copies of the persistent panels (a page, the chapter chart):
// a panel whose content is new is painted straight where it shows, and a
// copy of it is made only when the same content is painted again (a part of
// it uncovered, a control over it changed); from then on it is copied, so
// repaints never replay its drawing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "forms/core/control.h"
#include "forms/win/gdi.h"

namespace forms::win {

class PanelRasters {
 public:
  // The device context holding the panel's copy at `size`, made when the
  // same content is painted a second time (then `fresh` is set: the caller
  // paints the panel into it, at (0, 0)); nullptr when the panel is to be
  // painted straight: its content is new in paint number `paint`, or there
  // is no memory for a copy.
  HDC copyFor(HDC dc, const Control& panel, SIZE size, std::uint64_t paint, bool& fresh);

  // True when the panel's content at `size` differs from what was painted
  // of it last.
  bool isNew(const Control& panel, SIZE size) const;
  // The panel's new content was painted straight in paint number `paint`;
  // its texts left ink within `ink` (client pixels).
  void paintedStraight(const Control& panel, SIZE size, std::uint64_t paint, const RECT& ink);
  // Where the texts painted straight last left ink, and the ground they were
  // painted on; false when the panel was last painted another way.
  bool lastStraight(const Control& panel, RECT& ink, Colour& ground) const;

  // Every copy goes (the scale changed).
  void clear() { rasters_.clear(); }
  // How many copies were made, for tests and benchmarks.
  std::uint64_t builds() const { return builds_; }

 private:
  // What a copy was made from; a difference makes it again.
  struct Key {
    std::uint64_t generation = 0;
    SIZE size{};
    Colour backColour = 0;
    std::string picture;
    bool border = false;
    bool operator==(const Key& other) const;
  };
  struct Raster {
    Key key;
    std::unique_ptr<BitmapSurface> surface;
    std::uint64_t paintedStraightIn = 0;  // the paint that showed the content first
    bool textStraight = false;            // that paint put its texts straight on the window
    RECT ink{};
  };
  static Key keyOf(const Control& panel, SIZE size);

  std::map<const Control*, Raster> rasters_;
  std::uint64_t builds_ = 0;
};

}  // namespace forms::win
