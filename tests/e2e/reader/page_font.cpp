/*
 * Builds the reader's page font through GDI and measures single glyphs in it. pageFont picks
 * whichever of the face's names is installed, and pageFontPixels turns the point size into pixels.
 * measureGlyph makes the font on a fresh memory DC, asks GetGlyphOutlineW for metrics or a grey
 * bitmap, and releases its GDI objects before reporting a failure.
 */
#include "tests/e2e/reader/page_font.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"

namespace reader_e2e {

namespace {

constexpr double kPagePoints = 14.25;
constexpr wchar_t kPageFace[] = L"仿宋_GB2312";
// Newer Windows ships the face under this name.
constexpr wchar_t kPageFaceNow[] = L"仿宋";

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 stops the enumeration at the first matching font; the flag is all that is needed.
  return 0;
}

bool installed(HDC dc, const wchar_t* face) {
  LOGFONTW query{};
  query.lfCharSet = GB2312_CHARSET;
  wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// The glyph's metrics, and with `bitmap` its 65-level bitmap, in the page font
// at this design scale.
GLYPHMETRICS measureGlyph(wchar_t glyph, double designScale, std::vector<BYTE>* bitmap) {
  const HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) throw e2e::Failure("no memory DC (" + e2e::lastErrorText() + ")");
  const LOGFONTW log = pageFont(dc, designScale);
  const HFONT font = CreateFontIndirectW(&log);
  std::string error;
  GLYPHMETRICS metrics{};
  if (!font) {
    error = "GDI could not make the page font (" + e2e::lastErrorText() + ")";
  } else {
    const HGDIOBJ old = SelectObject(dc, font);
    // MAT2 holds FIXED values as {fraction, whole}, so {0, 1} is 1.0 and the matrix leaves the
    // glyph untransformed.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const UINT format = bitmap ? GGO_GRAY8_BITMAP : GGO_METRICS;
    // With a zero buffer the call only reports the bitmap's byte size, or GDI_ERROR; the metrics
    // are filled either way.
    const DWORD size = GetGlyphOutlineW(dc, glyph, format, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) {
      error =
          "no metrics of U+" + std::to_string(static_cast<unsigned>(glyph)) + " in the page font";
    } else if (bitmap) {
      bitmap->assign(size, 0);
      // A glyph with no ink, such as a space, reports size 0, so the second call is skipped and
      // the bitmap stays empty.
      if (size > 0 && GetGlyphOutlineW(dc, glyph, format, &metrics, size, bitmap->data(),
                                       &identity) == GDI_ERROR) {
        error = "no bitmap of U+" + std::to_string(static_cast<unsigned>(glyph));
      }
    }
    // The old font goes back into the DC before the new one is deleted, and the throw waits until
    // the DC is deleted too, so no GDI object is left behind.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
  if (!error.empty()) throw e2e::Failure(error);
  return metrics;
}

}  // namespace

LOGFONTW pageFont(HDC dc, double designScale) {
  LOGFONTW log{};
  log.lfHeight = -pageFontPixels(designScale);
  log.lfWeight = FW_BOLD;
  log.lfCharSet = GB2312_CHARSET;
  // The older name is used when it is installed and also when neither name is; the newer one only
  // when it alone is.
  const wchar_t* face =
      installed(dc, kPageFace) || !installed(dc, kPageFaceNow) ? kPageFace : kPageFaceNow;
  wcsncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return log;
}

int pageFontPixels(double designScale) {
  // At scale 1.5: 14.25 * 20 / 15 = 19, times 1.5 = 28.5, which lround makes 29.
  return static_cast<int>(std::lround(kPagePoints * 20 / 15 * designScale));
}

GlyphSize pageGlyphSize(wchar_t glyph, double designScale) {
  const GLYPHMETRICS metrics = measureGlyph(glyph, designScale, nullptr);
  return {static_cast<int>(metrics.gmBlackBoxX), static_cast<int>(metrics.gmBlackBoxY)};
}

GlyphSize pageGlyphInk(wchar_t glyph, double designScale) {
  std::vector<BYTE> bitmap;
  const GLYPHMETRICS metrics = measureGlyph(glyph, designScale, &bitmap);
  // Rows of the bitmap are padded to four bytes.
  const int width = static_cast<int>(metrics.gmBlackBoxX);
  const int height = static_cast<int>(metrics.gmBlackBoxY);
  // Rounds the width up to a multiple of four: 13 gives 16.
  const int stride = (width + 3) & ~3;
  if (static_cast<size_t>(stride) * static_cast<size_t>(height) > bitmap.size()) {
    throw e2e::Failure("the bitmap of U+" + std::to_string(static_cast<unsigned>(glyph)) +
                       " is smaller than its black box");
  }
  // Starts inverted so any covered pixel sets the box; with no coverage the empty size is returned
  // below.
  int left = width, top = height, right = 0, bottom = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (bitmap[static_cast<size_t>(y * stride + x)] == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (left >= right) return {};
  return {right - left, bottom - top};
}

}  // namespace reader_e2e
