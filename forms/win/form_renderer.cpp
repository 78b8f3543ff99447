#include "forms/win/form_renderer.h"

#include "forms/win/painters.h"

namespace forms::win {

bool FormRenderer::RasterKey::operator==(const RasterKey& other) const {
  return generation == other.generation && size.cx == other.size.cx && size.cy == other.size.cy &&
         backColour == other.backColour && picture == other.picture && border == other.border;
}

FormRenderer::FormRenderer(Form& form, PictureStore& pictures, TwipsPerPixel scale)
    : form_(form),
      pictureRasters_(pictures),
      scale_(scale),
      fonts_(scale),
      natives_(form, fonts_, scale) {}

void FormRenderer::attach(HWND window) {
  window_ = window;
  natives_.attach(window);
}

void FormRenderer::refresh() {
  natives_.sync();
  if (window_) InvalidateRect(window_, nullptr, FALSE);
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

Control* FormRenderer::controlAt(POINT clientPixel) {
  return form_.hitTest(toTwips(clientPixel, scale_));
}

void FormRenderer::paint(HDC windowDc, const RECT& dirty) {
  const SIZE client = clientSize();
  const RECT area = intersection(dirty, RECT{0, 0, client.cx, client.cy});
  if (isEmpty(area)) return;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  MemoryDc buffer(windowDc);
  GdiObject<HBITMAP> bitmap(buffer ? CreateCompatibleBitmap(windowDc, width, height) : nullptr);
  if (!bitmap) {
    compose(windowDc, area, {0, 0});  // no memory for a buffer: straight to the window
    return;
  }
  Selection selected(buffer.get(), bitmap.get());
  compose(buffer.get(), area, {-area.left, -area.top});
  BitBlt(windowDc, area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
}

void FormRenderer::draw(HDC dc, const RECT& area) {
  compose(dc, area, {-area.left, -area.top});
}

void FormRenderer::compose(HDC dc, const RECT& area, POINT shift) {
  SavedState saved(dc);
  const RECT target = shifted(area, shift);
  IntersectClipRect(dc, target.left, target.top, target.right, target.bottom);
  const SIZE client = clientSize();
  drawControl(dc, form_.root(), RECT{0, 0, client.cx, client.cy}, shift);
}

void FormRenderer::drawControl(HDC dc, const Control& control, const RECT& clientRect,
                               POINT shift) {
  const RECT rect = shifted(clientRect, shift);
  if (isEmpty(rect) || !RectVisible(dc, &rect)) return;
  SavedState saved(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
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
      drawShape(dc, control, rect);
      break;
    default:
      break;
  }
  drawChildren(dc, control, clientRect, shift);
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
      const POINT from = lineStart(form_, *child, scale_);
      const POINT to = lineEnd(form_, *child, scale_);
      drawLine(dc, *child, {from.x + shift.x, from.y + shift.y}, {to.x + shift.x, to.y + shift.y});
      continue;
    }
    drawControl(dc, *child, pixelRect(form_, *child, scale_), shift);
  }
}

void FormRenderer::drawSurface(HDC dc, const Control& control, const RECT& rect) {
  if (!control.persistent) {
    paintSurface(dc, control, rect);
    return;
  }
  const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  HBITMAP raster = persistentRaster(dc, control, size);
  MemoryDc source(dc);
  if (!raster || !source) {
    paintSurface(dc, control, rect);  // out of memory: draw it afresh each time
    return;
  }
  Selection selected(source.get(), raster);
  BitBlt(dc, rect.left, rect.top, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
}

void FormRenderer::paintSurface(HDC dc, const Control& control, const RECT& rect) {
  fillRect(dc, rect, control.backColour);
  pictureRasters_.draw(dc, control.picture, {rect.left, rect.top});
  if (control.border) drawSunkenBorder(dc, rect);
  replayDrawing(dc, control.drawing, {rect.left, rect.top}, fonts_, scale_);
}

HBITMAP FormRenderer::persistentRaster(HDC dc, const Control& control, SIZE size) {
  RasterKey key{control.drawing.generation(), size, control.backColour, control.picture,
                control.border};
  Raster& raster = rasters_[&control];
  if (raster.bitmap && raster.key == key) return raster.bitmap.get();

  raster.bitmap.reset();
  MemoryDc target(dc);
  GdiObject<HBITMAP> bitmap(target ? CreateCompatibleBitmap(dc, size.cx, size.cy) : nullptr);
  if (!bitmap) return nullptr;
  {
    Selection selected(target.get(), bitmap.get());
    if (!selected.ok()) return nullptr;
    paintSurface(target.get(), control, RECT{0, 0, size.cx, size.cy});
  }
  raster.bitmap = std::move(bitmap);
  raster.key = std::move(key);
  ++rasterBuilds_;
  return raster.bitmap.get();
}

}  // namespace forms::win
