/*
 * Measures captions with GDI. measurePixels splits the text at each LF, drops a trailing CR from
 * each line, and adds up the line heights while keeping the widest line. measure turns that pixel
 * size into twips with the current scale. makeTextMeasurer wraps a shared measurer in the callable
 * a form takes.
 */
#include "forms/win/text_measurer.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace forms::win {

GdiTextMeasurer::GdiTextMeasurer(TwipsPerPixel scale)
    : scale_(scale), dc_(CreateCompatibleDC(nullptr)), fonts_(scale) {}

SIZE GdiTextMeasurer::measurePixels(const Font& font, std::u16string_view text) {
  HFONT handle = fonts_.get(font);
  if (!dc_ || !handle) return {};
  Selection selected(dc_.get(), handle);
  if (!selected.ok()) return {};

  SIZE total{};
  size_t start = 0;
  while (true) {
    size_t end = text.find(u'\n', start);
    std::u16string_view line = text.substr(start, end == text.npos ? text.npos : end - start);
    // In CR LF text each line but the last ends in a CR, which is dropped here so that only the
    // line's own characters are measured.
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    SIZE extent{};
    // A single line that fails makes the whole result 0 × 0 rather than a partial size.
    if (!GetTextExtentPoint32W(dc_.get(), wideCharsOf(line), lengthOf(line), &extent)) return {};
    total.cx = std::max(total.cx, extent.cx);
    total.cy += extent.cy;
    if (end == text.npos) break;
    start = end + 1;
  }
  return total;
}

Size GdiTextMeasurer::measure(const Font& font, std::u16string_view text) {
  const SIZE pixels = measurePixels(font, text);
  return {roundTwips(pixels.cx * scale_.x), roundTwips(pixels.cy * scale_.y)};
}

TextMeasurer makeTextMeasurer(TwipsPerPixel scale) {
  return makeTextMeasurer(std::make_shared<GdiTextMeasurer>(scale));
}

TextMeasurer makeTextMeasurer(std::shared_ptr<GdiTextMeasurer> measurer) {
  // The lambda holds the shared pointer, so the measurer lives as long as the form keeps the
  // callable.
  return [measurer = std::move(measurer)](const Font& font, std::u16string_view text) {
    return measurer->measure(font, text);
  };
}

}  // namespace forms::win
