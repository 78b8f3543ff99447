// Paints a panel of texts whose content is new on the same ground (a page
// turned) straight onto the window, every pixel once
// (TextOnGround), around the controls on it: those that changed are
// composed in the renderer's buffer, joined into a few boxes; those that
// stayed, with the same ground and no text reaching under them, keep their
// pixels. An area reaching past the panel goes through the buffer. A program whose
// form prints pages hands one to its renderer (setDirectPainter).
#pragma once

#include <windows.h>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"

namespace forms::win {

class NewTextPainter : public FormRenderer::DirectPainter {
 public:
  bool paint(FormRenderer& renderer, HDC windowDc, const RECT& area) override;

 private:
  // The panel of texts holding all of `area` whose text has changed since
  // it was last painted, on the same ground, when it can be painted
  // straight: nothing
  // lies over it but its own controls, no focus mark is in the area.
  // nullptr when none.
  const Control* panelWithNewText(const FormRenderer& r, const RECT& area) const;
  void findNewText(const FormRenderer& r, const Control& control, const RECT& area,
                   const Control*& found) const;
  // True when a shown control painted after `panel`, and not on it, reaches
  // into `area`.
  bool paintedOver(const FormRenderer& r, const Control& panel, const RECT& area) const;
  bool paintedAfter(const FormRenderer& r, const Control& control, const Control& panel,
                    const RECT& area, bool& passed) const;
  // False, with nothing painted, when the panel's drawing cannot be painted
  // straight.
  bool paintNewText(FormRenderer& r, HDC windowDc, const Control& panel, const RECT& area);
};

}  // namespace forms::win
