#include "forms/win/form_renderer.h"

#include <algorithm>

#include "forms/win/painters.h"

namespace forms::win {

bool FormRenderer::RasterKey::operator==(const RasterKey& other) const {
  return generation == other.generation && size.cx == other.size.cx && size.cy == other.size.cy &&
         backColour == other.backColour && picture == other.picture && border == other.border;
}

FormRenderer::FormRenderer(Form& form, PictureStore& pictures, TwipsPerPixel scale)
    : form_(form),
      pictureRasters_(pictures, designScaleOf(scale)),
      scale_(scale),
      fonts_(scale),
      natives_(form, fonts_, scale) {}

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
  looks_.clear();  // the next refresh repaints everything
  refresh();
}

bool FormRenderer::Look::operator==(const Look& o) const {
  return EqualRect(&pixels, &o.pixels) && shown == o.shown && backColour == o.backColour &&
         foreColour == o.foreColour && opaque == o.opaque && border == o.border &&
         caption == o.caption && font == o.font && wordWrap == o.wordWrap && centred == o.centred &&
         picture == o.picture && stretch == o.stretch && shape == o.shape &&
         borderColour == o.borderColour && borderWidth == o.borderWidth &&
         fillStyle == o.fillStyle && fillColour == o.fillColour && generation == o.generation;
}

FormRenderer::Look FormRenderer::lookOf(const Control& c) const {
  Look look;
  if (c.kind == ControlKind::Window) {
    const SIZE client = clientSize();
    look.pixels = {0, 0, client.cx, client.cy};
  } else if (c.kind == ControlKind::Line) {
    const POINT from = lineStart(form_, c, scale_);
    const POINT to = lineEnd(form_, c, scale_);
    const LONG reach = std::max(1, scaledPixels(std::max(1, c.borderWidth), scale_));
    look.pixels = {std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                   std::max(from.x, to.x) + reach + 1, std::max(from.y, to.y) + reach + 1};
  } else {
    look.pixels = pixelRect(form_, c, scale_);
  }
  if (c.kind != ControlKind::Window) {
    const SIZE client = clientSize();
    look.pixels = insideParents(form_, c, scale_,
                                intersection(look.pixels, RECT{0, 0, client.cx, client.cy}));
  }
  look.shown = form_.isShown(c);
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

void FormRenderer::noteLooks(const Control& control, std::map<const Control*, Look>& looks) const {
  if (!control.isNative()) looks.emplace(&control, lookOf(control));
  for (const Control* child : control.children) noteLooks(*child, looks);
}

void FormRenderer::refresh() {
  natives_.sync();
  if (!window_) return;
  invalidateChanges();
  placeFocusMark();
}

void FormRenderer::placeFocusMark() {
  RECT pixels{};
  if (focusMark_.width > 0 && focusMark_.height > 0) {
    const POINT topLeft = toPixels(Point{focusMark_.left, focusMark_.top}, scale_);
    const POINT bottomRight = toPixels(Point{focusMark_.right(), focusMark_.bottom()}, scale_);
    pixels = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  if (EqualRect(&pixels, &focusMarkPixels_)) return;
  if (!isEmpty(focusMarkPixels_)) InvalidateRect(window_, &focusMarkPixels_, FALSE);
  if (!isEmpty(pixels)) InvalidateRect(window_, &pixels, FALSE);
  focusMarkPixels_ = pixels;
}

void FormRenderer::invalidateChanges() {
  std::map<const Control*, Look> looks;
  noteLooks(form_.root(), looks);
  if (looks_.empty()) {
    InvalidateRect(window_, nullptr, FALSE);
    looks_ = std::move(looks);
    return;
  }
  // The changed places are gathered in one region and handed to Windows at
  // once: each InvalidateRect is a call into the window manager.
  GdiObject<HRGN> changed(CreateRectRgn(0, 0, 0, 0));
  GdiObject<HRGN> place(CreateRectRgn(0, 0, 0, 0));
  bool any = false;
  const auto add = [&](const RECT& r) {
    any = true;
    if (!changed || !place) {
      InvalidateRect(window_, &r, FALSE);  // no regions: one call per place
      return;
    }
    SetRectRgn(place.get(), r.left, r.top, r.right, r.bottom);
    CombineRgn(changed.get(), changed.get(), place.get(), RGN_OR);
  };
  for (const auto& [control, look] : looks) {
    auto before = looks_.find(control);
    if (before != looks_.end() && before->second == look) continue;
    if (before != looks_.end() && before->second.shown) add(before->second.pixels);
    if (look.shown) add(look.pixels);
  }
  if (any && changed && place) InvalidateRgn(window_, changed.get(), FALSE);
  looks_ = std::move(looks);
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
  const bool paintsItsArea = control.kind == ControlKind::Window ||
                             control.kind == ControlKind::Panel ||
                             (control.kind == ControlKind::Label && control.opaque);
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
        paint(dc, ps.rcPaint);
        EndPaint(window_, &ps);
      }
      return 0;
    }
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
  ++paints_;
  // The buffer spans the client area's width and as many rows as its pixel
  // budget allows; a taller area is painted in bands of those rows, each
  // composed in full and then copied, so nothing half-painted ever shows.
  const SIZE wanted{
      client.cx, std::clamp<LONG>(kMostBufferPixels / std::max<LONG>(client.cx, 1), 1, client.cy)};
  if (!paintDc_) paintDc_.reset(CreateCompatibleDC(windowDc));
  if (paintDc_ && (wanted.cx != paintBufferSize_.cx || wanted.cy != paintBufferSize_.cy)) {
    paintBuffer_.reset();
    paintBuffer_.reset(CreateCompatibleBitmap(windowDc, wanted.cx, wanted.cy));
    paintBufferSize_ = paintBuffer_ ? wanted : SIZE{};
  }
  if (!paintDc_ || !paintBuffer_) {
    compose(windowDc, area, {0, 0});  // no memory for a buffer: straight to the window
    return;
  }
  Selection selected(paintDc_.get(), paintBuffer_.get());
  for (LONG top = area.top; top < area.bottom; top += paintBufferSize_.cy) {
    const RECT band{area.left, top, area.right, std::min(area.bottom, top + paintBufferSize_.cy)};
    compose(paintDc_.get(), band, {-band.left, -band.top});
    BitBlt(windowDc, band.left, band.top, band.right - band.left, band.bottom - band.top,
           paintDc_.get(), 0, 0, SRCCOPY);
  }
}

