#include "forms/win/painters.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "forms/win/gdi.h"

namespace forms::win {

void fillRect(HDC dc, const RECT& rect, Colour colour) {
  // ExtTextOut with an opaque rectangle fills without making a brush.
  const COLORREF previous = SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  if (previous != CLR_INVALID) SetBkColor(dc, previous);
}

int sunkenBorderWidth() {
  const int edge = GetSystemMetrics(SM_CXEDGE);  // the two 1-pixel lines of a sunken edge
  return edge > 0 ? edge : 2;
}

RECT insideParents(const Form& form, const Control& control, const TwipsPerPixel& scale,
                   RECT area) {
  for (const Control* parent = control.parent; parent && parent->kind != ControlKind::Window;
       parent = parent->parent) {
    RECT inner = pixelRect(form, *parent, scale);
    if (parent->border) InflateRect(&inner, -sunkenBorderWidth(), -sunkenBorderWidth());
    area = intersection(area, inner);
  }
  return area;
}

void drawSunkenBorder(HDC dc, const RECT& rect) {
  RECT edge = rect;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
}

namespace {

// Characters of one line in one font and colour, gathered for one GDI call
// that puts each at its own place (the advances from one to the next given
// explicitly). A page of several hundred characters then takes a few dozen
// calls instead of one per character; the pixels are the same.
class TextRun {
 public:
  explicit TextRun(HDC dc) : dc_(dc) {}
  TextRun(const TextRun&) = delete;
  TextRun& operator=(const TextRun&) = delete;

  // Adds a single character at `at`; false when it cannot join the run (it
  // lies on another line or not to the right), which then stays as it was.
  bool add(POINT at, wchar_t ch) {
    if (!chars_.empty() && (at.y != origin_.y || at.x <= last_)) return false;
    if (chars_.empty()) {
      origin_ = at;
    } else {
      advances_.back() = at.x - last_;
    }
    chars_.push_back(ch);
    advances_.push_back(0);
    last_ = at.x;
    return true;
  }

  void flush() {
    if (chars_.empty()) return;
    ExtTextOutW(dc_, origin_.x, origin_.y, 0, nullptr, chars_.data(),
                static_cast<UINT>(chars_.size()), advances_.data());
    chars_.clear();
    advances_.clear();
  }

 private:
  HDC dc_;
  POINT origin_{};
  LONG last_ = 0;
  std::wstring chars_;
  std::vector<INT> advances_;
};

}  // namespace

void replayDrawing(HDC dc, const Drawing& drawing, POINT topLeft, FontCache& fonts,
                   const TwipsPerPixel& scale) {
  if (drawing.ops().empty()) return;
  SavedState saved(dc);  // restores the font, colours and modes set below
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  HFONT selectedFont = nullptr;
  // A page prints hundreds of characters in one font and few colours: the
  // font is looked up, and the colour set, only when they change.
  const Font* lastFont = nullptr;
  COLORREF textColour = CLR_INVALID;
  // Lines wholly above or below the area being painted (a band of a large
  // paint), or in a gap of a clip made of several pieces, are left out: they
  // would be clipped away glyph by glyph.
  RECT clip{};
  const int clipKind = GetClipBox(dc, &clip);
  const bool clipped = clipKind != ERROR;
  LONG reach = 0;           // how far a glyph may reach below its line's top, and above it
  LONG lineTop = LONG_MIN;  // the line whose visibility is known
  bool lineShows = true;
  TextRun run(dc);
  for (const DrawOp& op : drawing.ops()) {
    if (const auto* text = std::get_if<TextOp>(&op)) {
      if (!lastFont || !(*lastFont == text->font)) {
        run.flush();
        HFONT font = fonts.get(text->font);
        if (font && font != selectedFont) {
          SelectObject(dc, font);
          selectedFont = font;
        }
        lastFont = &text->font;
        TEXTMETRICW metrics{};
        reach = GetTextMetricsW(dc, &metrics) ? metrics.tmHeight + metrics.tmExternalLeading : 0;
        lineTop = LONG_MIN;  // another reach: the line is looked at again
      }
      const POINT relative = toPixels(text->at, scale);
      const POINT at{topLeft.x + relative.x, topLeft.y + relative.y};
      if (clipped && reach > 0 && (at.y - reach >= clip.bottom || at.y + 2 * reach <= clip.top))
        continue;
      if (clipKind == COMPLEXREGION && reach > 0 && at.y != lineTop) {
        const RECT line{clip.left, at.y - reach, clip.right, at.y + 2 * reach};
        lineTop = at.y;
        lineShows = RectVisible(dc, &line) != FALSE;
      }
      if (!lineShows) continue;
      if (text->colour != textColour) {
        run.flush();
        SetTextColor(dc, text->colour);
        textColour = text->colour;
      }
      if (text->text.size() != 1) {
        run.flush();
        TextOutW(dc, at.x, at.y, wideCharsOf(text->text), lengthOf(text->text));
        continue;
      }
      const auto ch = static_cast<wchar_t>(text->text[0]);
      if (!run.add(at, ch)) {
        run.flush();
        run.add(at, ch);
      }
    } else if (const auto* polygon = std::get_if<PolygonOp>(&op)) {
      run.flush();
      if (polygon->pixels.empty()) continue;
      GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, polygon->pen));
      GdiObject<HBRUSH> brush(CreateSolidBrush(polygon->brush));
      if (!pen || !brush) continue;
      std::vector<POINT> corners;
      corners.reserve(polygon->pixels.size());
      for (const Point& p : polygon->pixels) {
        corners.push_back(
            {topLeft.x + scaledPixels(p.x, scale), topLeft.y + scaledPixels(p.y, scale)});
      }
      Selection penSelected(dc, pen.get());
      Selection brushSelected(dc, brush.get());
      Polygon(dc, corners.data(), static_cast<int>(corners.size()));
    }
  }
  run.flush();
}

