#include "forms/win/form_renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "forms/win/painters.h"

namespace forms::win {

FormRenderer::FormRenderer(Form& form, PictureStore& pictures, TwipsPerPixel scale)
    : form_(form),
      pictureRasters_(pictures, designScaleOf(scale)),
      scale_(scale),
      fonts_(scale),
      natives_(form, fonts_, scale) {}

FormRenderer::~FormRenderer() = default;

void FormRenderer::setDirectPainter(std::unique_ptr<DirectPainter> painter) {
  direct_ = std::move(painter);
}

void FormRenderer::attach(HWND window) {
  window_ = window;
  natives_.attach(window);
}

void FormRenderer::setScale(TwipsPerPixel scale) {
  scale_ = scale;
  pictureRasters_.setScale(designScaleOf(scale));
  fonts_.setScale(scale);
  natives_.setScale(scale);
  rasters_.clear();
  changes_.forget();  // the next refresh repaints everything
  refresh();
}

RECT FormRenderer::placeOf(const Control& control) const {
  return forms::win::placeOf(form_, control, scale_, clientSize());
}

void FormRenderer::refresh() {
  form_.fitShownCaptions();  // labels of a screen shown for the first time
  natives_.sync();
  const SIZE client = clientSize();
  std::vector<RECT> places = changes_.update(form_, scale_, client);
  // Which pictures show changes only with a picture's control shown,
  // hidden, moved or given another picture: a page turned leaves them be.
  if (changes_.picturesMoved()) pictureRasters_.releaseHidden(form_, scale_, client);
  if (!window_) return;
  placeFocusMark(places);
  invalidate(places);
}

void FormRenderer::placeFocusMark(std::vector<RECT>& places) {
  RECT pixels{};
  if (focusMark_.width > 0 && focusMark_.height > 0) {
    const POINT topLeft = toPixels(Point{focusMark_.left, focusMark_.top}, scale_);
    const POINT bottomRight = toPixels(Point{focusMark_.right(), focusMark_.bottom()}, scale_);
    pixels = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  if (EqualRect(&pixels, &focusMarkPixels_)) return;
  if (!isEmpty(focusMarkPixels_)) places.push_back(focusMarkPixels_);
  if (!isEmpty(pixels)) places.push_back(pixels);
  focusMarkPixels_ = pixels;
}

void FormRenderer::invalidate(const std::vector<RECT>& places) {
  if (places.empty()) return;
  // The places are gathered in one region and handed to Windows at once:
  // each InvalidateRect is a call into the window manager.
  GdiObject<HRGN> changed(CreateRectRgn(0, 0, 0, 0));
  GdiObject<HRGN> place(CreateRectRgn(0, 0, 0, 0));
  if (!changed || !place) {
    for (const RECT& r : places) InvalidateRect(window_, &r, FALSE);  // one call per place
    return;
  }
  for (const RECT& r : places) {
    SetRectRgn(place.get(), r.left, r.top, r.right, r.bottom);
    CombineRgn(changed.get(), changed.get(), place.get(), RGN_OR);
  }
  if (paintAtOnce_ && paintNow(changed.get())) return;
  InvalidateRgn(window_, changed.get(), FALSE);
  mayHaveUpdateRegion_ = true;
}

bool FormRenderer::paintNow(HRGN region) {
  // A window with an update region of its own gets a WM_PAINT anyway; the
  // changes join it there, painted once with it. Asking costs a round trip
  // to the window manager, so it is asked only after what may have left
  // one (the window shown, moved or sized, changes left to WM_PAINT) and
  // before the next WM_PAINT. A part uncovered by another window in the
  // meantime is painted by its own WM_PAINT, over the changes painted now.
  if (!IsWindowVisible(window_) || IsIconic(window_)) return false;
  if (mayHaveUpdateRegion_) {
    if (GetUpdateRect(window_, nullptr, FALSE)) return false;
    mayHaveUpdateRegion_ = false;
  }
  RECT box{};
  const int kind = GetRgnBox(region, &box);
  if (kind == NULLREGION || kind == ERROR) return false;
  // The window's device context shows only what of the client area is on
  // screen, around the native child windows (WS_CLIPCHILDREN); clipped to
  // the changes, it takes what WM_PAINT would have painted.
  HDC dc = GetDC(window_);
  if (!dc) return false;
  const bool clipped = SelectClipRgn(dc, region) != ERROR;
  if (clipped) paint(dc, box);
  ReleaseDC(window_, dc);
  return clipped;
}

const Control* FormRenderer::coveringControl(const RECT& area) const {
  const SIZE client = clientSize();
  const Control* found = nullptr;
  findCovering(form_.root(), RECT{0, 0, client.cx, client.cy}, area, found);
  return found;
}

void FormRenderer::findCovering(const Control& control, const RECT& clip, const RECT& area,
                                const Control*& found) const {
  if (!control.visible || control.isNative() || control.kind == ControlKind::Line) return;
  const RECT own = control.kind == ControlKind::Window ? clip : pixelRect(form_, control, scale_);
  const RECT visible = intersection(own, clip);
  if (isEmpty(visible)) return;
  const bool paintsItsArea = control.paintsItsWholeArea();
  RECT covered{};
  if (paintsItsArea && IntersectRect(&covered, &visible, &area) && EqualRect(&covered, &area))
    found = &control;
  RECT inner = visible;
  if (control.border) InflateRect(&inner, -sunkenBorderWidth(), -sunkenBorderWidth());
  for (const Control* child : control.children) findCovering(*child, inner, area, found);
}

std::optional<LRESULT> FormRenderer::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      if (!window_) return std::nullopt;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      if (dc) {
        lastFrameShows_ = false;
        paint(dc, ps.rcPaint);
        lastFrameShows_ = true;
        EndPaint(window_, &ps);
      }
      mayHaveUpdateRegion_ = false;  // BeginPaint took all of it
      return 0;
    }
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED:
    case WM_SIZE:
      mayHaveUpdateRegion_ = true;
      return std::nullopt;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      if (HBRUSH brush =
              controlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

SIZE FormRenderer::clientSize() const {
  RECT client{};
  if (window_ && GetClientRect(window_, &client)) return {client.right, client.bottom};
  const Control& root = form_.root();
  return {toPixels(root.rect.width, scale_.x), toPixels(root.rect.height, scale_.y)};
}

void FormRenderer::paint(HDC windowDc, const RECT& dirty) {
  const SIZE client = clientSize();
  const RECT area = intersection(dirty, RECT{0, 0, client.cx, client.cy});
  if (isEmpty(area)) return;
  form_.fitShownCaptions();
  ++paints_;
  if (!readyPaintBuffer(windowDc)) {
    compose(windowDc, area, {0, 0});  // no memory for a buffer: straight to the window
  } else {
    if (!direct_ || !direct_->paint(*this, windowDc, area)) paintThroughBuffer(windowDc, area);
  }
  changes_.painted();
}

bool FormRenderer::readyPaintBuffer(HDC windowDc) {
  // The buffer spans the client area's width and as many rows as its pixel
  // budget allows; a taller area is painted in bands of those rows.
  const SIZE client = clientSize();
  const SIZE wanted{
      client.cx, std::clamp<LONG>(kMostBufferPixels / std::max<LONG>(client.cx, 1), 1, client.cy)};
  if (paintBuffer_ && paintBuffer_->size().cx == wanted.cx && paintBuffer_->size().cy == wanted.cy)
    return true;
  paintBuffer_.reset();  // its memory goes before a buffer of the new size is made
  auto made = std::make_unique<BitmapSurface>(windowDc, wanted);
  if (made->ok()) paintBuffer_ = std::move(made);
  return paintBuffer_ != nullptr;
}

void FormRenderer::paintThroughBuffer(HDC windowDc, const RECT& area, HRGN only) {
  // Each band is composed in full and then copied, so nothing half-painted
  // ever shows.
  const HDC buffer = paintBuffer_->dc();
  const LONG rows = paintBuffer_->size().cy;
  for (LONG top = area.top; top < area.bottom; top += rows) {
    const RECT band{area.left, top, area.right, std::min(area.bottom, top + rows)};
    if (only && !RectInRegion(only, &band)) continue;
    const POINT shift{-band.left, -band.top};
    if (only) {
      // The buffer's clip is the region where the band has it; compose()
      // narrows it to the band.
      OffsetRgn(only, shift.x, shift.y);
      SelectClipRgn(buffer, only);
      OffsetRgn(only, -shift.x, -shift.y);
    }
    compose(buffer, band, shift);
    const auto copy = [&] {
      BitBlt(windowDc, band.left, band.top, band.right - band.left, band.bottom - band.top, buffer,
             0, 0, SRCCOPY);
    };
    if (!only) {
      copy();
      continue;
    }
    SelectClipRgn(buffer, nullptr);
    SavedClip saved(windowDc);
    ExtSelectClipRgn(windowDc, only, RGN_AND);
    copy();
  }
}

SIZE FormRenderer::panelSize(const Control& panel) const {
  const RECT rect = pixelRect(form_, panel, scale_);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

void FormRenderer::draw(HDC dc, const RECT& area) {
  form_.fitShownCaptions();
  ++paints_;
  compose(dc, area, {-area.left, -area.top});
}

void FormRenderer::compose(HDC dc, const RECT& area, POINT shift) {
  // Composing changes nothing of the device context but its clip, all
  // the way down (each painter leaves the rest as it found it): saving and
  // restoring the clip alone spares Windows selecting the font, pen and
  // brush again for every control.
  SavedClip saved(dc);
  const RECT target = shifted(area, shift);
  IntersectClipRect(dc, target.left, target.top, target.right, target.bottom);
  const SIZE client = clientSize();
  // Whatever lies under the topmost control that paints all of the area is
  // covered: painting starts at that control.
  startAt_ = coveringControl(area);
  drawControl(dc, form_.root(), RECT{0, 0, client.cx, client.cy}, shift);
  startAt_ = nullptr;
  if (!isEmpty(focusMarkPixels_)) {
    // Over everything; the dots keep their places whatever part is painted.
    const RECT mark = shifted(focusMarkPixels_, shift);
    POINT origin{};
    SetBrushOrgEx(dc, shift.x, shift.y, &origin);
    DrawFocusRect(dc, &mark);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
  }
}

void FormRenderer::drawControl(HDC dc, const Control& control, const RECT& clientRect,
                               POINT shift) {
  const RECT rect = shifted(clientRect, shift);
  if (isEmpty(rect) || !RectVisible(dc, &rect)) return;
  SavedClip saved(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  if (&control == startAt_) startAt_ = nullptr;
  if (!startAt_) paintControl(dc, control, rect);
  drawChildren(dc, control, clientRect, shift);
}

void FormRenderer::paintControl(HDC dc, const Control& control, const RECT& rect) {
  switch (control.kind) {
    case ControlKind::Window:
    case ControlKind::Panel:
      drawSurface(dc, control, rect);
      break;
    case ControlKind::Label:
      drawLabel(dc, control, rect, fonts_);
      break;
    case ControlKind::Image:
      if (control.stretch) {
        pictureRasters_.drawStretched(dc, control.picture, rect);
      } else {
        pictureRasters_.draw(dc, control.picture, {rect.left, rect.top});
      }
      break;
    case ControlKind::Shape:
      drawShape(dc, control, rect, scale_);
      break;
    default:
      break;
  }
}

void FormRenderer::drawChildren(HDC dc, const Control& parent, const RECT& parentRect,
                                POINT shift) {
  if (parent.children.empty()) return;
  SavedClip saved(dc);
  // Children see only the parent's client area: inside its border, if any.
  RECT inner = shifted(parentRect, shift);
  if (parent.border) InflateRect(&inner, -sunkenBorderWidth(), -sunkenBorderWidth());
  IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  for (const Control* child : parent.children) {
    if (!child->visible || child->isNative()) continue;  // native ones draw themselves
    if (child->kind == ControlKind::Line) {
      if (startAt_) continue;  // under the covering control
      const POINT from = lineStart(form_, *child, scale_);
      const POINT to = lineEnd(form_, *child, scale_);
      drawLine(dc, *child, {from.x + shift.x, from.y + shift.y}, {to.x + shift.x, to.y + shift.y},
               scale_);
      continue;
    }
    drawControl(dc, *child, pixelRect(form_, *child, scale_), shift);
  }
}

void FormRenderer::drawSurface(HDC dc, const Control& control, const RECT& rect) {
  const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  bool fresh = false;
  // A panel with nothing drawn on it paints as fast from its colour and its
  // picture's raster as from a copy, so it gets none: a copy would only hold
  // the picture twice (12 MB each for the start screen and the chart at 4K).
  HDC copy = control.persistent && !control.drawing.ops().empty()
                 ? rasters_.copyFor(dc, control, size, paints_, fresh)
                 : nullptr;
  if (!copy) {
    paintSurface(dc, control, rect);
    return;
  }
  if (fresh) paintSurface(copy, control, RECT{0, 0, size.cx, size.cy});
  BitBlt(dc, rect.left, rect.top, size.cx, size.cy, copy, 0, 0, SRCCOPY);
}

void FormRenderer::paintSurface(HDC dc, const Control& control, const RECT& rect) {
  fillRect(dc, rect, control.backColour);
  pictureRasters_.draw(dc, control.picture, {rect.left, rect.top});
  if (control.border) drawSunkenBorder(dc, rect);
  replayDrawing(dc, control.drawing, {rect.left, rect.top}, fonts_, scale_);
}

}  // namespace forms::win
