// The reader measures a screen's captions when the screen first shows: the
// start screen, which sizes no caption to its text, loads no font for the
// others, and each screen shown later has its captions at the sizes the
// measurer gives them.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/reader_test_support.h"

namespace pelorin::testing {
namespace {

using forms::Control;

// Unlike the form's own estimate, so a caption it never measured shows.
forms::Size measureCaption(const forms::Font& font, std::u16string_view text) {
  return {static_cast<std::int32_t>(text.size()) * 37 + (font.bold ? 5 : 0),
          text.empty() ? 0 : static_cast<std::int32_t>(font.points * 23)};
}

class ReaderCaptions : public ::testing::Test, public ReaderFixture {
 protected:
  void SetUp() override {
    content.texts[201] = fullWidthText(2, 10);
    model.form().setMeasurer([this](const forms::Font& font, std::u16string_view text) {
      ++measured;
      return measureCaption(font, text);
    });
  }

  // What the renderer does before it draws, then every label shown that
  // sizes itself is checked; returns how many there were.
  int checkShownCaptions() {
    model.form().fitShownCaptions();
    return checkUnder(model.form().root());
  }

  int checkUnder(const Control& control) {
    int checked = 0;
    if (control.kind == forms::ControlKind::Label && control.autoSize && !control.wordWrap &&
        model.form().isShown(control)) {
      const forms::Size size = measureCaption(control.font, control.caption);
      EXPECT_EQ(control.rect.width, size.width) << control.name << "(" << control.index << ")";
      EXPECT_EQ(control.rect.height, size.height) << control.name << "(" << control.index << ")";
      ++checked;
    }
    for (const Control* child : control.children) checked += checkUnder(*child);
    return checked;
  }

  int measured = 0;
};

TEST_F(ReaderCaptions, EachScreenIsMeasuredWhenItFirstShows) {
  EXPECT_EQ(measured, 0) << "the start screen needs no caption measured";
  EXPECT_EQ(checkShownCaptions(), 0);

  model.enterChapterScreen();
  EXPECT_GT(checkShownCaptions(), 0) << "the chapter's heading and entries";

  model.openArticle(1);
  const Control& colourCaption = model.form()("Label6");
  ASSERT_TRUE(model.form().isShown(colourCaption));
  checkShownCaptions();
  EXPECT_EQ(colourCaption.rect.width, measureCaption(colourCaption.font, u"背景色").width)
      << "a caption of the design, never set again, measured when its screen shows";

  model.minimiseReader();
  ASSERT_TRUE(model.form().isShown(controls().chapters.answerCaption));
  checkShownCaptions();

  model.openFind();
  ASSERT_TRUE(model.form().isShown(controls().find.closeHotSpot));
  checkShownCaptions();
  model.findTextChanged(u"发烧");
  EXPECT_GT(checkShownCaptions(), 2) << "the find panel's rows";
}

}  // namespace
}  // namespace pelorin::testing
