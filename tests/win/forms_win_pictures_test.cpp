// Pictures from the resources, stretched and at their own size, and their
// doubled drawings for scaled displays.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

// The store finds a picture in the resources by its name in capitals, so "chapter_chart" looks for
// L"CHAPTER_CHART"; a second find of the same name must return the very same Picture pointer.
TEST(Pictures, ComeFromResourcesNamedInUpperCase) {
  PictureStore store;
  EXPECT_EQ(PictureStore::resourceName("chapter_chart"), L"CHAPTER_CHART");
  const Picture* pattern = store.find("test_pattern");
  ASSERT_NE(pattern, nullptr);
  EXPECT_NE(pattern->bitmap.get(), nullptr);
  EXPECT_EQ(pattern->size.cx, 8);
  EXPECT_EQ(pattern->size.cy, 6);
  EXPECT_EQ(store.find("test_pattern"), pattern);  // decoded once
  // sizeOf answers for a picture that was never found: test_solid is 4 pixels wide.
  EXPECT_EQ(store.sizeOf("test_solid").cx, 4);
}

// release drops the decoded picture but not what is known of its size, and a later find decodes it
// afresh with a bitmap again.
TEST(Pictures, AReleasedPictureKeepsItsSizeAndDecodesAgain) {
  PictureStore store;
  ASSERT_NE(store.find("test_pattern"), nullptr);
  store.release("test_pattern");
  // The size still comes out as 8 × 6 right after the release.
  EXPECT_EQ(store.sizeOf("test_pattern").cx, 8);
  EXPECT_EQ(store.sizeOf("test_pattern").cy, 6);
  const Picture* again = store.find("test_pattern");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->bitmap.get(), nullptr);
  EXPECT_EQ(again->size.cx, 8);
}

// sizeOf gets the dimensions without decoding: two size queries leave decodeCount at 0, one find
// raises it to 1, and the decoded size agrees with what sizeOf reported.
TEST(Pictures, SizeIsReadFromTheFileWithoutDecoding) {
  PictureStore store;
  const SIZE pattern = store.sizeOf("test_pattern");
  // The doubled drawing is exactly twice its plain picture, 16 × 12 against 8 × 6.
  const SIZE doubled = store.sizeOf("test_pattern_2x");
  EXPECT_EQ(store.decodeCount(), 0);
  EXPECT_EQ(pattern.cx, 8);
  EXPECT_EQ(pattern.cy, 6);
  EXPECT_EQ(doubled.cx, 16);
  EXPECT_EQ(doubled.cy, 12);
  const Picture* decoded = store.find("test_pattern");
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(store.decodeCount(), 1);
  EXPECT_EQ(decoded->size.cx, pattern.cx);
  EXPECT_EQ(decoded->size.cy, pattern.cy);
}

// An unknown name and the empty name both give a null pointer from find and a 0 × 0 size.
TEST(Pictures, AMissingPictureIsNone) {
  PictureStore store;
  EXPECT_EQ(store.find("no_such_picture"), nullptr);
  EXPECT_EQ(store.find(""), nullptr);
  EXPECT_EQ(store.sizeOf("no_such_picture").cx, 0);
  EXPECT_EQ(store.sizeOf("no_such_picture").cy, 0);
}

TEST(Pictures, IconIsPackedInFourSizes) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  HGLOBAL loaded = LoadResource(nullptr, found);
  ASSERT_NE(loaded, nullptr);
  // An icon group: a 6-byte header with the count, then 14-byte entries
  // whose first byte is the width (0 for 256).
  const auto* group = static_cast<const BYTE*>(LockResource(loaded));
  ASSERT_NE(group, nullptr);
  ASSERT_GE(SizeofResource(nullptr, found), 6u);
  // The count is a little-endian 16-bit value in bytes 4 and 5 of the header.
  const int count = group[4] | (group[5] << 8);
  // The resource must be exactly the header plus one entry per image, so four images make 6 + 14 ×
  // 4 = 62 bytes.
  ASSERT_EQ(SizeofResource(nullptr, found), 6u + 14u * count);
  std::vector<int> widths;
  for (int i = 0; i < count; ++i)
    widths.push_back(group[6 + 14 * i] == 0 ? 256 : group[6 + 14 * i]);
  // Sorting makes the check independent of the order of entries in the group.
  std::sort(widths.begin(), widths.end());
  EXPECT_EQ(widths, (std::vector<int>{16, 32, 48, 256}));
  // Asking for 48 × 48 shows that a size from the group loads as a usable icon.
  HICON large = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 48, 48, 0));
  EXPECT_NE(large, nullptr);
  // DestroyIcon frees the handle LoadImageW returned.
  if (large) DestroyIcon(large);
}

