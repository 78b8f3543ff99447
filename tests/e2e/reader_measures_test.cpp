// The measures the reader's end-to-end tests take of screenshots, on small
// pictures whose answer is known: bands of ink, a glyph's ink, 2 x 2 blocks
// of a doubled drawing, a shot scaled back and its difference, and a shot
// saved and read back.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/ink.h"
#include "tests/e2e/reader/page_font.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/scaled_back.h"

namespace {

using namespace e2e;
using namespace reader_e2e;

constexpr COLORREF kGround = RGB(232, 242, 247);
constexpr COLORREF kInk = RGB(0, 0, 0);

// A picture of ground with these rectangles inked.
Screenshot picture(int width, int height, const std::vector<RECT>& inked) {
  std::vector<COLORREF> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), kGround);
  for (const RECT& r : inked) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) pixels[static_cast<size_t>(y * width + x)] = kInk;
    }
  }
  return Screenshot::ofPixels(width, height, std::move(pixels));
}

// Text printed by GDI in the page font at this design scale, on the ground,
// smoothed as the screen smooths it.
Screenshot printed(const wchar_t* text, double designScale, int width, int height) {
  const HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap =
      dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  const LOGFONTW log = dc ? pageFont(dc, designScale) : LOGFONTW{};
  const HFONT font = bitmap && bits ? CreateFontIndirectW(&log) : nullptr;
  const HBRUSH ground = font ? CreateSolidBrush(kGround) : nullptr;
  std::vector<COLORREF> pixels;
  if (ground) {
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, ground);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kInk);
    TextOutW(dc, 2, 2, text, static_cast<int>(wcslen(text)));
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i) {
      pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(ground);
  }
  if (font) DeleteObject(font);
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  if (pixels.empty()) throw Failure("could not print in the page font");
  return Screenshot::ofPixels(width, height, std::move(pixels));
}

// Every pixel repeated in a 2 x 2 block, the whole moved by one pixel right
// and down (so the blocks do not start at even pixels).
Screenshot doubled(const Screenshot& shot) {
  const int width = shot.width() * 2 + 1;
  const int height = shot.height() * 2 + 1;
  std::vector<COLORREF> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), kGround);
  for (int y = 1; y < height; ++y) {
    for (int x = 1; x < width; ++x) {
      pixels[static_cast<size_t>(y * width + x)] = shot.pixel(Pixel{(x - 1) / 2, (y - 1) / 2});
    }
  }
  return Screenshot::ofPixels(width, height, std::move(pixels));
}

TEST(InkBands, AreTheRunsOfRowsWithInkOutsideTheIgnoredPlaces) {
  const Screenshot shot = picture(20, 16, {{3, 2, 9, 4}, {12, 6, 13, 7}, {4, 11, 8, 13}});
  const RECT all{0, 0, 20, 16};
  const std::vector<InkBand> bands = inkBands(shot, kGround, all);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].top, 2);
  EXPECT_EQ(bands[0].bottom, 4);
  EXPECT_EQ(bands[1].top, 6);
  EXPECT_EQ(bands[1].height(), 1);
  EXPECT_EQ(bands[2].top, 11);
  EXPECT_EQ(bands[2].bottom, 13);

  // A control's place is not ink; a band reaching out of it still is.
  const std::vector<InkBand> outside = inkBands(shot, kGround, all, {{2, 10, 6, 14}});
  ASSERT_EQ(outside.size(), 3u);
  EXPECT_EQ(outside[2].top, 11);
  EXPECT_EQ(inkBands(shot, kGround, all, {{0, 10, 20, 14}}).size(), 2u);
  // Clipped to the shot; nothing found where there is no ink.
  EXPECT_EQ(inkBands(shot, kGround, {-5, 12, 40, 40}).front().top, 12);
  EXPECT_TRUE(inkBands(shot, kGround, {0, 7, 20, 11}).empty());
}

