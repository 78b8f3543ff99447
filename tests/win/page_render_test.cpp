// Renders page 1 of a real article the way the reader does: the text from the
// program's string table, laid out by the reader's model with the code page
// 936 classifier into the page panel, drawn by the form renderer into a
// memory bitmap. Then reads the pixels: every highlighted character leaves red
// ink in its own grid cell, every other character black ink, and the paper
// shows everywhere else.
//
// With PAGE_RENDER_SNAPSHOT set to a file name (Windows path), the rendered
// page is also saved there as a 32-bit BMP, to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/form.h"
#include "forms/win/font_cache.h"
#include "forms/win/form_renderer.h"
#include "forms/win/painters.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "forms/win/units.h"
#include "reader/core/line_break_rules.h"
#include "reader/core/reader_form.h"
#include "reader/core/reader_model.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/resource_content.h"
#include "tests/win/reader_on_screen.h"
#include "tests/win/test_canvas.h"

namespace {

using forms::Colour;
using forms::Control;
using forms::TextOp;
using namespace pelorin;

constexpr forms::win::TwipsPerPixel kScale{15, 15};
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Chapter 4, entry 1 (text 0401): a highlighted passage on page 1, and
// half-width digits, a centred heading and commas hanging in the margin at the
// end of full lines among the Chinese text.
constexpr int kChapter = 4;
constexpr int kEntry = 1;

// Grid of the page, in twips of the page panel.
constexpr std::int32_t kColumnTwips = 290;
constexpr std::int32_t kLeftMarginTwips = 260;
constexpr std::int32_t kTopMarginTwips = 320;
constexpr std::int32_t kLinePitchTwips = 440;

// The shared test canvas; with PAGE_RENDER_SNAPSHOT set, saveIfAsked keeps a
// copy of the rendered page.
class Canvas : public testing_win::TestCanvas {
 public:
  using TestCanvas::TestCanvas;
  void saveIfAsked() const {
    const char* path = std::getenv("PAGE_RENDER_SNAPSHOT");
    if (path && *path) saveBmp(path);
  }
};

// Glyph ink: pure or near-pure red, and black. Anti-aliased edges against the
// paper are neither, so they are not counted either way.
bool isRed(Colour c) {
  return forms::redOf(c) >= 200 && forms::greenOf(c) <= 70 && forms::blueOf(c) <= 70;
}
bool isBlack(Colour c) {
  return forms::redOf(c) <= 70 && forms::greenOf(c) <= 70 && forms::blueOf(c) <= 70;
}

bool isBlank(char16_t ch) {
  return ch == u' ' || ch == u'\u3000';
}

// One printed character and the pixels of its grid cell in the page bitmap.
struct Cell {
  const TextOp* op;
  bool fullWidth;
  RECT pixels;
};

// A character of the article text as page 1 should print it.
struct Expected {
  char16_t glyph;
  bool red;
};

// The characters the text prints, in reading order, with their pen colour:
// carriage returns and the character after each, and the highlight brackets,
// print nothing.
std::vector<Expected> printedCharacters(const std::u16string& text) {
  std::vector<Expected> out;
  bool red = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch == u'\r') {
      ++i;
    } else if (ch == u'\u3010') {
      red = true;
    } else if (ch == u'\u3011') {
      red = false;
    } else {
      out.push_back({ch, red});
    }
  }
  return out;
}

class PageRender : public ::testing::Test {
 protected:
  PageRender()
      : content_(GetModuleHandleW(nullptr)),
        model_(host_, content_, classifier_, ScreenMetrics{}),
        pictures_(GetModuleHandleW(nullptr)) {
    forms::Form& form = model_.form();
    form.root().rect = {0, 0, kScreenWidth * 15, kScreenHeight * 15};
    form.setMeasurer(forms::win::makeTextMeasurer(kScale));
    model_.enterChapterScreen();
    model_.selectChapter(kChapter);
    model_.openArticle(kEntry);
  }

