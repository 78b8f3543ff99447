// Draws a form into one Win32 window, as its controls' properties say, and
// hosts its native controls. The renderer decides nothing: the program's
// model changes the form, then calls refresh().
//
// The window should have WS_CLIPCHILDREN, so painting never covers the
// native child windows, and pass its messages through handleMessage() and
// its WM_COMMAND through commandReceived(): a forms::win::Window showing the
// form does both (Window::showForm).
//
// What changed since the last refresh is tracked in FormChanges, the
// off-screen copies of persistent panels are kept in PanelRasters; this
// class paints. Painting is double-buffered: the dirty part of the client
// area is composed in a memory bitmap, bottom-up, and copied to the window
// at once (a band of rows at a time where it is larger than the bitmap).
// A direct painter handed to the renderer may paint an area straight onto
// the window instead (NewTextPainter: a page's new text with its ground,
// every pixel once).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "forms/core/form.h"
#include "forms/win/font_cache.h"
#include "forms/win/form_changes.h"
#include "forms/win/gdi.h"
#include "forms/win/native_controls.h"
#include "forms/win/panel_rasters.h"
#include "forms/win/picture_rasters.h"
#include "forms/win/picture_store.h"
#include "forms/win/units.h"

namespace forms::win {

class FormRenderer {
 public:
  FormRenderer(Form& form, PictureStore& pictures, TwipsPerPixel scale);
  FormRenderer(const FormRenderer&) = delete;
  FormRenderer& operator=(const FormRenderer&) = delete;
  ~FormRenderer();

  // A way to paint an area onto the window without composing all of it in
  // the buffer; asked first on every paint, it paints the area and says so,
  // or paints nothing and leaves it to the buffer (NewTextPainter).
  class DirectPainter {
   public:
    virtual ~DirectPainter() = default;
    virtual bool paint(FormRenderer& renderer, HDC windowDc, const RECT& area) = 0;
  };
  void setDirectPainter(std::unique_ptr<DirectPainter> painter);

  // The window whose client area shows the form, and which holds its native
  // controls. Without one the renderer can still draw into any device
  // context, with the window's own size as the client area.
  void attach(HWND window);

  // Shows the form at another scale (the window moved to a display of
  // another dpi): fonts, pictures, rasters and native controls are made
  // again at the new size, and the whole client area repaints.
  void setScale(TwipsPerPixel scale);
  TwipsPerPixel scale() const { return scale_; }

  // Brings the native controls in step with the form and has the window
  // repaint what changed: the places, old and new, of every control whose
  // look or place differs from the last refresh. Call after every change of
  // the form.
  void refresh();

  // With `atOnce`, refresh() paints the changes on the window before it
  // returns, through a device context of the window, instead of leaving
  // them to the next WM_PAINT: a key's answer shows without a round trip
  // through the window manager. A window not shown, minimised or with
  // parts still to repaint is left to WM_PAINT all the same.
  void setPaintAtOnce(bool atOnce) { paintAtOnce_ = atOnce; }

  // A dotted focus rectangle drawn over the form, at a rectangle of window
  // twips; an empty rectangle draws none. The window sees it from the next
  // refresh() on.
  void setFocusMark(const Rect& twips) { focusMark_ = twips; }

  // Handles WM_PAINT, WM_ERASEBKGND (nothing to erase: painting covers the
  // whole area) and the WM_CTLCOLOR* messages of the native controls.
  std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Paints the client area's `dirty` rectangle on the window's device context,
  // through a memory bitmap.
  void paint(HDC windowDc, const RECT& dirty);
  // Draws the client area's `area` rectangle onto `dc`, with the area's
  // top-left corner at the device context's (0, 0).
  void draw(HDC dc, const RECT& area);

  // The window's client area in pixels.
  SIZE clientSize() const;

  // Native controls: see NativeControls.
  Control* commandReceived(WPARAM wParam, LPARAM lParam) {
    return natives_.commandReceived(wParam, lParam);
  }
  HBRUSH controlColour(HDC dc, HWND child) { return natives_.controlColour(dc, child); }
  HWND nativeWindow(const Control& control) const { return natives_.windowOf(control); }

