/*
 * Checks designScale and toDesignPixels. In the table, designScale starts from the dpi's factor
 * (dpi / 96, with a dpi of 0 counting as 96) and lowers it until the needed design size fits the
 * available device pixels. toDesignPixels divides device pixels by a scale and rounds to the
 * nearest.
 */
#include "forms/core/display_scale.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

// One table row. display names the row in failure output; available is in device pixels and needed
// is in design pixels.
struct ScaleCase {
  const char* display;
  int dpi;
  Size available;
  Size needed;
  double scale;
};

// The reader needs 1024 x 768 design pixels; the installer needs its window.
constexpr ScaleCase kScaleCases[] = {
    {"96 dpi, room to spare", 96, {1920, 1080}, {1024, 768}, 1.0},
    {"120 dpi on 1920x1080", 120, {1920, 1080}, {1024, 768}, 1.25},
    {"144 dpi on 1920x1080 (1280 x 720 design pixels: too low)",
     144,
     {1920, 1080},
     {1024, 768},
     1080.0 / 768},
    {"144 dpi on 2560x1440", 144, {2560, 1440}, {1024, 768}, 1.5},
    {"192 dpi on 3840x2160", 192, {3840, 2160}, {1024, 768}, 2.0},
    {"800x600 at 96 dpi: shrunk to fit", 96, {800, 600}, {1024, 768}, 600.0 / 768},
    {"1024x600 netbook: the height decides", 96, {1024, 600}, {1024, 768}, 600.0 / 768},
    {"a narrow display: the width decides", 96, {900, 1200}, {1024, 768}, 900.0 / 1024},
    {"an installer's window on a 144-dpi work area", 144, {1920, 1040}, {500, 380}, 1.5},
    {"no dpi counts as 96", 0, {1920, 1080}, {1024, 768}, 1.0},
    {"an unknown display leaves the dpi's factor", 192, {0, 0}, {1024, 768}, 2.0},
};

// For example, at 144 dpi on 1920x1080, 768 × 1.5 = 1152 exceeds 1080, so the height lowers 1.5 to
// 1080 / 768 = 1.40625, while 1024 × 1.40625 = 1440 still fits the width.
TEST(DesignScale, IsTheDpisFactorReducedUntilTheDesignFits) {
  for (const ScaleCase& c : kScaleCases) {
    const double scale = designScale(c.dpi, c.available, c.needed);
    EXPECT_DOUBLE_EQ(scale, c.scale) << c.display;
    // A zero width stands for an unknown display, so no fit is checked. The 1e-9 absorbs rounding
    // in products such as 768 × (600 / 768).
    if (c.available.width > 0) {
      EXPECT_LE(c.needed.width * scale, c.available.width + 1e-9) << c.display;
      EXPECT_LE(c.needed.height * scale, c.available.height + 1e-9) << c.display;
    }
  }
}

TEST(DesignScale, DevicePixelsBecomeDesignPixelsToTheNearest) {
  EXPECT_EQ(toDesignPixels(1920, 1.5), 1280);
  EXPECT_EQ(toDesignPixels(2160, 2.0), 1080);
  EXPECT_EQ(toDesignPixels(600, 600.0 / 768), 768);
  EXPECT_EQ(toDesignPixels(1041, 2.0), 521);  // 520.5 rounds away from zero
  EXPECT_EQ(toDesignPixels(1040, 1.25), 832);
  EXPECT_EQ(toDesignPixels(700, 0.0), 700);  // no factor: unchanged
}

}  // namespace
}  // namespace forms
