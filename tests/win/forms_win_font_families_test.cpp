// Face names that Windows lists as one family share one font of each size
// and weight, and text drawn in the shared font is the text a font made under
// the other name draws. In the tests' Wine prefix 宋体 and 新宋体 are both
// replaced by the same installed face; 仿宋_GB2312 by another one.
#include <gtest/gtest.h>

#include <string>

#include "forms/core/font.h"
#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;
using forms::Font;

Font song(const char16_t* face, double points, bool bold) {
  return Font{face, points, bold, forms::kGb2312Charset};
}

// The full name of the font GDI selects for `log`, as the font's own tables
// give it.
std::u16string selectedFullName(const LOGFONTW& log) {
  GdiObject<HFONT> font(CreateFontIndirectW(&log));
  Canvas canvas(8, 8);
  if (!font || !canvas.ok()) return {};
  Selection selected(canvas.dc(), font.get());
  const UINT bytes = GetOutlineTextMetricsW(canvas.dc(), 0, nullptr);
  if (bytes == 0) return {};
  std::string buffer(bytes, '\0');
  auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
  if (GetOutlineTextMetricsW(canvas.dc(), bytes, metrics) == 0) return {};
  const auto offset = reinterpret_cast<std::uintptr_t>(metrics->otmpFullName);
  return reinterpret_cast<const char16_t*>(buffer.data() + offset);
}

TEST(FontFamilies, FacesOfOneFamilyShareAFontThatDrawsTheSame) {
  FontCache fonts(kScale);
  const Font songFace = song(u"宋体", 12, true);
  const Font newSongFace = song(u"新宋体", 12, true);
  const LOGFONTW newSongLog = fonts.describe(newSongFace);
  ASSERT_EQ(selectedFullName(fonts.describe(songFace)), selectedFullName(newSongLog))
      << "the test prefix gives both faces one font";

  const HFONT shared = fonts.get(songFace);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(fonts.get(newSongFace), shared);

  // 新宋体 drawn through the shared font and through one made under its own name.
  const std::wstring text = L"孩子的命运 Pelorin 38.0℃";
  Canvas throughShared(kWidth, 40);
  Canvas ownFont(kWidth, 40);
  GdiObject<HFONT> own(CreateFontIndirectW(&newSongLog));
  ASSERT_TRUE(own);
  for (auto [canvas, font] :
       {std::pair{&throughShared, fonts.get(newSongFace)}, std::pair{&ownFont, own.get()}}) {
    Selection selected(canvas->dc(), font);
    SetBkMode(canvas->dc(), TRANSPARENT);
    TextOutW(canvas->dc(), 4, 4, text.c_str(), static_cast<int>(text.size()));
  }
  EXPECT_TRUE(throughShared.sameAs(ownFont));
  EXPECT_GT(throughShared.count(throughShared.whole(), [](Colour c) { return c == rgb(0, 0, 0); }),
            0)
      << "the text was drawn";
}

TEST(FontFamilies, OtherFamiliesSizesAndWeightsHaveFontsOfTheirOwn) {
  struct Case {
    const char* name;
    Font other;
  };
  const Case cases[] = {
      {"another family", song(u"仿宋_GB2312", 12, true)},
      {"another size", song(u"新宋体", 10.5, true)},
      {"another weight", song(u"新宋体", 12, false)},
      // Faces Windows does not list: the font mapper may give each another font.
      {"a face not installed", song(u"Pelorin Missing Face", 12, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontCache fonts(kScale);
    const HFONT first = fonts.get(song(u"宋体", 12, true));
    const HFONT other = fonts.get(c.other);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
  }
  FontCache fonts(kScale);
  EXPECT_NE(fonts.get(song(u"Pelorin Missing Face", 12, true)),
            fonts.get(song(u"Pelorin Other Missing Face", 12, true)))
      << "two faces not installed are not one family";
}

}  // namespace