// The canvas is taken before either control exists; the panel's back colour is the ground, so any
// pixel the missing picture drew would make the two renders differ.
TEST_F(FormsWin, AMissingPictureDrawsNothing) {
  const auto before = render("missing_before");
  Control& image = add(ControlKind::Image, "image", pixels(10, 10, 50, 50));
  image.picture = "no_such_picture";
  image.stretch = true;
  Control& panel = add(ControlKind::Panel, "panel", pixels(100, 10, 50, 50));
  panel.backColour = kGround;
  panel.picture = "no_such_picture";
  EXPECT_TRUE(render("missing_after")->sameAs(*before));
}

// 61 × 43 is not a multiple of the 4-pixel picture, so the scaling cannot be a whole factor.
TEST_F(FormsWin, StretchedImageCoversItsControlWithoutFadedEdges) {
  Control& image = add(ControlKind::Image, "image", pixels(20, 120, 61, 43));
  image.picture = "test_solid";
  image.stretch = true;
  const auto canvas = render("stretched");
  EXPECT_EQ(canvas->count({20, 120, 81, 163}, kSolid), 61 * 43);
  // Widening the counted area by a pixel on each side keeps the count at 61 × 43 = 2623, so the
  // colour stops exactly at the control's edges.
  EXPECT_EQ(canvas->count({19, 119, 82, 164}, kSolid), 61 * 43);  // and no further
}

// pictureRenders counts how often the stretched raster is made; two renders at one size make it
// once.
TEST_F(FormsWin, StretchedPictureIsScaledOnlyWhenItsSizeChanges) {
  Control& image = add(ControlKind::Image, "image", pixels(20, 20, 60, 40));
  image.picture = "test_half";
  image.stretch = true;
  render("scaled_once");
  render("scaled_once");
  EXPECT_EQ(renderer().pictureRenders(), 1);
  // The image now starts at 30 pixels, as the column counted below shows.
  image.rect.left += 150;  // moved: the same raster
  render("scaled_moved");
  EXPECT_EQ(renderer().pictureRenders(), 1);
  // 60 pixels wide becomes 70, so each half is 35: opaque from 30 to 65, clear from 65 to 100, and
  // the strips counted lie well inside each half.
  image.rect.width += 150;
  const auto canvas = render("scaled_wider");
  EXPECT_EQ(renderer().pictureRenders(), 2);
  EXPECT_EQ(canvas->count({30, 20, 52, 60}, kSolid), 22 * 40);    // the opaque half, now 35 wide
  EXPECT_EQ(canvas->count({78, 20, 100, 60}, kGround), 22 * 40);  // and the clear one
}

// test_half is opaque on its left half and clear on its right; at 40 pixels the halves meet at
// 120, and each counted 16-pixel strip stops 4 pixels short of it.
TEST_F(FormsWin, StretchedImageKeepsItsTransparency) {
  Control& image = add(ControlKind::Image, "image", pixels(100, 100, 40, 40));
  image.picture = "test_half";
  image.stretch = true;
  const auto canvas = render("stretched_alpha");
  EXPECT_EQ(canvas->count({100, 100, 116, 140}, kSolid), 16 * 40);   // opaque left part
  EXPECT_EQ(canvas->count({124, 100, 140, 140}, kGround), 16 * 40);  // transparent right part
}

