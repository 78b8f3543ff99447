// The GDI fonts of a form, made once per distinct font and kept until the
// cache goes. Heights follow the window's vertical twips per pixel.
//
// Each font stays selected in a small device context of its own, of the
// screen's kind (as the buffers that text is drawn into). GDI may drop the
// glyphs it has drawn in a font that no such device context uses, to make
// room for the fonts used after it (Wine does, after a handful of fonts).
// Held like this, a page's several hundred glyphs are made once, not again
// after each visit to a screen with other fonts (which made the first page
// of an article cost several times what a page turn costs).
//
// Face names that Windows lists as the same family of fonts (an alias, or a
// face substituted by another: under Wine the Song faces may all be one
// font) share one font of each size and weight: each font GDI makes keeps
// its own copy of the font file's tables (about a megabyte for a Chinese
// face under Wine), and the same font under two names draws the same pixels.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "forms/core/font.h"
#include "forms/win/gdi.h"
#include "forms/win/units.h"

namespace forms::win {

class FontCache {
 public:
  explicit FontCache(TwipsPerPixel scale) : scale_(scale) {}
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font, or nullptr when GDI cannot make it (the caller then keeps the
  // device context's font).
  HFONT get(const Font& font);

  // Heights from now on follow `scale`; the fonts made so far are deleted.
  void setScale(TwipsPerPixel scale) {
    handles_.clear();
    fonts_.clear();
    scale_ = scale;
  }

  // The LOGFONT asked for: height from the points, bold or normal, the
  // font's character set, and its face, or the face Windows has in its place
  // when the named one is not installed.
  LOGFONTW describe(const Font& font) const;

 private:
  using Key = std::tuple<std::u16string, double, bool, int>;
  // A font and the device context that holds it selected; released in
  // reverse: the font selected out, the context deleted, then the font.
  class HeldFont {
   public:
    explicit HeldFont(HFONT font);
    HFONT get() const { return font_.get(); }

   private:
    GdiObject<HFONT> font_;
    std::unique_ptr<BitmapSurface> holder_;
    std::unique_ptr<Selection> selected_;
  };
  TwipsPerPixel scale_;
  std::map<Key, HeldFont> fonts_;  // by the first face name of each family
  std::map<Key, HFONT> handles_;   // by every face name asked for
};

// The first face name the program asked for whose family is the same as
// `face`'s, for `charset`: one name for each family, in every cache of the
// program, so that caches asking for the same font share it too.
const std::u16string& sameFamilyFace(const std::u16string& face, int charset);

// The face to ask for: `face` when it is installed, else a face of the same
// style that current Windows ships in its place ("仿宋_GB2312" → "仿宋"),
// else `face` again and the font mapper picks by character set.
std::u16string installedFace(const std::u16string& face, int charset);

}  // namespace forms::win
