/*
 * Builds the reader's whole form as a tree of controls measured in twips: the start screen on the
 * root window, then a hidden chapter screen holding the chapter chart and its table of contents,
 * and inside that screen the reader panel and the find panel. Each build function adds its
 * controls to the form and returns a struct of references to the controls the model works with,
 * listed in that struct's member order. The chapter screen must be built before the reader and the
 * find panel, because both are added as its children. Controls that share a name are told apart by
 * their index.
 */
#include "reader/core/reader_form.h"

#include <array>
#include <string>

#include "forms/core/decimal_text.h"
#include "reader/core/page_layout.h"
#include "reader/core/window_layout.h"

namespace pelorin {

using forms::Control;
using forms::ControlKind;
using forms::Font;
using forms::Form;
using forms::Point;
using forms::Rect;

namespace {

// Top-left corner of each chapter button on the chart, indexed by chapter number so that chapter n
// reads kChapterButtons[n]; slot 0 is a placeholder. The sizes are chosen in buildChapterScreen.
constexpr std::array<Point, kChapterCount + 1> kChapterButtons{{
    {0, 0},  // no chapter 0
    {3120, 240},
    {3180, 1460},
    {3180, 2370},
    {1240, 3990},
    {3180, 3990},
    {5070, 3990},
    {1240, 5040},
    {3180, 5040},
    {5070, 5040},
    {3180, 6660},
    {3180, 7420},
    {3180, 8190},
    {120, 9890},
    {1650, 9890},
    {3180, 9890},
    {4720, 9890},
    {6230, 9890},
}};

// Top-left corner of each table of contents entry in the list, indexed by entry number from 1; the
// entries size themselves to their captions.
constexpr std::array<Point, kEntryCount + 1> kEntries{{
    {0, 0},  // no entry 0
    {350, 1200},
    {350, 1980},
    {350, 2760},
    {350, 3525},
    {350, 4305},
    {350, 5085},
    {350, 5865},
    {350, 6645},
    {350, 7410},
    {285, 8205},
    {285, 8895},
    {285, 9600},
    {285, 10305},
    {285, 10995},
    {285, 11700},
}};

// Every font is given the GB2312 character set.
Font font(const char16_t* face, double points, bool bold) {
  return Font{face, points, bold, forms::kGb2312Charset};
}

// A transparent label whose font, colour and caption are set directly on the control.
Control& label(Form& form, Control& parent, const char* name, Rect rect, std::u16string caption,
               Font f, forms::Colour colour, int index = -1) {
  Control& c = form.add(parent, ControlKind::Label, name, rect, index);
  c.opaque = false;
  c.foreColour = colour;
  c.font = f;
  c.caption = std::move(caption);
  return c;
}

// A transparent, captionless label that serves as a click area over a picture or a row.
Control& hotSpot(Form& form, Control& parent, const char* name, Rect rect, int index = -1) {
  Control& c = form.add(parent, ControlKind::Label, name, rect, index);
  c.opaque = false;
  return c;
}

// All discs share the name Shape1 and one border and fill colour; only the index, rectangle and
// shape kind tell them apart.
Control& disc(Form& form, Control& parent, int index, Rect rect, forms::ShapeKind kind) {
  Control& c = form.add(parent, ControlKind::Shape, "Shape1", rect, index);
  c.shape = kind;
  c.borderColour = kOvalBorder;
  c.fillStyle = forms::FillStyle::Solid;
  c.fillColour = kOvalFill;
  return c;
}

StartScreen buildStartScreen(Form& form) {
  Control& window = form.root();
  window.backColour = kBlack;
  window.foreColour = kLightBlue;
  window.picture = "start_background";
  window.persistent = true;
  window.font = font(u"华文中宋", 14.25, true);

  // Shapes, bottom of the stacking order first.
  struct Disc {
    int index;
    Rect rect;
  };
  // Listed in adding order, not in index order; the two ovals are added after the circles.
  constexpr std::array<Disc, 8> discs{{{8, {8880, 7380, 405, 405}},
                                       {7, {9180, 7050, 405, 405}},
                                       {9, {9280, 6630, 405, 405}},
                                       {6, {8430, 7560, 405, 405}},
                                       {5, {7960, 7560, 405, 405}},
                                       {4, {7560, 7340, 405, 405}},
                                       {3, {7270, 7040, 400, 400}},
                                       {2, {7050, 6660, 430, 430}}}};
  for (const Disc& d : discs) disc(form, window, d.index, d.rect, forms::ShapeKind::Circle);
  disc(form, window, 1, {6720, 3160, 1455, 615}, forms::ShapeKind::Oval);
  disc(form, window, 0, {11760, 5760, 975, 495}, forms::ShapeKind::Oval);

  Control& ball = form.add(window, ControlKind::Image, "Image4", {7800, 5520, 1335, 1785});
  ball.picture = "ball";
  ball.stretch = true;

  Control& introductionLink = label(form, window, "Label2", {6840, 3330, 1260, 300}, u"软件介绍",
                                    font(u"宋体", 15, true), kWhite);
  Control& enterCaption = label(form, window, "Label3", {8020, 6360, 1020, 240}, u"点击进入",
                                font(u"宋体", 12, true), kWhite);
  Control& exitLink = label(form, window, "Label14", {12000, 5880, 630, 285}, u"退出",
                            font(u"新宋体", 14.25, true), kWhite);

  struct Slogan {
    const char16_t* text;
    double points;
    Rect rect;
  };
  // One label per character, all named Label4 with indices 0 to 7, each placed just inside one of
  // the eight circles (孩 at 7100,6720 over circle 2 at 7050,6660), with font sizes falling from
  // 15.75 to 12 points.
  constexpr std::array<Slogan, 8> slogan{{{u"孩", 15.75, {7100, 6720, 345, 315}},
                                          {u"子", 15.75, {7320, 7080, 345, 315}},
                                          {u"命", 15, {7620, 7400, 315, 300}},
                                          {u"运", 15, {7990, 7590, 315, 300}},
                                          {u"从", 14.25, {8490, 7620, 315, 285}},
                                          {u"此", 14.25, {8930, 7440, 315, 285}},
                                          {u"改", 14.25, {9240, 7100, 315, 285}},
                                          {u"变", 12, {9360, 6720, 255, 240}}}};
  for (int i = 0; i < 8; ++i) {
    label(form, window, "Label4", slogan[i].rect, slogan[i].text,
          font(u"新宋体", slogan[i].points, true), kWhite, i);
  }
  // Added last, above the ball and the caption: it spans 7920 to 9135 across and 5640 to 7095
  // down, taking in the 点击进入 caption at 8020,6360.
  Control& enterArea = hotSpot(form, window, "Label17", {7920, 5640, 1215, 1455});
  return {introductionLink, enterArea, exitLink, enterCaption};
}

ChapterScreen buildChapterScreen(Form& form) {
  // Full-screen at 15360 by 11520 and hidden, so only the start screen shows at first.
  Control& screen = form.add(form.root(), ControlKind::Panel, "Pic1", {0, 0, 15360, 11520});
  screen.visible = false;
  screen.backColour = kChapterScreenBlue;

  Control& chart = form.add(screen, ControlKind::Panel, "Pic3", {0, 0, 15360, 11520});
  chart.backColour = kLightBlue;
  chart.picture = "chapter_chart";
  chart.persistent = true;

  forms::ControlArray buttons;
  for (int n = 1; n <= kChapterCount; ++n) {
    const Point p = kChapterButtons[n];
    // Chapter 1's button is 1500 by 615; every other chapter's button is 1305 by 435.
    const Rect r = n == 1 ? Rect{p.x, p.y, 1500, 615} : Rect{p.x, p.y, 1305, 435};
    buttons.add(form.add(chart, ControlKind::Image, "Image1", r, n));
  }

  // The white list is 10080 twips tall inside a viewport 7800 tall, so its lower part lies outside
  // the viewport.
  Control& viewport = form.add(chart, ControlKind::Panel, "Picture2", {8120, 540, 6720, 7800});
  viewport.backColour = kWhite;
  Control& list = form.add(viewport, ControlKind::Panel, "Picture1", {0, 0, 6650, 10080});
  list.backColour = kWhite;

  // The heading and the entries start at zero size and size themselves to their captions.
  Control& heading =
      label(form, list, "Lab2", {2880, 240, 0, 0}, u"", font(u"宋体", 15, true), kRed);
  heading.autoSize = true;
  forms::ControlArray entries;
  for (int i = 1; i <= kEntryCount; ++i) {
    const Point p = kEntries[i];
    Control& entry =
        label(form, list, "Lab1", {p.x, p.y, 0, 0}, u"", font(u"宋体", 12, true), kBlue, i);
    entry.autoSize = true;
    // Entry i starts captioned with its number and a dot, e.g. 12 gives "12.".
    form.setCaption(
        entry, forms::decimalText(static_cast<std::uint64_t>(i)) + u".");  // design-time caption
    entries.add(entry);
  }
  // The marker starts at -240,-900, above and to the left of the list's top-left corner.
  Control& marker = form.add(list, ControlKind::Image, "Image2", {-240, -900, 720, 720});
  marker.picture = "entry_marker";

  // Both hot spots are named Label7; indices 0 and 2 keep them apart.
  Control& help = hotSpot(form, chart, "Label7", {480, 240, 1215, 375}, 0);
  Control& back = hotSpot(form, chart, "Label7", {600, 1920, 975, 375}, 2);

  Control& line = form.add(chart, ControlKind::Line, "Line1", {});
  line.from = {8100, 3240};
  line.to = {8100, 3600};
  line.borderWidth = 2;
  line.borderColour = kBlack;  // the system's window-text colour

  // The design's scroll bar for the list; nothing ever shows it.
  Control& scroll = form.add(chart, ControlKind::ScrollBar, "VS1", {14820, 480, 200, 10160});
  scroll.visible = false;
  scroll.maximum = 900;

  // Hidden at first; 1635 wide at the chart's left edge, from y 8640.
  Control& strip = form.add(chart, ControlKind::Panel, "Picture4", {0, 8640, 1635, 345});
  strip.visible = false;
  strip.backColour = kStripBlue;
  strip.picture = "window_strip";
  // The strip's three icons: minimise (no command here), restore, close.
  Control& minimise = hotSpot(form, strip, "Label1", {0, 0, 315, 375}, 0);
  Control& restore = hotSpot(form, strip, "Label1", {360, 0, 315, 375}, 1);
  Control& close = hotSpot(form, strip, "Label1", {720, 0, 315, 375}, 2);
  Control& answer = label(form, strip, "Label15", {1080, 120, 0, 0}, u"答案",
                          font(u"新宋体", 10.5, true), kWhite);
  answer.autoSize = true;
  form.setCaption(answer, answer.caption);

  // Drawn like the chart's help button, right of it.
  Control& find = form.add(chart, ControlKind::Image, "ImageFind", {1770, 240, 900, 405});
  find.picture = "find_button";

  // The aggregate follows ChapterScreen's member order, which puts minimise last.
  return {screen,  chart,   std::move(buttons),
          list,    heading, std::move(entries),
          marker,  help,    back,
          line,    strip,   restore,
          close,   answer,  find,
          minimise};
}

ReaderScreen buildReader(Form& form, Control& chapterScreen) {
  // Inside the chapter screen but at top 14680, below the screen's 11520-twip height, and hidden
  // as well.
  Control& panel =
      form.add(chapterScreen, ControlKind::Panel, "Picture3", {-600, 14680, 14895, 10575});
  panel.visible = false;
  panel.backColour = kBlack;
  panel.persistent = true;

  forms::ControlArray sides;
  // The left side image starts at -600,-840, beyond the panel's top-left corner; indices 0 and 1
  // tell the two Image9 sides apart.
  Control& left = form.add(panel, ControlKind::Image, "Image9", {-600, -840, 3225, 11400}, 0);
  left.picture = "side_left";
  left.stretch = true;
  sides.add(left);
  Control& right = form.add(panel, ControlKind::Image, "Image9", {12720, 0, 3300, 11400}, 1);
  right.picture = "side_right";
  right.stretch = true;
  sides.add(right);

  Control& page = form.add(panel, ControlKind::Panel, "pp1", {2640, 0, kPageWidth, 10575});
  page.backColour = kPaper;
  page.font = font(u"仿宋_GB2312", 14.25, true);

  Control& frame = form.add(page, ControlKind::Shape, "Shape2", {0, 15, 1050, 245});
  frame.borderColour = kBlue;
  struct Swatch {
    int index;
    std::int32_t left;
    forms::Colour colour;
  };
  // Left to right: green, grey, pale blue (the paper at start), warm white.
  constexpr std::array<Swatch, 4> swatches{
      {{1, 15, 0x00EEF9EC}, {0, 255, 0x00E0E0E0}, {2, 495, 0x00F7F2E8}, {3, 735, 0x00E9F4F6}}};
  // A swatch's index, not its place, is what swatchName and pageColour_ go by: index 1 is
  // leftmost. Swatches are 255 wide, one every 240 twips, so each overlaps the next by 15,
  // spanning 15 to 990 inside the 1050-wide frame.
  forms::ControlArray colourSwatches;
  for (const Swatch& s : swatches) {
    Control& swatch = form.add(page, ControlKind::Label, "Label5", {s.left, 30, 255, 200}, s.index);
    swatch.opaque = true;
    swatch.backColour = s.colour;
    colourSwatches.add(swatch);
  }
  Control& colourCaption =
      label(form, page, "Label6", {230, 300, 0, 0}, u"背景色", font(u"新宋体", 9, false), kBlack);
  colourCaption.autoSize = true;
  form.setCaption(colourCaption, colourCaption.caption);

  Control& title = label(form, page, "Label13", {0, 240, 0, 0}, u"",
                         font(u"仿宋_GB2312", 14.25, true), kTitleRed);
  title.autoSize = true;

  // At the page's right, from 10020 to 11055 across.
  Control& windowStrip = form.add(page, ControlKind::Panel, "Picture6", {10020, 0, 1035, 340});
  windowStrip.picture = "window_strip";
  windowStrip.backColour = kStripBlue;
  // The page's three icons: minimise, restore (no command here), close.
  Control& minimise = hotSpot(form, windowStrip, "Label1", {0, 0, 315, 375}, 5);
  Control& restore = hotSpot(form, windowStrip, "Label1", {360, 0, 315, 375}, 4);
  Control& close = hotSpot(form, windowStrip, "Label1", {720, 0, 315, 375}, 3);

  // Page buttons are stretched images on the page; all but the close button start hidden.
  auto button = [&](const char* name, Rect rect, const char* picture, bool visible) -> Control& {
    Control& image = form.add(page, ControlKind::Image, name, rect);
    image.picture = picture;
    image.stretch = true;
    image.visible = visible;
    return image;
  };
  Control& previousArticle = button("Image3", {360, 9960, 975, 405}, "btn_prev_article", false);
  Control& nextArticle = button("Image8", {1320, 9960, 960, 435}, "btn_next_article", false);
  Control& closeButton = button("Image5", {5160, 9960, 945, 420}, "btn_close", true);
  Control& previousPage = button("Image7", {8760, 9960, 975, 405}, "btn_prev_page", false);
  Control& nextPage = button("Image6", {9720, 9960, 960, 435}, "btn_next_page", false);
  // The page number sizes itself from 10680,10080, just right of the next-page button, which ends
  // at 9720 + 960 = 10680.
  Control& number =
      label(form, page, "Label12", {10680, 10080, 0, 0}, u"", font(u"宋体", 12, true), kBlack);
  number.autoSize = true;

  // Listed in ReaderScreen's member order, which puts restore last.
  return {panel,
          page,
          std::move(colourSwatches),
          title,
          minimise,
          close,
          previousArticle,
          nextArticle,
          closeButton,
          previousPage,
          nextPage,
          number,
          std::move(sides),
          restore};
}

// The find panel: a title strip in the blue of the reader's window strip, a
// white body like the table of contents, its lines in the chapter heading's
// red and the entries' blue.
FindPanel buildFindPanel(Form& form, Control& chapterScreen) {
  // Left stays 0 here; openFind centres the panel each time it opens.
  Control& panel = form.add(chapterScreen, ControlKind::Panel, "PicFind", {0, 600, 7800, 7500});
  panel.visible = false;
  panel.backColour = kWhite;
  panel.border = true;

  // The title strip is an opaque coloured label across the full 7800-twip width.
  Control& strip = form.add(panel, ControlKind::Label, "LabFindTitle", {0, 0, 7800, 420});
  strip.opaque = true;
  strip.backColour = kStripBlue;
  label(form, panel, "LabFindCaption", {180, 75, 900, 300}, u"查找", font(u"新宋体", 12, true),
        kWhite);
  Control& close = label(form, panel, "LabFindClose", {6960, 90, 0, 0}, u"关闭",
                         font(u"新宋体", 10.5, true), kWhite);
  close.autoSize = true;
  form.setCaption(close, close.caption);

  Control& box = form.add(panel, ControlKind::TextBox, "TxtFind", {240, 600, 5280, 390});
  box.font = font(u"宋体", 12, false);
  box.border = true;
  Control& count =
      label(form, panel, "LabFindCount", {5700, 660, 0, 0}, u"", font(u"宋体", 10.5, true), kBlue);
  count.autoSize = true;

  // The selection bar has a row hot spot's size and the paper colour; it is added before the rows
  // and stays hidden until showFindResults moves it to the selected row's top.
  Control& selection = form.add(panel, ControlKind::Label, "LabFindSelection", {90, 0, 7620, 690});
  selection.opaque = true;
  selection.backColour = kPaper;
  selection.visible = false;

  std::vector<FindResultRow> rows;
  const Font lineFont = font(u"宋体", 10.5, false);
  const Font headFont = font(u"宋体", 10.5, true);
  for (int i = 0; i < kFindRows; ++i) {
    const std::int32_t top = 1140 + i * 780;
    Control& spot = hotSpot(form, panel, "LabFindRow", {90, top, 7620, 690}, i);
    auto line = [&](const char* name, std::int32_t left, std::int32_t y, const Font& f,
                    forms::Colour colour) -> Control& {
      Control& c = label(form, panel, name, {left, y, 0, 0}, u"", f, colour, i);
      c.autoSize = true;
      return c;
    };
    Control& heading = line("LabFindHeading", 240, top + 60, headFont, kRed);
    Control& caption = line("LabFindEntry", 1200, top + 60, headFont, kBlue);
    Control& before = line("LabFindBefore", 240, top + 375, lineFont, kBlack);
    // Before, match and after all start at 240; showFindResults places match and after after the
    // label before each.
    Control& match = line("LabFindMatch", 240, top + 375, headFont, kRed);
    Control& after = line("LabFindAfter", 240, top + 375, lineFont, kBlack);
    rows.push_back({spot, heading, caption, before, match, after});
  }
  return {panel, close, box, count, selection, std::move(rows)};
}

}  // namespace

std::string highlightPicture(int n) {
  // Two digits at least, as %02d gives them; no printf, whose formatter would
  // weigh some 25 KB in the Windows program.
  std::string digits = std::to_string(n);
  // Pads a single digit to two: 7 gives chapter_07_selected, while 12 gives chapter_12_selected.
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return "chapter_" + digits + "_selected";
}

ReaderForm buildReaderForm(Form& form) {
  // The start screen is built first, so its controls go on the root before the chapter screen; the
  // reader and the find panel then go inside the chapter screen, with the find panel added last.
  StartScreen start = buildStartScreen(form);
  ChapterScreen chapters = buildChapterScreen(form);
  ReaderScreen reader = buildReader(form, chapters.screen);
  FindPanel find = buildFindPanel(form, chapters.screen);
  return {form.root(), start, std::move(chapters), std::move(reader), std::move(find)};
}

}  // namespace pelorin