TEST_F(FormsWin, UnstretchedImageShowsItsPictureAtItsOwnSize) {
  Control& image = add(ControlKind::Image, "image", pixels(50, 50, 40, 40));
  image.picture = "test_pattern";
  const auto canvas = render("unstretched");
  // test_pattern is 8 × 6 = 48 pixels: colour A fills its top-left 4 × 3, B the other 36, and
  // every other pixel of the 40 × 40 control keeps the ground, so nothing is stretched.
  EXPECT_EQ(canvas->count({50, 50, 54, 53}, kPatternA), 12);
  EXPECT_EQ(canvas->count({50, 50, 58, 56}, kPatternB), 36);
  EXPECT_EQ(canvas->count({50, 50, 90, 90}, kGround), 40 * 40 - 48);
}

// On a display scaled past 100 %, a picture is made from its version drawn at
// twice the size where the program has one (test_pattern_2x has a yellow
// corner that test_pattern lacks); without one, the picture is enlarged.
TEST(ScaledPictures, ComeFromTheDoubledDrawingWhereThereIsOne) {
  constexpr Colour kDoubledCorner = rgb(0xF0, 0xF0, 0x00);
  struct Case {
    const char* name;
    // Twips per pixel, 15 at 100 %, 10 at 150 % and 7.5 at 200 %.
    TwipsPerPixel scale;
    const char* picture;
    RECT shown;   // where the picture lands, in device pixels
    RECT corner;  // its bottom-right corner
    bool yellow;  // the doubled drawing's corner shows there
  };
  // At 150 % the image's 10-pixel position becomes 150 / 10 = 15 device pixels, and the 8 × 6
  // picture grows to 12 × 9, ending at 27 and 24.
  const Case cases[] = {
      {"at 100 %", {15, 15}, "test_pattern", {10, 10, 18, 16}, {16, 14, 18, 16}, false},
      {"at 200 %", {7.5, 7.5}, "test_pattern", {20, 20, 36, 32}, {34, 30, 36, 32}, true},
      {"at 150 %", {10, 10}, "test_pattern", {15, 15, 27, 24}, {25, 22, 27, 24}, true},
      {"at 200 %, none doubled",
       {7.5, 7.5},
       "test_solid",
       {20, 20, 28, 28},
       {26, 26, 28, 28},
       false},
  };
  // The store is shared by every case, so decodes are counted as differences.
  PictureStore store;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form("window");
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    form.root().backColour = kGround;
    Control& image = form.add(form.root(), ControlKind::Image, "image", pixels(10, 10, 40, 40));
    image.picture = c.picture;
    FormRenderer renderer(form, store, c.scale);
    Canvas canvas(kWidth, kHeight);
    const int decodedBefore = store.decodeCount();
    renderer.draw(canvas.dc(), canvas.whole());
    // One decode per case means the doubled drawing is used instead of the plain one, not besides
    // it.
    EXPECT_EQ(store.decodeCount() - decodedBefore, 1) << "only the drawing shown is decoded";
    const int width = c.shown.right - c.shown.left;
    const int height = c.shown.bottom - c.shown.top;
    EXPECT_EQ(canvas.count(c.shown, kGround), 0) << "the picture fills its scaled size";
    // The picture's pixels are the only ones that differ from the ground.
    EXPECT_EQ(canvas.count(canvas.whole(), kGround), kWidth * kHeight - width * height);
    int yellowish = 0;
    for (LONG y = c.corner.top; y < c.corner.bottom; ++y) {
      for (LONG x = c.corner.left; x < c.corner.right; ++x) {
        const Colour p = canvas.at(x, y);
        // Strong red and green with little blue counts as yellow, so blended pixels from a reduced
        // doubled drawing at 150 % still count.
        if (GetRValue(p) > 0x80 && GetGValue(p) > 0x80 && GetBValue(p) < 0x60) ++yellowish;
      }
    }
    EXPECT_EQ(yellowish > 0, c.yellow);
    // At exactly 200 % the doubled drawing is copied unscaled, so its 2 × 2 corner holds four
    // pixels of exactly that colour.
    if (c.scale.x == 7.5 && c.yellow) {
      EXPECT_EQ(canvas.count(c.corner, kDoubledCorner), 4) << "copied pixel for pixel";
    }
  }
}

}  // namespace