TEST(InkBox, HoldsAllInkOfTheArea) {
  const Screenshot shot = picture(20, 16, {{3, 2, 9, 4}, {12, 6, 13, 7}});
  const RECT box = inkBox(shot, kGround, {0, 0, 20, 16});
  EXPECT_EQ(box.left, 3);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 13);
  EXPECT_EQ(box.bottom, 7);
  const RECT none = inkBox(shot, kGround, {0, 8, 20, 16});
  EXPECT_TRUE(IsRectEmpty(&none));
}

TEST(UniformBlocks, TellAPageFontDrawnTwiceAsLargeFromADoubledDrawing) {
  const Screenshot large = printed(L"你好，孩子睡着了", 2.0, 340, 46);
  const Screenshot small = printed(L"你好，孩子睡着了", 1.0, 170, 23);
  const Screenshot enlarged = doubled(small);
  ASSERT_GT(otherThan(large, kGround, {0, 0, large.width(), large.height()}), 500);
  EXPECT_LT(uniformBlockShare(large, kGround, {0, 0, large.width(), large.height()}), 0.75);
  EXPECT_DOUBLE_EQ(
      uniformBlockShare(enlarged, kGround, {0, 0, enlarged.width(), enlarged.height()}), 1.0);
}

TEST(ScaledBack, AveragesThePixelsUnderEachResultPixelByTheirCover) {
  struct Case {
    const char* what;
    int width;
    std::vector<RECT> inked;
    double scale;
    std::vector<BYTE> expected;  // the red channel of the first row
  };
  const Case cases[] = {
      {"halved", 4, {{1, 0, 2, 2}}, 2.0, {116, 232}},             // (232 + 0) / 2
      {"by 1.5", 3, {{1, 0, 2, 3}}, 1.5, {155, 155}},             // (232 + 0.5 * 0) / 1.5
      {"by 1.25", 5, {{4, 0, 5, 5}}, 1.25, {232, 232, 232, 46}},  // 0.25 * 232 / 1.25
      {"enlarged", 2, {{1, 0, 2, 2}}, 0.5, {232, 232, 0, 0}},
  };
  for (const Case& c : cases) {
    const Screenshot back = scaledBack(picture(c.width, c.width, c.inked), c.scale);
    ASSERT_EQ(back.width(), static_cast<int>(c.expected.size())) << c.what;
    for (size_t x = 0; x < c.expected.size(); ++x) {
      EXPECT_EQ(GetRValue(back.pixel(Pixel{static_cast<int>(x), 0})), c.expected[x])
          << c.what << ", pixel " << x;
    }
  }
}

TEST(ImageDifference, IsTheMeanPerChannelAndTheShareOfPixelsOffBeyondTheThreshold) {
  const Screenshot a = picture(2, 2, {});
  const Screenshot b = picture(2, 2, {{1, 1, 2, 2}});  // one pixel of four off by 232, 242, 247
  const ImageDifference d = imageDifference(a, b, 48);
  EXPECT_DOUBLE_EQ(d.meanAbsolute, (232 + 242 + 247) / 12.0);
  EXPECT_DOUBLE_EQ(d.shareOff, 0.25);
  EXPECT_DOUBLE_EQ(imageDifference(a, b, 247).shareOff, 0.0);
  // Only the pixels both have count.
  EXPECT_DOUBLE_EQ(imageDifference(picture(3, 3, {{2, 0, 3, 3}}), a, 48).meanAbsolute, 0.0);
  EXPECT_EQ(differencePicture(a, b).pixel(Pixel{1, 1}), RGB(232, 242, 247));
}

TEST(SavedShot, ReadsBackPixelForPixel) {
  const Screenshot shot = printed(L"你好", 1.25, 60, 30);
  const Screenshot back = Screenshot::load(shot.save(L"measures-saved-shot"));
  ASSERT_EQ(back.width(), shot.width());
  ASSERT_EQ(back.height(), shot.height());
  EXPECT_EQ(differingPixels(shot, back, {0, 0, shot.width(), shot.height()}), 0);
  EXPECT_THROW(Screenshot::load(shotPath(L"measures-no-such-shot")), Failure);
}

}  // namespace