  const Control& page() const { return model_.controls().reader.page; }
  std::int32_t linePitch() const {
    return kLinePitchTwips + model_.pageLayout().extraLineSpacing();
  }

  // The page panel drawn with everything on it into a bitmap of its size.
  std::unique_ptr<Canvas> renderPage(const forms::win::TwipsPerPixel& scale = kScale) {
    const RECT area = forms::win::pixelRect(model_.form(), page(), scale);
    auto canvas = std::make_unique<Canvas>(area.right - area.left, area.bottom - area.top);
    if (!canvas->ok()) return nullptr;
    forms::win::FormRenderer renderer(model_.form(), pictures_, scale);
    renderer.draw(canvas->dc(), area);
    GdiFlush();
    canvas->saveIfAsked();
    return canvas;
  }

  std::vector<Cell> cells(const forms::win::TwipsPerPixel& scale = kScale) const {
    std::vector<Cell> out;
    for (const forms::DrawOp& op : page().drawing.ops()) {
      const auto* text = std::get_if<TextOp>(&op);
      if (!text || text->text.size() != 1) continue;
      const bool full = classifier_.classify(text->text[0]).fullWidth;
      const std::int32_t width = full ? kColumnTwips : kColumnTwips / 2;
      const POINT topLeft = forms::win::toPixels(text->at, scale);
      const POINT bottomRight =
          forms::win::toPixels(forms::Point{text->at.x + width, text->at.y + linePitch()}, scale);
      out.push_back({text, full, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}});
    }
    return out;
  }

  testing_win::FramelessHost host_;
  ResourceContent content_;
  Cp936CharClassifier classifier_;
  ReaderModel model_;
  forms::win::PictureStore pictures_;
};

TEST_F(PageRender, TheArticleComesFromTheStringTable) {
  ASSERT_TRUE(model_.controls().reader.panel.visible);
  const std::u16string& text = model_.articleText();
  EXPECT_GT(text.size(), 2000u);
  EXPECT_NE(text.find(u"\r\n"), std::u16string::npos);
  EXPECT_NE(text.find(u'\u3010'), std::u16string::npos);
  EXPECT_TRUE(model_.controls().reader.nextPageButton.visible)
      << "the article runs to a second page";
}

// The 768-pixel client area spreads the lines: (11520 - 11010) / 21 = 24.3.
TEST_F(PageRender, LinesAreSpreadOverTheClientHeight) {
  EXPECT_EQ(model_.pageLayout().extraLineSpacing(), 24);
}

TEST_F(PageRender, EveryCharacterSitsOnTheGridInReadingOrder) {
  const std::vector<Cell> printed = cells();
  const std::vector<Expected> expected = printedCharacters(model_.articleText());
  ASSERT_GT(printed.size(), 300u);
  ASSERT_LE(printed.size(), expected.size());

  int line = 0;
  std::int32_t nextFreeX = 0;
  int red = 0;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const TextOp& op = *printed[i].op;
    SCOPED_TRACE("character " + std::to_string(i));
    EXPECT_EQ(op.text[0], expected[i].glyph);
    EXPECT_EQ(op.colour, expected[i].red ? kRed : kBlack);
    red += expected[i].red ? 1 : 0;

    // x = 290 * column + 260 with column 1.0, 1.5, ... 34.0; a closing mark
    // that ends its line may hang in the margin at 34.5 or 35.0.
    const std::int32_t x = op.at.x - kLeftMarginTwips;
    EXPECT_EQ(x % (kColumnTwips / 2), 0);
    EXPECT_GE(x, kColumnTwips);
    const bool endsLine = i + 1 == printed.size() || printed[i + 1].op->at.y != op.at.y;
    if (x > 34 * kColumnTwips) {
      EXPECT_LE(x, 35 * kColumnTwips);
      EXPECT_TRUE(endsLine && isClosingMark(op.text[0])) << "only a closing mark hangs";
    }
    // y = (440 + extra) * line + 320 with line 1 .. 21.
    const std::int32_t y = op.at.y - kTopMarginTwips;
    EXPECT_EQ(y % linePitch(), 0);
    const int opLine = y / linePitch();
    EXPECT_GE(opLine, 1);
    EXPECT_LE(opLine, PageLayout::kLinesPerPage);
    // Reading order; a character never starts inside its left neighbour.
    if (opLine == line) {
      EXPECT_GE(op.at.x, nextFreeX);
    } else {
      EXPECT_GT(opLine, line);
    }
    line = opLine;
    nextFreeX = op.at.x + (printed[i].fullWidth ? kColumnTwips : kColumnTwips / 2);
  }
  EXPECT_GT(red, 10) << "page 1 shows a highlighted passage";
  EXPECT_GT(static_cast<int>(printed.size()) - red, 100);
}

