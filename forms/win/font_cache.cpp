#include "forms/win/font_cache.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "forms/win/handles.h"

namespace forms::win {

namespace {

// Faces of older Chinese Windows that newer versions ship under another name.
struct Substitute {
  const char16_t* face;
  const char16_t* replacement;
};
constexpr Substitute kSubstitutes[] = {
    {u"仿宋_GB2312", u"仿宋"},
    {u"楷体_GB2312", u"楷体"},
};

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool isInstalled(const std::u16string& face, int charset) {
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  const ScreenDc screen = screenDc();
  if (!screen) return false;
  LOGFONTW query{};
  query.lfCharSet = static_cast<BYTE>(charset);
  std::copy(face.begin(), face.end(), query.lfFaceName);
  bool found = false;
  EnumFontFamiliesExW(screen.get(), &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

std::u16string installedFace(const std::u16string& face, int charset) {
  if (isInstalled(face, charset)) return face;
  for (const Substitute& s : kSubstitutes) {
    if (face == s.face && isInstalled(s.replacement, charset)) return s.replacement;
  }
  return face;
}

FontCache::HeldFont::HeldFont(HFONT font) : font_(font) {
  if (!font_) return;
  auto holder = [] {
    const ScreenDc screen = screenDc();
    return screen ? std::make_unique<BitmapSurface>(screen.get(), SIZE{1, 1}) : nullptr;
  }();
  if (!holder) return;
  // Without a holder the font works as well; only its glyphs are made again.
  if (!holder->ok()) return;
  holder_ = std::move(holder);
  selected_ = std::make_unique<Selection>(holder_->dc(), font_.get());
}

LOGFONTW FontCache::describe(const Font& font) const {
  LOGFONTW log{};
  log.lfHeight = fontHeight(font, scale_);
  log.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  log.lfCharSet = static_cast<BYTE>(font.charset);
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  log.lfQuality = DEFAULT_QUALITY;
  log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::u16string face = installedFace(font.face, font.charset);
  const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.begin(), length, log.lfFaceName);
  return log;
}

HFONT FontCache::get(const Font& font) {
  Key key{font.face, font.points, font.bold, font.charset};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    const LOGFONTW log = describe(font);
    it = fonts_.try_emplace(std::move(key), CreateFontIndirectW(&log)).first;
  }
  return it->second.get();
}

}  // namespace forms::win