  Form& form() { return form_; }
  FontCache& fonts() { return fonts_; }

  // How many times a persistent raster has been made, for tests and
  // benchmarks.
  std::uint64_t rasterBuilds() const { return rasters_.builds(); }
  // How many paints put a panel's new text straight onto the window
  // (NewTextPainter).
  std::uint64_t straightPaints() const { return straightPaints_; }
  // How many times a picture has been rendered at a size.
  int pictureRenders() const { return pictureRasters_.renderCount(); }
  // The pictures' rasters, for tests.
  PictureRasters& pictureRasters() { return pictureRasters_; }

 private:
  friend class NewTextPainter;  // paints parts of the area through the buffer

  // Where a control paints, in client pixels (placeOf in form_changes.h).
  RECT placeOf(const Control& control) const;
  // Has the window repaint the places of the changes.
  void invalidate(const std::vector<RECT>& places);
  // Paints `region` (client pixels) on the window now; false, with nothing
  // painted, when the window is to paint it on WM_PAINT.
  bool paintNow(HRGN region);
  // Moves the focus mark to where the program put it, adding both places to
  // those to repaint.
  void placeFocusMark(std::vector<RECT>& places);
  // The topmost shown control that paints every pixel of `area` (client
  // pixels) with its own background; nullptr when none does.
  const Control* coveringControl(const RECT& area) const;
  void findCovering(const Control& control, const RECT& clip, const RECT& area,
                    const Control*& found) const;

  // Makes the double buffer ready for the client area's size; false when
  // there is no memory for it.
  bool readyPaintBuffer(HDC windowDc);
  // Paints `area` (client pixels) through the double buffer, a band of rows
  // at a time; with `only`, just the part of the area in that region (client
  // pixels) is composed and copied, in one pass however scattered it is.
  void paintThroughBuffer(HDC windowDc, const RECT& area, HRGN only = nullptr);
  void compose(HDC dc, const RECT& area, POINT shift);
  void drawControl(HDC dc, const Control& control, const RECT& clientRect, POINT shift);
  void paintControl(HDC dc, const Control& control, const RECT& rect);
  void drawChildren(HDC dc, const Control& parent, const RECT& parentRect, POINT shift);
  void drawSurface(HDC dc, const Control& control, const RECT& rect);
  void paintSurface(HDC dc, const Control& control, const RECT& rect);
  SIZE panelSize(const Control& panel) const;

  Form& form_;
  PictureRasters pictureRasters_;
  TwipsPerPixel scale_;
  FontCache fonts_;
  NativeControls natives_;
  HWND window_ = nullptr;
  PanelRasters rasters_;
  FormChanges changes_;
  std::unique_ptr<DirectPainter> direct_;
  bool paintAtOnce_ = false;
  // False only while the window is known to have nothing left to paint of
  // its own: since the last WM_PAINT, nothing was left to WM_PAINT and the
  // window was neither shown, moved nor sized.
  bool mayHaveUpdateRegion_ = true;
  // While composing: the control to start painting at; those below it are
  // covered and not painted.
  const Control* startAt_ = nullptr;
  // The double buffer, kept from one paint to the next with its bitmap
  // selected in its own device context: making a memory device context,
  // getting a font ready in it, and selecting a bitmap into it (Windows then
  // sets the whole device context up again) each cost as much as printing
  // dozens of characters. Between paints it holds none of the renderer's
  // other objects.
  std::unique_ptr<BitmapSurface> paintBuffer_;
  // The double buffer's pixels at most (4 MB): the whole client area of a
  // 1024 x 768 window, a band of some 270 rows of a 4K screen.
  static constexpr LONG kMostBufferPixels = 1L << 20;
  std::uint64_t straightPaints_ = 0;
  // False while WM_PAINT paints: the window's pixels there may be anything
  // (a part uncovered by another window), not the last frame, so no control
  // may keep them. Any other paint draws over the last frame it painted.
  bool lastFrameShows_ = true;
  std::uint64_t paints_ = 0;  // paint() and draw() calls so far
  Rect focusMark_;            // as the program set it
  RECT focusMarkPixels_{};    // as of the last refresh: where it is painted
};

}  // namespace forms::win
