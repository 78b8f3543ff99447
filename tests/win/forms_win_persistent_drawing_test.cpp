// The persistent drawing of a panel or window: text and polygons, and the
// raster kept of it while its content stays the same.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/win/text_measurer.h"
#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

class PersistentPanel : public FormsWin {
 protected:
  PersistentPanel() : page(add(ControlKind::Panel, "page", pixels(140, 100, 160, 120))) {
    page.backColour = kPage;
    page.persistent = true;
    text.at = {150, 120};  // 10, 8 pixels
    text.text = u"红字";
    text.colour = kRed;
    text.font.points = 14.25;
    text.font.bold = true;
    triangle.pixels = {{100, 20}, {150, 20}, {125, 70}};
    triangle.pen = kWhite;
    triangle.brush = kWhite;
  }

  // Where the text op's glyphs may lie, in client pixels.
  RECT textBox() {
    GdiTextMeasurer measurer(kScale);
    const SIZE size = measurer.measurePixels(text.font, text.text);
    return {150, 108, 150 + size.cx, 108 + size.cy};
  }

  Control& page;
  forms::TextOp text;
  forms::PolygonOp triangle;
};

TEST_F(PersistentPanel, RedTextLandsAtItsPositionAndNowhereElse) {
  page.drawing.add(text);
  page.drawing.add(triangle);
  const auto canvas = render("persistent_text");
  const RECT box = textBox();
  EXPECT_GT(canvas->count(box, reddish), 40);
  EXPECT_EQ(canvas->count(canvas->whole(), reddish), canvas->count(box, reddish));
  // The glyphs start near the op's position, not merely somewhere in the box.
  EXPECT_GT(canvas->count({box.left, box.top, box.left + 10, box.bottom}, reddish), 0);
}

TEST_F(PersistentPanel, PolygonIsFilledWithItsBrush) {
  page.drawing.add(triangle);
  const auto canvas = render("persistent_polygon");
  // Corners at (240, 120), (290, 120) and (265, 170) in the client area.
  EXPECT_EQ(canvas->count({255, 125, 275, 135}, kWhite), 20 * 10);
  EXPECT_EQ(canvas->at(265, 165), kWhite);
  EXPECT_EQ(canvas->at(240, 120), kWhite);  // the outline
  EXPECT_EQ(canvas->at(245, 160), kPage);   // beside the apex
  EXPECT_EQ(canvas->at(285, 160), kPage);
  EXPECT_EQ(canvas->at(265, 115), kPage);
}

// New content is painted straight; painted a second time unchanged, it is
// kept in a raster, and from then on copied until something changes.
TEST_F(PersistentPanel, RasterIsMadeWhenTheSameContentIsPaintedAgain) {
  page.drawing.add(triangle);
  render("raster_new");
  EXPECT_EQ(renderer().rasterBuilds(), 0u) << "new content is painted straight";
  render("raster_again");
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
  render("raster_copied");
  render("raster_copied");
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
}