void FormRenderer::draw(HDC dc, const RECT& area) {
  ++paints_;
  compose(dc, area, {-area.left, -area.top});
}

void FormRenderer::compose(HDC dc, const RECT& area, POINT shift) {
  SavedState saved(dc);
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
    SetBrushOrgEx(dc, shift.x, shift.y, nullptr);
    DrawFocusRect(dc, &mark);
  }
}

void FormRenderer::drawControl(HDC dc, const Control& control, const RECT& clientRect,
                               POINT shift) {
  const RECT rect = shifted(clientRect, shift);
  if (isEmpty(rect) || !RectVisible(dc, &rect)) return;
  SavedState saved(dc);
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
  SavedState saved(dc);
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
  HDC raster = control.persistent ? persistentRaster(dc, control, size) : nullptr;
  if (!raster) {
    paintSurface(dc, control, rect);
    return;
  }
  BitBlt(dc, rect.left, rect.top, size.cx, size.cy, raster, 0, 0, SRCCOPY);
}

void FormRenderer::paintSurface(HDC dc, const Control& control, const RECT& rect) {
  fillRect(dc, rect, control.backColour);
  pictureRasters_.draw(dc, control.picture, {rect.left, rect.top});
  if (control.border) drawSunkenBorder(dc, rect);
  replayDrawing(dc, control.drawing, {rect.left, rect.top}, fonts_, scale_);
}

HDC FormRenderer::persistentRaster(HDC dc, const Control& control, SIZE size) {
  RasterKey key{control.drawing.generation(), size, control.backColour, control.picture,
                control.border};
  Raster& raster = rasters_[&control];
  if (raster.key == key) {
    if (raster.surface) return raster.surface->dc();
    if (raster.paintedStraightIn == paints_) return nullptr;  // another band of that paint
  } else {
    // New content is painted straight where it shows (a page turned): a
    // raster would cost one more copy of it now. It pays off when the same
    // content is painted again by a later paint (a part of it uncovered, a
    // control over it changed), and is made then.
    raster.surface.reset();
    raster.key = std::move(key);
    raster.paintedStraightIn = paints_;
    return nullptr;
  }
  auto surface = std::make_unique<BitmapSurface>(dc, size);
  if (!surface->ok()) return nullptr;  // no memory for it: painted straight each time
  raster.surface = std::move(surface);
  paintSurface(raster.surface->dc(), control, RECT{0, 0, size.cx, size.cy});
  ++rasterBuilds_;
  return raster.surface->dc();
}

}  // namespace forms::win
