#include "forms/win/text_on_ground.h"

#include <algorithm>

#include "forms/win/gdi.h"
#include "forms/win/painters.h"

namespace forms::win {

TextOnGround::TextOnGround(HDC dc, const Drawing& drawing, const RECT& rect, FontCache& fonts,
                           const TwipsPerPixel& scale)
    : rect_(rect) {
  ok_ = layOut(dc, drawing, fonts, scale);
  if (!ok_) return;
  // Lines one below the other, their runs left to right: then the bands of
  // rows and the pieces of each band touch without overlapping.
  LONG lineBottom = rect_.top;
  for (std::size_t i = 0; i < runs_.size() && ok_; ++i) {
    const Run& run = runs_[i];
    const bool newLine = i == 0 || run.at.y != runs_[i - 1].at.y;
    ok_ = newLine ? run.at.y >= lineBottom : run.at.x > runs_[i - 1].last;
    if (newLine) lineBottom = run.at.y;
    lineBottom = std::max(lineBottom, run.at.y + run.reach);
    const RECT ink{run.at.x, run.at.y, run.last + run.widest, run.at.y + run.reach};
    UnionRect(&ink_, &ink_, &ink);
  }
}

bool TextOnGround::layOut(HDC dc, const Drawing& drawing, FontCache& fonts,
                          const TwipsPerPixel& scale) {
  const Font* lastFont = nullptr;
  HFONT font = nullptr;
  TEXTMETRICW metrics{};
  for (const DrawOp& op : drawing.ops()) {
    const auto* text = std::get_if<TextOp>(&op);
    if (!text) return false;
    if (!lastFont || !(*lastFont == text->font)) {
      font = fonts.get(text->font);
      if (!font) return false;
      Selection selected(dc, font);
      if (!selected.ok() || !GetTextMetricsW(dc, &metrics)) return false;
      lastFont = &text->font;
    }
    const POINT relative = toPixels(text->at, scale);
    const POINT at{rect_.left + relative.x, rect_.top + relative.y};
    const bool single = text->text.size() == 1;
    Run* run = runs_.empty() ? nullptr : &runs_.back();
    if (single && run && !run->advances.empty() && run->font == font &&
        run->colour == text->colour && run->at.y == at.y && at.x > run->last) {
      run->advances.back() = at.x - run->last;
      run->chars.push_back(static_cast<wchar_t>(text->text[0]));
      run->advances.push_back(0);
      run->last = at.x;
      continue;
    }
    Run next;
    next.at = at;
    next.font = font;
    next.colour = text->colour;
    next.reach = metrics.tmHeight + metrics.tmExternalLeading;
    next.widest = metrics.tmMaxCharWidth;
    next.chars.assign(wideCharsOf(text->text), text->text.size());
    if (single) next.advances.push_back(0);
    // A text placed whole reaches as far as its characters at their widest.
    next.last =
        single ? at.x : at.x + static_cast<LONG>(text->text.size() - 1) * metrics.tmMaxCharWidth;
    runs_.push_back(std::move(next));
  }
  return true;
}

void TextOnGround::paint(HDC dc, Colour ground) const {
  if (!ok_) return;
  SavedState saved(dc);
  SetBkMode(dc, TRANSPARENT);  // the pieces' own rectangles are the ground
  SetBkColor(dc, ground);
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  LONG filledTo = rect_.top;  // rows above this are painted
  HFONT font = nullptr;
  COLORREF colour = CLR_INVALID;
  for (std::size_t first = 0; first < runs_.size();) {
    std::size_t end = first + 1;
    LONG bottom = runs_[first].at.y + runs_[first].reach;
    while (end < runs_.size() && runs_[end].at.y == runs_[first].at.y) {
      bottom = std::max(bottom, runs_[end].at.y + runs_[end].reach);
      ++end;
    }
    const LONG top = runs_[first].at.y;
    if (top > filledTo) fillRect(dc, {rect_.left, filledTo, rect_.right, top}, ground);
    bottom = std::min(bottom, rect_.bottom);
    for (std::size_t i = first; i < end; ++i) {
      const Run& run = runs_[i];
      // Each run's piece of the band reaches from where it starts (the
      // band's left edge for the first) to where the next one starts.
      const RECT piece{i == first ? rect_.left : run.at.x, top,
                       i + 1 == end ? rect_.right : runs_[i + 1].at.x, bottom};
      // Selecting a font costs as much as printing a dozen characters, even
      // the one selected already: only a run in another font selects one.
      if (run.font != font) {
        SelectObject(dc, run.font);
        font = run.font;
      }
      if (run.colour != colour) {
        SetTextColor(dc, run.colour);
        colour = run.colour;
      }
      ExtTextOutW(dc, run.at.x, run.at.y, ETO_OPAQUE | ETO_CLIPPED, &piece, run.chars.data(),
                  static_cast<UINT>(run.chars.size()),
                  run.advances.empty() ? nullptr : run.advances.data());
    }
    filledTo = std::max(filledTo, bottom);
    first = end;
  }
  if (filledTo < rect_.bottom)
    fillRect(dc, {rect_.left, filledTo, rect_.right, rect_.bottom}, ground);
}

}  // namespace forms::win