// Each change of what the raster holds paints the panel straight once, with
// the new look, and makes the raster anew on the next paint; the raster then
// shows the same pixels.
TEST_F(PersistentPanel, EveryChangeOfTheContentIsShownAndKeptAnew) {
  struct Change {
    const char* name;
    std::function<void()> make;
    std::function<void(const Canvas&)> check;
    bool copied = true;  // painted again from a copy; a panel with nothing drawn gets none
  };
  const std::vector<Change> changes{
      {"text", [this] { page.drawing.add(text); },
       [&](const Canvas& c) { EXPECT_GT(c.count(textBox(), reddish), 40); }},
      {"colour", [this] { page.backColour = kPanel; },
       [](const Canvas& c) { EXPECT_EQ(c.at(145, 105), kPanel); }},
      {"size", [this] { page.rect.height -= 300; },
       [](const Canvas& c) { EXPECT_EQ(c.at(145, 205), kGround); }},
      {"picture", [this] { page.picture = "test_pattern"; },
       [](const Canvas& c) { EXPECT_EQ(c.at(140, 100), kPatternA); }},
      {"cleared", [this] { page.drawing.clear(); },
       [&](const Canvas& c) {
         EXPECT_EQ(c.count(textBox(), reddish), 0);
         EXPECT_EQ(c.at(265, 130), kPanel);
       },
       false},
  };
  page.drawing.add(triangle);
  render("raster_start");
  render("raster_start_kept");
  std::uint64_t builds = renderer().rasterBuilds();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make();
    const auto straight = render(std::string("raster_") + change.name);
    EXPECT_EQ(renderer().rasterBuilds(), builds);
    change.check(*straight);
    const auto kept = render(std::string("raster_") + change.name + "_kept");
    if (change.copied) ++builds;
    EXPECT_EQ(renderer().rasterBuilds(), builds);
    EXPECT_TRUE(kept->sameAs(*straight));
  }

  // Moving the panel, or hiding and showing it, reuses the raster.
  page.rect.left -= 1500;
  page.visible = false;
  render("raster_hidden");
  page.visible = true;
  const auto moved = render("raster_moved");
  EXPECT_EQ(renderer().rasterBuilds(), builds);
  EXPECT_EQ(moved->at(40, 100), kPatternA);
}

// What lies under an opaque panel that covers the whole area being drawn is
// not painted: here the persistent page is not even drawn.
TEST_F(PersistentPanel, LayersUnderAControlCoveringTheAreaAreNotPainted) {
  page.drawing.add(text);
  page.drawing.add(triangle);
  Canvas canvas(kWidth, kHeight);
  renderer().draw(canvas.dc(), {0, 0, kWidth, kHeight});  // the page painted once
  Control& cover = add(ControlKind::Panel, "cover", pixels(130, 90, 100, 100));
  cover.backColour = kPanel;
  renderer().draw(canvas.dc(), {150, 110, 200, 160});
  EXPECT_EQ(canvas.count({0, 0, 50, 50}, kPanel), 50 * 50);
  EXPECT_EQ(renderer().rasterBuilds(), 0u) << "the page under the cover is not painted";
  // An area the cover leaves partly open shows the page beside it: the same
  // content painted again, now kept.
  renderer().draw(canvas.dc(), {200, 110, 260, 160});
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
  EXPECT_EQ(canvas.at(10, 10), kPanel);
  EXPECT_EQ(canvas.at(45, 40), kPage);
  // A transparent label covers nothing.
  cover.visible = false;
  Control& label = add(ControlKind::Label, "label", pixels(130, 90, 100, 100));
  label.opaque = false;
  renderer().draw(canvas.dc(), {150, 110, 200, 160});
  EXPECT_EQ(renderer().rasterBuilds(), 1u) << "copied from the raster";
  EXPECT_EQ(canvas.at(40, 40), kPage);
}

TEST_F(PersistentPanel, DrawingOfAPanelThatIsNotPersistentIsDrawnEachTime) {
  page.persistent = false;
  page.drawing.add(triangle);
  const auto canvas = render("not_persistent");
  EXPECT_EQ(canvas->at(265, 130), kWhite);
  EXPECT_EQ(renderer().rasterBuilds(), 0u);
}

TEST_F(FormsWin, PersistentWindowKeepsItsDrawingUnderItsChildren) {
  form.root().persistent = true;
  forms::TextOp title;
  title.at = {3000, 1005};
  title.text = u"Pelorin";
  title.colour = kRed;
  title.font.points = 20;
  form.root().drawing.add(title);
  Control& cover = add(ControlKind::Label, "cover", pixels(250, 60, 70, 60));
  cover.backColour = kWhite;
  const auto canvas = render("window_drawing");
  render("window_drawing_again");
  EXPECT_GT(canvas->count({200, 67, 250, 110}, reddish), 20);
  EXPECT_EQ(canvas->count({250, 60, 320, 120}, kWhite), 70 * 60);
  EXPECT_EQ(canvas->count(canvas->whole(), reddish), canvas->count({200, 67, 250, 110}, reddish));
  EXPECT_EQ(renderer().rasterBuilds(), 1u);
}

}  // namespace
