#include "reader/page_font.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "e2e/driver.h"

namespace reader_e2e {

namespace {

constexpr double kPagePoints = 14.25;
constexpr wchar_t kPageFace[] = L"仿宋_GB2312";
// Newer Windows ships the face under this name.
constexpr wchar_t kPageFaceNow[] = L"仿宋";

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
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

}  // namespace

LOGFONTW pageFont(HDC dc, double designScale) {
  LOGFONTW log{};
  log.lfHeight = -pageFontPixels(designScale);
  log.lfWeight = FW_BOLD;
  log.lfCharSet = GB2312_CHARSET;
  const wchar_t* face =
      installed(dc, kPageFace) || !installed(dc, kPageFaceNow) ? kPageFace : kPageFaceNow;
  wcsncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return log;
}

int pageFontPixels(double designScale) {
  return static_cast<int>(std::lround(kPagePoints * 20 / 15 * designScale));
}

GlyphSize pageGlyphSize(wchar_t glyph, double designScale) {
  const HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) throw e2e::Failure("no memory DC (" + e2e::lastErrorText() + ")");
  const LOGFONTW log = pageFont(dc, designScale);
  const HFONT font = CreateFontIndirectW(&log);
  std::string error;
  GlyphSize size;
  if (!font) {
    error = "GDI could not make the page font (" + e2e::lastErrorText() + ")";
  } else {
    const HGDIOBJ old = SelectObject(dc, font);
    GLYPHMETRICS metrics{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (GetGlyphOutlineW(dc, glyph, GGO_METRICS, &metrics, 0, nullptr, &identity) == GDI_ERROR) {
      error =
          "no metrics of U+" + std::to_string(static_cast<unsigned>(glyph)) + " in the page font";
    } else {
      size = {static_cast<int>(metrics.gmBlackBoxX), static_cast<int>(metrics.gmBlackBoxY)};
    }
    SelectObject(dc, old);
    DeleteObject(font);
  }
  DeleteDC(dc);
  if (!error.empty()) throw e2e::Failure(error);
  return size;
}

}  // namespace reader_e2e
