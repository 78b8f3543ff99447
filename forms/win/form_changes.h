// What a form looked like when the window last saw it, control by control:
// comparing it with the form now gives the places, old and new, of every
// control whose look or place changed, which is all the window repaints.
// The looks are kept in the order of the form's tree and compared in place,
// so a refresh that finds few changes copies and allocates nothing.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "forms/core/form.h"
#include "forms/win/units.h"

namespace forms::win {

// Where a control paints, in client pixels: its rectangle (a line's bounds)
// within the client area and its parents, so a control reaching past them
// (a picture bleeding off its panel's edge) paints nothing there.
RECT placeOf(const Form& form, const Control& control, const TwipsPerPixel& scale, SIZE client);

class FormChanges {
 public:
  // The places that changed since the last call, old and new; the first call,
  // and the first after forget(), reports the whole client area. Every
  // control found changed counts as changed until painted() is called.
  std::vector<RECT> update(const Form& form, const TwipsPerPixel& scale, SIZE client);
  // The next update reports everything (a new scale).
  void forget();
  // True when the control, or a control on it, changed since painted().
  bool changedSincePaint(const Control& control) const;
  // True when a control other than `except` that changed since painted()
  // showed, or shows now, somewhere in `area`: a control hidden or moved
  // away leaves its old place to whatever lies under it, a control overlapping
  // that place included.
  bool changeMeets(const RECT& area, const Control& except) const;
  // True when the last update found a control with a picture shown or
  // hidden, moved, resized or given another picture, or a control that
  // hides what lies under it shown, hidden, moved or made see-through: only
  // then can a picture have left the screen.
  bool picturesMoved() const { return picturesMoved_; }
  // The window has painted every change reported so far.
  void painted() {
    changed_.clear();
    changedPlaces_.clear();
  }

 private:
  // What a control shows and where, as far as painting goes: two equal looks
  // paint the same pixels.
  struct Look {
    RECT pixels{};
    bool shown = false;
    Colour backColour = 0;
    Colour foreColour = 0;
    bool opaque = false;
    bool border = false;
    std::u16string caption;
    Font font;
    bool wordWrap = false;
    bool centred = false;
    std::string picture;
    bool stretch = false;
    ShapeKind shape = ShapeKind::Rectangle;
    Colour borderColour = 0;
    int borderWidth = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    Colour fillColour = 0;
    std::uint64_t generation = 0;
    // True when the control shows this look: compared field by field, with
    // nothing copied.
    bool matches(const Control& control, const RECT& place, bool isShown) const;
    // Takes the control's look; the strings reuse their storage.
    void take(const Control& control, const RECT& place, bool isShown);
  };
  struct Noted {
    const Control* control = nullptr;
    Look look;
  };
  // Where a control paints and whether it shows, found walking the tree
  // from the root: each control's place follows from its parent's.
  struct Walked {
    const Control* control;
    RECT place;
    bool shown;
  };
  // Notes in walked_ every control from `control` down, but native ones.
  void walk(const Form& form, const Control& control, const TwipsPerPixel& scale,
            const RECT& client, Point parentOrigin, const RECT& clip, bool parentShown);
  // A control whose look changed: its places, old and new, are to repaint.
  void noteChange(const Noted* before, const Walked& now, std::vector<RECT>& places);

  void noteChanged(const Control* control);

  std::vector<Noted> looks_;             // as of the last update, in the tree's order
  std::vector<Walked> walked_;           // the form now; kept for its storage
  std::vector<const Control*> changed_;  // since the last paint
  // The places, old and new, of the controls in changed_.
  std::vector<std::pair<const Control*, RECT>> changedPlaces_;
  bool picturesMoved_ = false;
};

}  // namespace forms::win
