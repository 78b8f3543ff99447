#include "forms/win/font_cache.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <map>
#include <utility>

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

// Has Windows list the fonts of `face` for `charset` to `note`; none for a
// name no font can have.
void listFonts(const std::u16string& face, int charset, FONTENUMPROCW note, LPARAM noted) {
  if (face.empty() || face.size() >= LF_FACESIZE) return;
  const ScreenDc screen = screenDc();
  if (!screen) return;
  LOGFONTW query{};
  query.lfCharSet = static_cast<BYTE>(charset);
  std::copy(face.begin(), face.end(), query.lfFaceName);
  EnumFontFamiliesExW(screen.get(), &query, note, noted, 0);
}

bool isInstalled(const std::u16string& face, int charset) {
  bool found = false;
  listFonts(face, charset, noteFound, reinterpret_cast<LPARAM>(&found));
  return found;
}

int CALLBACK noteFirstMember(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM first) {
  // For EnumFontFamiliesExW the font is an ENUMLOGFONTEXW.
  const auto* named = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  const std::u16string full = reinterpret_cast<const char16_t*>(named->elfFullName);
  auto& least = *reinterpret_cast<std::u16string*>(first);
  if (least.empty() || full < least) least = full;
  return 1;  // all of them
}

// What names the family Windows lists under `face` for `charset`: the least
// full name of its fonts, the same whichever face name of the family is
// asked for; empty when the face is not installed.
std::u16string familyOf(const std::u16string& face, int charset) {
  std::u16string first;
  listFonts(face, charset, noteFirstMember, reinterpret_cast<LPARAM>(&first));
  return first;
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

namespace {

// Each face name asked for, with its charset, and the first face name of its
// family; the families met so far, with the first face name asked for of
// each. Held at namespace scope: a static in a function would need a guard
// for threads, which brings the runtime's thread library into the program.
using Names = std::map<std::pair<std::u16string, int>, std::u16string>;
Names familyFaces;
Names families;

}  // namespace

const std::u16string& sameFamilyFace(const std::u16string& face, int charset) {
  auto known = familyFaces.find({face, charset});
  if (known == familyFaces.end()) {
    std::u16string family = familyOf(installedFace(face, charset), charset);
    // A face Windows does not list is a family of its own: the font mapper
    // picks a font for it by other means.
    const std::u16string& first =
        family.empty() ? face
                       : families.try_emplace({std::move(family), charset}, face).first->second;
    known = familyFaces.try_emplace({face, charset}, first).first;
  }
  return known->second;
}

HFONT FontCache::get(const Font& font) {
  Key key{font.face, font.points, font.bold, font.charset};
  auto known = handles_.find(key);
  if (known != handles_.end()) return known->second;
  Font shared = font;
  shared.face = sameFamilyFace(font.face, font.charset);
  Key sharedKey{shared.face, font.points, font.bold, font.charset};
  auto it = fonts_.find(sharedKey);
  if (it == fonts_.end()) {
    const LOGFONTW log = describe(shared);
    it = fonts_.try_emplace(std::move(sharedKey), CreateFontIndirectW(&log)).first;
  }
  return handles_.try_emplace(std::move(key), it->second.get()).first->second;
}

}  // namespace forms::win