TEST_F(PageRender, HighlightedCharactersAreRedAndTheOthersBlackInTheirCells) {
  const std::unique_ptr<Canvas> canvas = renderPage();
  ASSERT_TRUE(canvas);
  int redCells = 0;
  int blackCells = 0;
  for (const Cell& cell : cells()) {
    int red = 0;
    int black = 0;
    for (int y = cell.pixels.top; y < cell.pixels.bottom; ++y) {
      for (int x = cell.pixels.left; x < cell.pixels.right; ++x) {
        red += isRed(canvas->at(x, y)) ? 1 : 0;
        black += isBlack(canvas->at(x, y)) ? 1 : 0;
      }
    }
    const char16_t glyph = cell.op->text[0];
    SCOPED_TRACE("U+" + std::to_string(glyph) + " at " + std::to_string(cell.op->at.x) + "," +
                 std::to_string(cell.op->at.y) + " twips");
    if (isBlank(glyph)) {
      EXPECT_EQ(red + black, 0) << "a blank leaves no ink";
    } else if (cell.op->colour == kRed) {
      EXPECT_GE(red, 3);
      EXPECT_EQ(black, 0);
      ++redCells;
    } else {
      EXPECT_GE(black, 3);
      EXPECT_EQ(red, 0);
      ++blackCells;
    }
  }
  EXPECT_GT(redCells, 10);
  EXPECT_GT(blackCells, 100);
}

