// The reader's model, told that its window now shows on another screen (a
// monitor of another dpi, or a new scale), lays everything out as a start on
// that screen does: the same window layout, the same window bounds, every
// control at the same place, and the page on show at the same line spacing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::Control;

// Screens in design pixels: width, height, work area bottom.
struct DisplayChange {
  const char* name;
  ScreenMetrics from;
  ScreenMetrics to;
};

void PrintTo(const DisplayChange& change, std::ostream* out) {
  *out << change.name;
}

ScreenMetrics screenOf(std::int32_t width, std::int32_t height, std::int32_t workAreaBottom) {
  ScreenMetrics metrics;
  metrics.widthPx = width;
  metrics.heightPx = height;
  metrics.workAreaBottomPx = workAreaBottom;
  return metrics;
}

void collectPlaces(const forms::Form& form, const Control& control,
                   std::vector<std::string>& places) {
  const forms::Point at = form.origin(control);
  places.push_back(control.name + "(" + std::to_string(control.index) + ") " +
                   std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                   std::to_string(control.rect.width) + "x" + std::to_string(control.rect.height) +
                   (control.visible ? "" : " hidden"));
  for (const Control* child : control.children) collectPlaces(form, *child, places);
}

// What the model shows: every control's place, the page's characters with
// theirs, the window's bounds.
std::vector<std::string> shown(ReaderFixture& f) {
  std::vector<std::string> seen;
  collectPlaces(f.model.form(), f.model.form().root(), seen);
  for (const forms::DrawOp& op : f.controls().reader.page.drawing.ops()) {
    if (const auto* text = std::get_if<forms::TextOp>(&op)) {
      seen.push_back("page text at " + std::to_string(text->at.x) + "," +
                     std::to_string(text->at.y));
    }
  }
  const forms::Rect& b = f.host.bounds;
  seen.push_back("window " + std::to_string(b.width) + "x" + std::to_string(b.height));
  return seen;
}

enum class Screen { Start, Chapters, Page, MinimisedPage };

void goTo(ReaderFixture& f, Screen screen) {
  if (screen == Screen::Start) return;
  f.content.texts[503] = fullWidthText(3, 40);
  f.model.enterChapterScreen();
  f.model.selectChapter(5);
  if (screen == Screen::Chapters) return;
  f.model.openArticle(3);
  f.model.nextPage();
  if (screen == Screen::MinimisedPage) f.model.minimiseReader();
}

class ReaderDisplayChange : public ::testing::TestWithParam<DisplayChange> {};

TEST_P(ReaderDisplayChange, LaysOutAsAStartOnTheNewScreen) {
  const DisplayChange& change = GetParam();
  for (const Screen screen :
       {Screen::Start, Screen::Chapters, Screen::Page, Screen::MinimisedPage}) {
    SCOPED_TRACE("screen " + std::to_string(static_cast<int>(screen)));
    ReaderFixture changed(change.from);
    goTo(changed, screen);
    changed.model.displayChanged(change.to, 1.0);
    ReaderFixture fresh(change.to);
    goTo(fresh, screen);
    EXPECT_EQ(changed.model.layout().fullScreen, fresh.model.layout().fullScreen);
    EXPECT_EQ(changed.model.layout().buttonTop, fresh.model.layout().buttonTop);
    EXPECT_EQ(changed.model.pageLayout().extraLineSpacing(),
              fresh.model.pageLayout().extraLineSpacing());
    EXPECT_EQ(shown(changed), shown(fresh));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ReaderDisplayChange,
    ::testing::Values(
        DisplayChange{"LargerWithTaskbar", screenOf(1024, 768, 768), screenOf(1920, 1080, 1040)},
        DisplayChange{"Smaller", screenOf(2560, 1440, 1440), screenOf(1280, 720, 690)},
        DisplayChange{"TallerToShorter", screenOf(1024, 1280, 1280), screenOf(1366, 768, 768)}),
    [](const ::testing::TestParamInfo<DisplayChange>& info) { return info.param.name; });

// A window position saved in twips of the old scale reads at the new one:
// back on the start screen the window stands where it stood, in pixels.
TEST(ReaderDisplayChangeSaved, StartWindowPositionFollowsTheScale) {
  ReaderFixture f(screenOf(1920, 1080, 1080));
  f.host.bounds = {6000, 3000, 15360, 11520};
  f.model.enterChapterScreen();
  f.model.displayChanged(screenOf(960, 540, 540), 0.5);
  f.model.returnToStartScreen();
  EXPECT_EQ(f.host.bounds.left, 3000);
  EXPECT_EQ(f.host.bounds.top, 1500);
}

}  // namespace
}  // namespace pelorin::testing
