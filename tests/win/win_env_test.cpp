// Checks the Wine test environment itself: the ANSI code page and the fonts
// the programs ask for must be what our users' Chinese Windows gives them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

TEST(WineEnvironment, AnsiCodePageIsChinese) {
  EXPECT_EQ(GetACP(), 936u);
}

TEST(WineEnvironment, RequestedChineseFacesHaveChineseGlyphs) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  for (const wchar_t* face : {L"宋体", L"新宋体", L"仿宋_GB2312", L"华文中宋"}) {
    HFONT font =
        CreateFontW(-19, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, face);
    ASSERT_NE(font, nullptr) << face;
    HGDIOBJ old = SelectObject(dc, font);
    WORD glyphs[2] = {};
    const DWORD got = GetGlyphIndicesW(dc, L"育儿", 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    DeleteObject(font);
    EXPECT_EQ(got, 2u) << face;
    EXPECT_NE(glyphs[0], 0xFFFF) << face;
    EXPECT_NE(glyphs[1], 0xFFFF) << face;
  }
  DeleteDC(dc);
}

// The face GDI really draws with when `face` is asked for in the Chinese
// character set, as the selected font file names it ("Noto Serif CJK SC
// Bold"). The family name would not tell: Wine gives a replaced face the
// family name that was asked for.
std::wstring faceInUse(HDC dc, const wchar_t* face, LONG weight) {
  HFONT font =
      CreateFontW(-12, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, face);
  if (!font) return L"(CreateFontW failed)";
  HGDIOBJ old = SelectObject(dc, font);
  std::wstring name = L"(GetOutlineTextMetricsW failed)";
  const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
  if (old && size >= sizeof(OUTLINETEXTMETRICW)) {
    std::vector<BYTE> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc, size, metrics) != 0) {
      const auto offset = reinterpret_cast<UINT_PTR>(metrics->otmpFaceName);
      if (offset < size) name = reinterpret_cast<const wchar_t*>(buffer.data() + offset);
    }
  }
  if (old) SelectObject(dc, old);
  DeleteObject(font);
  return name;
}

// Whether the face name belongs to `family`: the family itself, or the
// family and a style ("Noto Serif CJK SC Bold").
bool isOfFamily(const std::wstring& faceName, const std::wstring& family) {
  return faceName == family || faceName.rfind(family + L" ", 0) == 0;
}

struct Replacement {
  const wchar_t* face;
  const wchar_t* family;
};

// Without its replacement a face falls back to whatever font the mapper
// picks, whose embedded bitmaps draw small text with broken strokes.
TEST(WineEnvironment, RequestedChineseFacesAreDrawnWithTheirReplacements) {
  constexpr Replacement kReplacements[] = {
      {L"宋体", L"Noto Serif CJK SC"},     {L"新宋体", L"Noto Serif CJK SC"},
      {L"华文中宋", L"Noto Serif CJK SC"}, {L"SimSun", L"Noto Serif CJK SC"},
      {L"NSimSun", L"Noto Serif CJK SC"},  {L"仿宋", L"AR PL UKai CN"},
      {L"仿宋_GB2312", L"AR PL UKai CN"},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  for (const Replacement& r : kReplacements) {
    for (LONG weight : {FW_NORMAL, FW_BOLD}) {
      const std::wstring inUse = faceInUse(dc, r.face, weight);
      EXPECT_TRUE(isOfFamily(inUse, r.family))
          << "face " << testing::PrintToString(std::wstring(r.face)) << ", weight " << weight
          << " is drawn with " << testing::PrintToString(inUse) << ", not with "
          << testing::PrintToString(std::wstring(r.family));
    }
  }
  DeleteDC(dc);
}

}  // namespace
