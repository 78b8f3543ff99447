// Checks the Wine test environment itself: the ANSI code page and the fonts
// the programs ask for must be what our users' Chinese Windows gives them.
#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace
