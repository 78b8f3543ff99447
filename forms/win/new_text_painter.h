// Paints a panel of texts whose content is new (a page turned, recoloured
// or opened) straight onto the window, every pixel once (TextOnGround),
// around the controls on it: those that changed, or whose pixels depend on a
// ground that changed, are composed in the renderer's buffer; those that
// stayed keep their pixels. The rest of the area, outside the panel (the
// side pictures around an opened page), is composed with them, in one pass
// of the buffer. A program whose form prints pages hands one to its renderer
// (setDirectPainter).
#pragma once

#include <windows.h>

#include "forms/core/form.h"
#include "forms/win/form_renderer.h"

namespace forms::win {

class NewTextPainter : public FormRenderer::DirectPainter {
 public:
  bool paint(FormRenderer& renderer, HDC windowDc, const RECT& area) override;

 private:
  // The panel of texts in `area` whose content has changed since it was
  // last painted, when its part of the area can be painted straight: nothing
  // lies over it there but its own controls, and no focus mark. nullptr
  // when none.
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