void drawLabel(HDC dc, const Control& label, const RECT& rect, FontCache& fonts) {
  if (label.opaque) fillRect(dc, rect, label.backColour);
  if (label.caption.empty()) return;
  SavedState saved(dc);
  if (HFONT font = fonts.get(label.font)) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, label.foreColour);
  UINT format = DT_NOPREFIX | DT_TOP | (label.centred ? DT_CENTER : DT_LEFT);
  if (label.wordWrap) format |= DT_WORDBREAK;
  RECT box = rect;
  DrawTextW(dc, wideCharsOf(label.caption), lengthOf(label.caption), &box, format);
}

RECT shapeBounds(const Control& shape, const RECT& rect) {
  if (shape.shape != ShapeKind::Circle) return rect;
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  const LONG side = std::min(width, height);
  const LONG left = rect.left + (width - side) / 2;
  const LONG top = rect.top + (height - side) / 2;
  return {left, top, left + side, top + side};
}

void drawShape(HDC dc, const Control& shape, const RECT& rect, const TwipsPerPixel& scale) {
  if (isEmpty(rect)) return;
  GdiObject<HPEN> pen;
  if (shape.borderWidth > 0) {
    const int width = std::max(1, scaledPixels(shape.borderWidth, scale));
    pen.reset(CreatePen(PS_INSIDEFRAME, width, shape.borderColour));
  }
  GdiObject<HBRUSH> brush;
  switch (shape.fillStyle) {
    case FillStyle::Solid:
      brush.reset(CreateSolidBrush(shape.fillColour));
      break;
    case FillStyle::HorizontalLines:
      brush.reset(CreateHatchBrush(HS_HORIZONTAL, shape.fillColour));
      break;
    case FillStyle::Transparent:
      break;
  }
  if (shape.borderWidth > 0 && !pen) return;
  if (shape.fillStyle != FillStyle::Transparent && !brush) return;

  SavedState saved(dc);
  SetBkMode(dc, TRANSPARENT);  // the gaps of a hatch show what lies below
  Selection penSelected(dc, pen ? static_cast<HGDIOBJ>(pen.get()) : GetStockObject(NULL_PEN));
  Selection brushSelected(dc,
                          brush ? static_cast<HGDIOBJ>(brush.get()) : GetStockObject(NULL_BRUSH));
  const RECT bounds = shapeBounds(shape, rect);
  // Without a pen GDI leaves out the right and bottom edge of the fill.
  const int grow = pen ? 0 : 1;
  if (shape.shape == ShapeKind::Rectangle) {
    Rectangle(dc, bounds.left, bounds.top, bounds.right + grow, bounds.bottom + grow);
  } else {
    Ellipse(dc, bounds.left, bounds.top, bounds.right + grow, bounds.bottom + grow);
  }
}

void drawLine(HDC dc, const Control& line, POINT from, POINT to, const TwipsPerPixel& scale) {
  const int width = std::max(1, scaledPixels(std::max(1, line.borderWidth), scale));
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, width, line.borderColour));
  if (!pen) return;
  Selection penSelected(dc, pen.get());
  POINT previous{};
  MoveToEx(dc, from.x, from.y, &previous);
  LineTo(dc, to.x, to.y);
  MoveToEx(dc, previous.x, previous.y, nullptr);
}

}  // namespace forms::win