// Between and around the cells of the text area the paper shows: no glyph
// lands outside its cell. A bold glyph may reach one pixel past its advance,
// so each cell is taken one pixel wider. Controls on the page (the title, the
// buttons) are left out.
TEST_F(PageRender, ThePaperShowsOutsideTheCells) {
  const std::unique_ptr<Canvas> canvas = renderPage();
  ASSERT_TRUE(canvas);
  const forms::Form& form = model_.form();
  const RECT pageRect = forms::win::pixelRect(form, page(), kScale);
  const int width = pageRect.right - pageRect.left;
  const int height = pageRect.bottom - pageRect.top;
  std::vector<bool> covered(static_cast<std::size_t>(width) * height, false);
  const RECT whole = canvas->whole();
  const auto cover = [&](RECT r) {
    IntersectRect(&r, &r, &whole);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        covered[static_cast<std::size_t>(y) * width + x] = true;
  };
  for (const Cell& cell : cells()) {
    RECT r = cell.pixels;
    ++r.right;
    cover(r);
  }
  for (const Control* child : page().children) {
    if (!form.isShown(*child)) continue;
    RECT r = forms::win::pixelRect(form, *child, kScale);
    OffsetRect(&r, -pageRect.left, -pageRect.top);
    cover(r);
  }

  // The grid of 21 lines from column 1.0 to the right edge of a full-width
  // mark hanging at column 35.0.
  const POINT topLeft = forms::win::toPixels(
      forms::Point{kColumnTwips + kLeftMarginTwips, linePitch() + kTopMarginTwips}, kScale);
  const POINT bottomRight = forms::win::toPixels(
      forms::Point{36 * kColumnTwips + kLeftMarginTwips,
                   (PageLayout::kLinesPerPage + 1) * linePitch() + kTopMarginTwips},
      kScale);
  ASSERT_LE(bottomRight.x, width);
  ASSERT_LE(bottomRight.y, height);
  int paper = 0;
  int other = 0;
  for (int y = topLeft.y; y < bottomRight.y; ++y) {
    for (int x = topLeft.x; x < bottomRight.x; ++x) {
      if (covered[static_cast<std::size_t>(y) * width + x]) continue;
      if (canvas->at(x, y) == kPaper) {
        ++paper;
      } else {
        ++other;
        if (other <= 5) ADD_FAILURE() << "not paper at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(other, 0);
  EXPECT_GT(paper, 10000);
}

// A closing mark hanging in the margin (the furthest a character reaches:
// column 35.0 to 36.0) shows whole at 100 % to 200 %: its cell lies inside the
// page panel, which clips what is drawn on it, and its ink is there.
TEST_F(PageRender, AMarkHangingInTheMarginShowsWholeAtEveryScale) {
  for (const double dpi : {96.0, 120.0, 144.0, 192.0}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(dpi)) + " dpi");
    const forms::win::TwipsPerPixel scale = forms::win::twipsPerPixelFor(dpi / 96.0);
    const std::unique_ptr<Canvas> canvas = renderPage(scale);
    ASSERT_TRUE(canvas);
    const RECT whole = canvas->whole();
    int hanging = 0;
    for (const Cell& cell : cells(scale)) {
      if (cell.op->at.x <= 34 * kColumnTwips + kLeftMarginTwips) continue;
      ++hanging;
      // A bold glyph may reach one pixel past its advance.
      EXPECT_LE(cell.pixels.right + 1, whole.right) << "at " << cell.op->at.x << " twips";
      int ink = 0;
      for (int y = cell.pixels.top; y < cell.pixels.bottom; ++y)
        for (int x = cell.pixels.left; x < cell.pixels.right && x < whole.right; ++x)
          ink += isBlack(canvas->at(x, y)) || isRed(canvas->at(x, y)) ? 1 : 0;
      EXPECT_GE(ink, 3) << "at " << cell.op->at.x << "," << cell.op->at.y << " twips";
    }
    EXPECT_GT(hanging, 0) << "page 1 has a mark hanging in the margin";
  }
}

}  // namespace

// The renderer hands a line's characters of one colour to GDI together, each
// at its own place. The page must come out pixel for pixel as one TextOutW
// per character at the same places would print it.
TEST_F(PageRender, ThePageHasThePixelsOfOneTextOutPerCharacter) {
  const RECT area = forms::win::pixelRect(model_.form(), page(), kScale);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  Canvas replayed(width, height, page().backColour);
  Canvas oneByOne(width, height, page().backColour);
  ASSERT_TRUE(replayed.ok() && oneByOne.ok());
  forms::win::FontCache fonts(kScale);

  forms::win::replayDrawing(replayed.dc(), page().drawing, {0, 0}, fonts, kScale);

  SetBkMode(oneByOne.dc(), TRANSPARENT);
  SetTextAlign(oneByOne.dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  int printed = 0;
  for (const forms::DrawOp& op : page().drawing.ops()) {
    const auto* text = std::get_if<TextOp>(&op);
    if (!text) continue;
    const HFONT font = fonts.get(text->font);
    ASSERT_NE(font, nullptr);
    SelectObject(oneByOne.dc(), font);
    SetTextColor(oneByOne.dc(), text->colour);
    const POINT at = forms::win::toPixels(text->at, kScale);
    TextOutW(oneByOne.dc(), at.x, at.y, forms::win::wideCharsOf(text->text),
             forms::win::lengthOf(text->text));
    ++printed;
  }
  SelectObject(oneByOne.dc(), GetStockObject(SYSTEM_FONT));
  ASSERT_GT(printed, 300);
  EXPECT_TRUE(replayed.sameAs(oneByOne));
}
