// Rasters of pictures the form no longer shows are let go, and made again,
// pixel for pixel the same, when the form shows them again; once made again,
// they stay.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

constexpr SIZE kClient{kWidth, kHeight};

// A screen of its own over the whole form, as the reader's chapter screen
// lies over its start screen, showing a picture of its own.
struct TwoScreens : FormsWin {
  TwoScreens() {
    startPicture.picture = "test_pattern";
    screen.visible = false;
    screen.backColour = kPanel;
    screenPicture.picture = "test_half";
    screenPicture.stretch = true;
    // Every raster counts as cheap to make again and large enough to let go
    // here (the first decoding in a process can take longer than a frame).
    renderer().pictureRasters().setKeptWhenHidden(1e9, 0);
  }
  Control& startPicture = add(ControlKind::Image, "startPicture", pixels(40, 40, 8, 6));
  Control& screen = add(ControlKind::Panel, "screen", pixels(0, 0, kWidth, kHeight));
  Control& screenPicture = add(screen, ControlKind::Image, "screenPicture", pixels(60, 60, 80, 40));
};

TEST_F(TwoScreens, AScreenLeftLetsItsPicturesGoAndMakesThemAgainTheSame) {
  const auto first = render("start_screen");
  ASSERT_EQ(renderer().pictureRenders(), 1);

  screen.visible = true;  // the start picture is covered whole
  renderer().refresh();
  const auto covered = render("second_screen");
  EXPECT_EQ(renderer().pictureRenders(), 2);
  EXPECT_EQ(covered->count(covered->whole(), kPatternA), 0);

  screen.visible = false;  // back: the start picture was let go, and is made again
  renderer().refresh();
  const auto again = render("start_screen_again");
  EXPECT_EQ(renderer().pictureRenders(), 3);
  EXPECT_TRUE(again->sameAs(*first));

  screen.visible = true;  // the second screen's picture went too
  renderer().refresh();
  render("second_screen_again");
  EXPECT_EQ(renderer().pictureRenders(), 4);

  // Each screen has come back once: from now on both keep their pictures.
  screen.visible = false;
  renderer().refresh();
  const auto third = render("start_screen_third");
  EXPECT_TRUE(third->sameAs(*first));
  screen.visible = true;
  renderer().refresh();
  render("second_screen_third");
  EXPECT_EQ(renderer().pictureRenders(), 4);
}

TEST_F(TwoScreens, AShownPictureKeepsItsRaster) {
  render("start_screen");
  renderer().refresh();
  renderer().refresh();
  render("start_screen_again");
  EXPECT_EQ(renderer().pictureRenders(), 1);
}

// Which rasters stay after a change of the form, the rasters made before it.
TEST(HiddenPictures, GoUnlessSomePartOfThemShows) {
  struct Case {
    const char* name;
    std::function<void(Control& picture, Control& cover)> change;
    bool kept;
  };
  const Case cases[] = {
      {"unchanged", [](Control&, Control&) {}, true},
      {"hidden", [](Control& p, Control&) { p.visible = false; }, false},
      {"moved out of the client area",
       [](Control& p, Control&) { p.rect.left = pixels(kWidth + 5, 0, 0, 0).left; }, false},
      {"partly out of the client area",
       [](Control& p, Control&) { p.rect.left = pixels(kWidth - 3, 0, 0, 0).left; }, true},
      {"covered whole by a panel", [](Control&, Control& c) { c.visible = true; }, false},
      {"covered in part by a panel",
       [](Control&, Control& c) {
         c.visible = true;
         c.rect.width = pixels(0, 0, 14, 0).width;  // up to the middle of the picture
       },
       true},
      {"over the panel",
       [](Control& p, Control& c) {
         c.visible = true;
         p.parent->children.front() = &c;  // the panel painted first
         p.parent->children.back() = &p;
       },
       true},
      {"another picture", [](Control& p, Control&) { p.picture = "test_solid"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureStore store;
    Form form("window");
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    Control& picture = form.add(form.root(), ControlKind::Image, "picture", pixels(40, 40, 8, 6));
    picture.picture = "test_pattern";
    Control& cover = form.add(form.root(), ControlKind::Panel, "cover", pixels(30, 30, 60, 60));
    cover.visible = false;
    PictureRasters rasters(store);
    rasters.setKeptWhenHidden(1e9, 0);  // none kept for its cost or size
    Canvas canvas(kWidth, kHeight);
    rasters.draw(canvas.dc(), "test_pattern", {40, 40});
    ASSERT_EQ(rasters.rasterCount(), 1u);
    c.change(picture, cover);
    rasters.releaseHidden(form, kScale, kClient);
    EXPECT_EQ(rasters.rasterCount(), c.kept ? 1u : 0u);
  }
}

TEST(HiddenPictures, StretchedRastersGoWhenTheirSizeIsNoLongerShown) {
  PictureStore store;
  Form form("window");
  form.root().rect = pixels(0, 0, kWidth, kHeight);
  Control& image = form.add(form.root(), ControlKind::Image, "image", pixels(10, 10, 60, 40));
  image.picture = "test_half";
  image.stretch = true;
  PictureRasters rasters(store);
  rasters.setKeptWhenHidden(1e9, 0);  // none kept for its cost or size
  Canvas canvas(kWidth, kHeight);
  rasters.drawStretched(canvas.dc(), "test_half", {10, 10, 70, 50});
  rasters.drawStretched(canvas.dc(), "test_half", {10, 10, 90, 50});  // an old size
  ASSERT_EQ(rasters.rasterCount(), 2u);
  rasters.releaseHidden(form, kScale, kClient);
  EXPECT_EQ(rasters.rasterCount(), 1u);
  rasters.drawStretched(canvas.dc(), "test_half", {10, 10, 70, 50});
  EXPECT_EQ(rasters.renderCount(), 2) << "the size shown kept its raster";
}

// A hidden raster stays when making it took longer than the budget, or when
// it is smaller than the size worth letting go (test_pattern: 8 x 6 pixels).
TEST(HiddenPictures, CostlyAndSmallRastersStay) {
  struct Case {
    const char* name;
    double costlierThanMs;
    size_t smallerThanBytes;
    bool kept;
  };
  const Case cases[] = {
      {"cheap and large", 1e9, 0, false},
      {"costly: no budget at all", 0, 0, true},
      {"small", 1e9, 8 * 6 * 4 + 1, true},
      {"just large enough", 1e9, 8 * 6 * 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureStore store;
    Form form("window");
    form.root().rect = pixels(0, 0, kWidth, kHeight);
    PictureRasters rasters(store);
    rasters.setKeptWhenHidden(c.costlierThanMs, c.smallerThanBytes);
    Canvas canvas(kWidth, kHeight);
    rasters.draw(canvas.dc(), "test_pattern", {40, 40});
    rasters.releaseHidden(form, kScale, kClient);  // the form shows no picture
    EXPECT_EQ(rasters.rasterCount(), c.kept ? 1u : 0u);
  }
}

}  // namespace
