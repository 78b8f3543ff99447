/*
 * Drives the reader's three screens from one form. The constructor builds the controls, binds each
 * control's click to a model operation and lays everything out for the display. Clicks reach those
 * bindings through the form, mouse moves recolour the contents entries, and keyDown routes each
 * key to the layer on show: start screen, find panel, reader, then chapter screen. Opening an
 * article fetches its text, finds the page holding a position through PageLayout, and prints that
 * page into the page panel through PanelSurface, shading any marked positions. The chosen chapter,
 * entry and last page read are kept so that restoreReadingRecord and readingRecord can carry the
 * place between runs.
 */
#include "reader/core/reader_model.h"

#include <algorithm>

#include "forms/core/decimal_text.h"
#include "reader/core/article_id.h"
#include "reader/core/chapter_table.h"

namespace pelorin {

using forms::Control;
using forms::ControlArray;
using forms::Point;
using forms::roundTwips;

namespace {

// The pale ground under a marked character: a highlighter's yellow, which
// no page colour and no red text is mistaken for.
constexpr forms::Colour kMarkGround = 0x008CECFF;
// A character's cell: a column of 290 twips for a double-byte character, half
// of it for a single-byte one; the height of the page font's line.
constexpr std::int32_t kColumnTwips = 290;
constexpr std::int32_t kMarkHeightTwips = 315;
// PolygonOp corners are given in design pixels of 15 twips, so each twip corner of a mark is
// divided by this.
constexpr std::int32_t kDesignPixelTwips = 15;

// Prints the characters of a page into the page panel's persistent image,
// the marked ones on a pale ground.
class PanelSurface : public PageSurface {
 public:
  // Holds only references. The marks and classifier must outlive the surface, which is made for
  // one drawPage call at a time.
  PanelSurface(Control& panel, const std::vector<std::int32_t>& marks,
               const CharClassifier& classifier)
      : panel_(panel), marks_(marks), classifier_(classifier) {}
  void printChar(std::int32_t x, std::int32_t y, char16_t glyph, Colour colour) override {
    panel_.drawing.add(forms::TextOp{{x, y}, std::u16string(1, glyph), colour, panel_.font});
  }
  // binary_search requires marks_ to be sorted in ascending order. A marked character gets its
  // ground rectangle before its glyph is added.
  void printTextChar(std::int32_t position, std::int32_t x, std::int32_t y, char16_t glyph,
                     Colour colour) override {
    if (std::binary_search(marks_.begin(), marks_.end(), position)) {
      // Example: a full-width glyph at x=2900 spans pixels 193 to 212 (2900/15, 3190/15). A
      // half-width glyph at the same x ends at 3045/15 = 203.
      const std::int32_t width =
          classifier_.classify(glyph).fullWidth ? kColumnTwips : kColumnTwips / 2;
      const std::int32_t left = x / kDesignPixelTwips;
      const std::int32_t right = (x + width) / kDesignPixelTwips;
      // The ground starts one pixel above y and reaches 315 twips below it. For y=1500 that gives
      // rows 99 to 121.
      const std::int32_t top = (y - kDesignPixelTwips) / kDesignPixelTwips;
      const std::int32_t bottom = (y + kMarkHeightTwips) / kDesignPixelTwips;
      panel_.drawing.add(forms::PolygonOp{
          {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, kMarkGround, kMarkGround});
    }
    // Printed after the ground rectangle, so the glyph lies over it.
    printChar(x, y, glyph, colour);
  }

 private:
  Control& panel_;
  const std::vector<std::int32_t>& marks_;
  const CharClassifier& classifier_;
};

// Lays pages out without printing them, to find where they begin.
class NoSurface : public PageSurface {
 public:
  // pageHolding pages through an article with this surface, which adds no drawing to any control.
  void printChar(std::int32_t, std::int32_t, char16_t, Colour) override {}
};

}  // namespace

// controls_ is built from form_, and startKeys_ from controls_.start, so the declaration order of
// these members must not change.
ReaderModel::ReaderModel(ReaderHost& host, const ContentSource& content,
                         const CharClassifier& classifier, const ScreenMetrics& screen)
    : host_(host),
      content_(content),
      classifier_(classifier),
      controls_(buildReaderForm(form_)),
      layout_(computeWindowLayout(screen)),
      screen_(screen),
      pageLayout_(classifier) {
  // The start screen sizes no caption to its text: the fonts of the other
  // screens' captions load when those screens first show, not at start-up.
  form_.measureHiddenCaptionsWhenShown();
  bindCommands();
  drawTitle();
  layoutWindow();
}

// Each handler captures this, so the model must outlive the form. Array members capture their own
// index when bound, so button n always selects chapter n and swatch i always picks colour i.
void ReaderModel::bindCommands() {
  const StartScreen& start = controls_.start;
  start.introductionLink.onClick = [this] { introduction(); };
  start.enterArea.onClick = [this] { enterChapterScreen(); };
  start.exitLink.onClick = [this] { host_.requestClose(); };

  const ChapterScreen& chapters = controls_.chapters;
  for (forms::Control* button : chapters.buttons) {
    button->onClick = [this, n = button->index] { selectChapter(n); };
  }
  for (forms::Control* entry : chapters.entries) {
    entry->onClick = [this, i = entry->index] { openArticle(i); };
  }
  chapters.helpHotSpot.onClick = [this] { openSpecialArticle(kIntroductionId, u"帮助说明"); };
  chapters.backHotSpot.onClick = [this] { returnToStartScreen(); };
  chapters.stripRestoreIcon.onClick = [this] { restoreReader(); };
  chapters.stripCloseIcon.onClick = [this] { closeMinimisedReader(); };
  chapters.answerCaption.onClick = [this] { hideReaderPanel(); };
  chapters.findHotSpot.onClick = [this] { openFind(); };

  FindPanel& find = controls_.find;
  find.closeHotSpot.onClick = [this] { closeFind(); };
  for (FindResultRow& row : find.rows) {
    row.hotSpot.onClick = [this, i = row.hotSpot.index] { clickFindRow(i); };
  }

  const ReaderScreen& reader = controls_.reader;
  reader.nextPageButton.onClick = [this] { nextPage(); };
  reader.previousPageButton.onClick = [this] { previousPage(); };
  reader.nextArticleButton.onClick = [this] { nextArticle(); };
  reader.previousArticleButton.onClick = [this] { previousArticle(); };
  reader.closeButton.onClick = [this] { closeReader(); };
  for (forms::Control* swatch : reader.colourSwatches) {
    swatch->onClick = [this, i = swatch->index] { changePageColour(i); };
  }
  reader.minimiseIcon.onClick = [this] { minimiseReader(); };
  reader.closeIcon.onClick = [this] { closeReaderByIcon(); };
}

// Draws the title twice. The second copy is in red, 45 twips left of and below the first, so the
// first shows as an edge behind it. The window's fore colour stays red afterwards.
void ReaderModel::drawTitle() {
  Control& window = controls_.window;
  forms::Font titleFont = window.font;
  titleFont.points = 56;
  window.font = titleFont;
  window.drawing.add(forms::TextOp{{3000, 1000}, u"P e l o r i n", window.foreColour, titleFont});
  window.foreColour = kRed;
  window.drawing.add(forms::TextOp{{2955, 1045}, u"P e l o r i n", window.foreColour, titleFont});
}

// Pins the list and the chapter screen to their parents' origin once. The sizes that depend on the
// display come from placeForDisplay, which displayChanged runs again.
void ReaderModel::layoutWindow() {
  ChapterScreen& chapters = controls_.chapters;
  chapters.list.rect.left = 0;
  chapters.list.rect.top = 0;
  chapters.screen.rect.left = 0;
  chapters.screen.rect.top = 0;
  placeForDisplay();
}

// The places and sizes that follow from the display.
void ReaderModel::placeForDisplay() {
  const forms::Size start = layout_.startWindow;
  const forms::Size full = layout_.fullScreen;
  ChapterScreen& chapters = controls_.chapters;
  // The chart takes the start window's size, and fitChapterScreen centres it on whatever client
  // area the chapter screen gets.
  chapters.chart.rect.width = start.width;
  chapters.chart.rect.height = start.height;
  ReaderScreen& reader = controls_.reader;
  reader.panel.rect.height = full.height;
  reader.panel.rect.width = start.width;
  reader.page.rect.left = roundTwips(layout_.pageLeft);
  reader.page.rect.height = full.height;
  for (Control* button :
       {&reader.previousArticleButton, &reader.closeButton, &reader.nextPageButton,
        &reader.previousPageButton, &reader.nextArticleButton}) {
    // All five reader buttons share one top. The page number sits 50 twips below it.
    button->rect.top = layout_.buttonTop;
  }
  reader.pageNumber.rect.top = layout_.buttonTop + 50;
  for (Control* side : reader.sidePictures) {
    side->rect.height = reader.page.rect.height;
    side->rect.top = 0;
  }
}

// The saved start-window corner is scaled so that returnToStartScreen puts the window back at the
// same spot in the new display's twips. With a ratio of 0.5, (3000, 1500) becomes (1500, 750).
void ReaderModel::displayChanged(const ScreenMetrics& screen, double positionRatio) {
  screen_ = screen;
  layout_ = computeWindowLayout(screen);
  savedWindowPosition_ = {roundTwips(savedWindowPosition_.x * positionRatio),
                          roundTwips(savedWindowPosition_.y * positionRatio)};
  form_.fitCaptions();
  placeForDisplay();
  // The chapter screen fills the whole screen. Otherwise the start window keeps its current corner
  // and takes the new start size. client_ always takes the size the host reports back.
  if (controls_.chapters.screen.visible) {
    client_ = host_.setWindowBounds({0, 0, layout_.fullScreen.width, layout_.fullScreen.height});
    fitChapterScreen();
  } else {
    const Point at = host_.windowPosition();
    client_ =
        host_.setWindowBounds({at.x, at.y, layout_.startWindow.width, layout_.startWindow.height});
  }
  // An article shown since the start: its panel, title and page as showing it
  // on this screen places and draws them (also while the reader is hidden or
  // minimised), spread over the new client height.
  pageLayout_.clearLineSpacing();
  // Redraws only once a page has been drawn. It uses pageText_, not articleText_, because the
  // reader may have been closed since, which empties articleText_.
  if (!pageText_.empty() && currentPage_ >= 1) {
    centreReaderPanel();
    pageLayout_.updateLineSpacing(client_.height);
    ReaderScreen& reader = controls_.reader;
    reader.page.drawing.clear();
    PanelSurface surface(reader.page, marks_, classifier_);
    // The new line spacing can move the page break, so both hasNextPage_ and the next button are
    // refreshed.
    hasNextPage_ = pageLayout_.drawPage(pageText_, currentPage_, surface);
    reader.nextPageButton.visible = hasNextPage_;
  }
}

// Hit testing and the call to onClick happen in the form, running the handlers bound in
// bindCommands.
void ReaderModel::click(Point at) {
  form_.click(at);
}

// Only a positive index counts as an entry. An entry turns red while hovered and stays red until
// the pointer crosses the list's own area, which turns every entry blue. The result is true only
// when a colour changed.
bool ReaderModel::mouseMove(Point at) {
  const Control* hit = form_.hitTest(at);
  const int entry = controls_.chapters.entries.indexOf(hit);
  if (entry > 0) return hoverEntry(entry);
  if (hit == &controls_.chapters.list) return hoverList();
  return false;
}

// The order of the checks sets priority: start screen, Ctrl+F, open find panel, visible reader,
// then chapter screen. Each branch returns, so a key acts on one layer only.
void ReaderModel::keyDown(int key, bool ctrl, bool shift) {
  // The start screen has keys of its own; the chapter screen and the reader
  // lie hidden under it.
  if (!controls_.chapters.screen.visible) {
    const Control* activated = startKeys_.press(key, shift);
    // The start screen's key handler returns the control it activated, if any, and that control's
    // click handler runs as if it had been clicked.
    if (activated && activated->onClick) activated->onClick();
    return;
  }
  // Ctrl+F opens find from the chapter screen and the reader alike, even while the panel is
  // already open.
  if (ctrl && key == kKeyF) {
    openFind();
    return;
  }
  if (findOpen()) {
    // The panel takes the keys that move through its results; the others
    // are the find box's.
    switch (key) {
      case kKeyUp:
        moveFindSelection(-1);
        break;
      case kKeyDown:
        moveFindSelection(1);
        break;
      case kKeyEnter:
        openFindResult(selectedResult_);
        break;
      case kKeyEscape:
        closeFind();
        break;
      default:
        break;
    }
    return;
  }
  const ReaderScreen& reader = controls_.reader;
  if (reader.panel.visible) {
    switch (key) {
      case kKeyF3:
        findNext();
        break;
      case kKeyEnter:
        closeReader();
        break;
      case kKeyPageUp:
      case kKeyLeft:
        // The page keys keep the buttons' limits: back only while the previous button shows, and
        // forward only while another page follows.
        if (reader.previousPageButton.visible) previousPage();
        break;
      case kKeyPageDown:
      case kKeyRight:
        if (hasNextPage_) nextPage();
        break;
      // openArticle ignores an index with no captioned entry, so Up on entry 1 and Down on the
      // last entry do nothing.
      case kKeyUp:
        previousArticle();
        break;
      case kKeyDown:
        nextArticle();
        break;
      default:
        break;
    }
    return;
  }
  switch (key) {
    case kKeyEnter:
      openSelectedEntry();
      break;
    case kKeyLeft:
      previousChapter();
      break;
    case kKeyRight:
      nextChapter();
      break;
    case kKeyUp:
      previousEntry();
      break;
    case kKeyDown:
      nextEntry();
      break;
    default:
      break;
  }
}

bool ReaderModel::queryClose() {
  return host_.confirmExit();
}

// introMode_ is set before entering, so enterChapterScreen skips the remembered place. closeReader
// and closeReaderByIcon later return to the start screen through endIntroduction.
void ReaderModel::introduction() {
  introMode_ = true;
  enterChapterScreen();
  openSpecialArticle(kIntroductionId, u"软件介绍");
}

// The start window's corner is saved before the window goes full screen, so returnToStartScreen
// can put it back.
void ReaderModel::enterChapterScreen() {
  savedWindowPosition_ = host_.windowPosition();
  client_ = host_.setWindowBounds({0, 0, layout_.fullScreen.width, layout_.fullScreen.height});
  controls_.chapters.screen.visible = true;
  fitChapterScreen();
  // selectChapter refuses chapter 1, so chapter 2 is the first chapter shown. It redraws on each
  // entry because returnToStartScreen cleared the highlight to 0.
  selectedEntry_ = 1;
  selectedChapter_ = 1;
  selectChapter(2);
  // The introduction opened from the start screen lies over chapter 2, as
  // always; the enter area comes back to the place of the last run once.
  if (introMode_) return;
  // From here on, readingRecord reports the chapter screen's own selection rather than the
  // remembered one.
  placeChosen_ = true;
  // The remembered mark is applied only once, on the first entry through the enter area. Later
  // entries start at chapter 2.
  if (markRemembered_) {
    markRemembered_ = false;
    selectChapter(remembered_->chapter);
    // Set after selectChapter, because filling the table resets the entry to 1.
    selectedEntry_ = remembered_->entry;
    moveEntryMarker();
  }
}

// The chapter screen covers the client area, the chart centred on it.
void ReaderModel::fitChapterScreen() {
  // Example: on a 19200-twip-wide screen, a 12000-wide chart gets left = 3600. The chart sits 280
  // twips below the vertical centre.
  Control& screen = controls_.chapters.screen;
  screen.rect.width = client_.width;
  screen.rect.height = client_.height;
  Control& chart = controls_.chapters.chart;
  chart.rect.left = roundTwips((screen.rect.width - chart.rect.width) / 2.0);
  chart.rect.top = roundTwips((screen.rect.height - chart.rect.height) / 2.0 + 280);
}

// Chapter 1, numbers past 17 and the chapter already highlighted are refused. Left and Right
// therefore stop at chapters 2 and 17 without wrapping.
void ReaderModel::selectChapter(int n) {
  if (n <= 1 || n > kChapterCount || n == highlightedChapter_) return;
  highlightChapterButton(n);
  selectedChapter_ = n;

  const Control& button = controls_.chapters.buttons[n];
  const Point place{button.rect.left, button.rect.top};
  // The white triangle joins fixed chart pixels to a point beside the button: 650 twips right of
  // its corner for chapters 13 to 17, otherwise 1305 right and 217 down. For a button at (6000,
  // 3000) at 15 twips per pixel, the apex is pixel (487, 214).
  const Point apex = n > 12 ? Point{place.x + 650, place.y} : Point{place.x + 1305, place.y + 217};
  controls_.chapters.listBorder.from.y = n <= 3 ? 3240 : n <= 8 ? 3330 : 3500;

  Control& chart = controls_.chapters.chart;
  chart.drawing.clear();
  // Twips per pixel are rounded and held at 1 or more, so the divisions below never divide by
  // zero.
  const std::int32_t tppX = std::max<std::int32_t>(1, roundTwips(screen_.twipsPerPixelX));
  const std::int32_t tppY = std::max<std::int32_t>(1, roundTwips(screen_.twipsPerPixelY));
  chart.drawing.add(
      forms::PolygonOp{{{544, 139}, {545, 217}, {apex.x / tppX, apex.y / tppY}}, kWhite, kWhite});
  fillTableOfContents(n);
}

// Shows the highlight picture on chapter button n alone; 0 clears it.
void ReaderModel::highlightChapterButton(int n) {
  // find returns null for 0 or any index without a button, so highlightChapterButton(0) only
  // clears the highlight.
  if (Control* previous = controls_.chapters.buttons.find(highlightedChapter_)) {
    previous->picture.clear();
  }
  highlightedChapter_ = n;
  if (Control* button = controls_.chapters.buttons.find(n)) button->picture = highlightPicture(n);
}

// An unknown chapter leaves the previous table as it was. Entries past the chapter's caption count
// get empty captions, and an empty caption means no entry to nextEntry and openArticleAt. With 9
// captions, entries 10 to 15 go blank.
void ReaderModel::fillTableOfContents(int n) {
  const ChapterInfo* chapter = chapterInfo(n);
  if (!chapter) return;
  ChapterScreen& chapters = controls_.chapters;
  form_.setCaption(chapters.heading, std::u16string(chapter->heading));
  const int count = static_cast<int>(chapter->captions.size());
  for (Control* entry : chapters.entries) {
    const int i = entry->index;
    // Entries are 1-based and captions 0-based, hence i - 1.
    form_.setCaption(*entry,
                     i <= count ? std::u16string(chapter->captions[i - 1]) : std::u16string());
  }
  selectedEntry_ = 1;
  // With no first entry, the marker is moved off the screen to a top of -900.
  if (!chapters.entries[1].caption.empty()) {
    moveEntryMarker();
  } else {
    chapters.entryMarker.rect.top = -900;
  }
}

// Up stops at entry 1, while Down wraps from the last captioned entry back to 1. With 9 captions,
// Down on entry 9 selects entry 1.
void ReaderModel::previousEntry() {
  selectedEntry_ = std::max(1, selectedEntry_ - 1);
  moveEntryMarker();
}

void ReaderModel::nextEntry() {
  ++selectedEntry_;
  const Control* entry = controls_.chapters.entries.find(selectedEntry_);
  if (!entry || entry->caption.empty()) selectedEntry_ = 1;
  moveEntryMarker();
}

void ReaderModel::previousChapter() {
  selectChapter(selectedChapter_ - 1);
}

void ReaderModel::nextChapter() {
  selectChapter(selectedChapter_ + 1);
}

void ReaderModel::openSelectedEntry() {
  openArticle(selectedEntry_);
}

void ReaderModel::moveEntryMarker() {
  const Control* entry = controls_.chapters.entries.find(selectedEntry_);
  if (!entry) return;
  controls_.chapters.entryMarker.rect.top = entry->rect.top - 220;
}

// Resets the start screen's keyboard focus, and clears the highlight so that the next entry to the
// chapter screen redraws chapter 2.
void ReaderModel::returnToStartScreen() {
  controls_.chapters.screen.visible = false;
  startKeys_.reset();
  client_ = host_.setWindowBounds({savedWindowPosition_.x, savedWindowPosition_.y,
                                   layout_.startWindow.width, layout_.startWindow.height});
  highlightChapterButton(0);
}

// Returns false when the entry is already red, so repeated moves over one entry ask for no
// repaint.
bool ReaderModel::hoverEntry(int i) {
  Control* entry = controls_.chapters.entries.find(i);
  if (!entry || entry->foreColour == kRed) return false;
  entry->foreColour = kRed;
  return true;
}

// changed notes whether any entry was not blue; the loop still sets every entry.
bool ReaderModel::hoverList() {
  bool changed = false;
  for (Control* entry : controls_.chapters.entries) {
    changed = changed || entry->foreColour != kBlue;
    entry->foreColour = kBlue;
  }
  return changed;
}

void ReaderModel::openArticle(int index) {
  openArticleAt(index, 0, {});
}

// Nothing changes unless the entry has a caption and its text fetches. The text is looked up by
// the selected chapter together with this entry index.
void ReaderModel::openArticleAt(int index, std::int32_t position, std::vector<std::int32_t> marks) {
  const ControlArray& entries = controls_.chapters.entries;
  const Control* entry = entries.find(index);
  if (!entry || entry->caption.empty()) return;
  // A text missing from the content table ends the operation before anything
  // has changed.
  std::optional<std::u16string> text = content_.fetch(articleId(selectedChapter_, index));
  if (!text) return;
  articleText_ = std::move(*text);
  selectedEntry_ = index;
  moveEntryMarker();
  placeChosen_ = true;
  // The entry the last run stopped in opens where it stopped, the first
  // time an article opens; every other opening starts at page 1.
  if (position == 0) {
    position = 1;
    if (openRemembered_ && lastRead_.chapter == selectedChapter_ && lastRead_.entry == index) {
      position = lastRead_.position;
    }
  }
  // Cleared by every opening, matching or not, so an article opened first from another entry
  // forfeits the remembered page.
  openRemembered_ = false;
  // A nonzero chapter here is what lets drawCurrentPage record lastRead_ for this entry.
  shown_ = {selectedChapter_, index, 0};
  marks_ = std::move(marks);
  showArticle(entry->caption, position);
  ReaderScreen& reader = controls_.reader;
  // The previous button shows from entry 2 on. The next button shows only when the following entry
  // has a caption.
  reader.previousArticleButton.visible = index >= 2;
  const Control* following = entries.find(index + 1);
  reader.nextArticleButton.visible = following && !following->caption.empty();
}

void ReaderModel::openSpecialArticle(int id, const std::u16string& title) {
  openSpecialArticleAt(id, title, 1, {});
}

void ReaderModel::openSpecialArticleAt(int id, const std::u16string& title, std::int32_t position,
                                       std::vector<std::int32_t> marks) {
  std::optional<std::u16string> text = content_.fetch(id);
  if (!text) return;
  articleText_ = std::move(*text);
  // Chapter 0 in shown_ stops drawCurrentPage from recording a last-read page for the introduction
  // or help text.
  shown_ = {};
  marks_ = std::move(marks);
  showArticle(title, position);
  controls_.reader.previousArticleButton.visible = false;
  controls_.reader.nextArticleButton.visible = false;
}

void ReaderModel::showArticle(const std::u16string& title, std::int32_t position) {
  ReaderScreen& reader = controls_.reader;
  form_.setCaption(reader.title, title);
  centreReaderPanel();
  reader.panel.visible = true;
  pageLayout_.updateLineSpacing(client_.height);
  reader.page.persistent = true;
  reader.page.drawing.clear();
  pageLayout_.startArticle();
  // startArticle runs first, so pageHolding pages from the start of the new text. Positions of 1
  // or less go straight to page 1.
  currentPage_ = position > 1 ? pageHolding(position) : 1;
  // Kept apart from articleText_ so the page can still be redrawn after closeReader empties the
  // article text.
  pageText_ = articleText_;
  drawCurrentPage();
  reader.previousPageButton.visible = currentPage_ > 1;
  showPageNumber();
}

// Advances while the current page has a successor starting at or before the position. With pages
// starting at 1, 400 and 820, position 500 stops at page 2.
int ReaderModel::pageHolding(std::int32_t position) {
  NoSurface none;
  int page = 1;
  while (pageLayout_.drawPage(articleText_, page, none) &&
         pageLayout_.pageStart(page + 1) <= position) {
    ++page;
  }
  return page;
}

// The page's title centred on the page, the reader panel on the chapter
// screen.
void ReaderModel::centreReaderPanel() {
  ReaderScreen& reader = controls_.reader;
  // Example: a 4000-wide title on a 10000-wide page starts at 3000.
  reader.title.rect.left = roundTwips((reader.page.rect.width - reader.title.rect.width) / 2.0);
  reader.panel.rect.top = 0;
  reader.panel.rect.left =
      roundTwips((controls_.chapters.screen.rect.width - reader.panel.rect.width) / 2.0);
}

// Only adds drawing, so callers clear the page first. It hides the previous button at page 1, but
// showing that button is left to its callers.
void ReaderModel::drawCurrentPage() {
  ReaderScreen& reader = controls_.reader;
  PanelSurface surface(reader.page, marks_, classifier_);
  hasNextPage_ = pageLayout_.drawPage(articleText_, currentPage_, surface);
  reader.nextPageButton.visible = hasNextPage_;
  if (currentPage_ == 1) reader.previousPageButton.visible = false;
  // For entry articles, lastRead_ follows every page drawn, as the start position of that page.
  if (shown_.chapter != 0) {
    lastRead_ = {shown_.chapter, shown_.entry, pageLayout_.pageStart(currentPage_)};
  }
}

void ReaderModel::showPageNumber() {
  form_.setCaption(controls_.reader.pageNumber,
                   forms::decimalText(static_cast<std::uint64_t>(currentPage_)));
}

// There is no bound here: the button shows, and the key acts, only while hasNextPage_ is true.
void ReaderModel::nextPage() {
  controls_.reader.page.drawing.clear();
  ++currentPage_;
  drawCurrentPage();
  controls_.reader.previousPageButton.visible = true;
  showPageNumber();
}

// There is no bound here either: the button and the keys act only while the previous button is
// visible, which is never on page 1.
void ReaderModel::previousPage() {
  controls_.reader.page.drawing.clear();
  --currentPage_;
  drawCurrentPage();
  showPageNumber();
}

void ReaderModel::nextArticle() {
  openArticle(selectedEntry_ + 1);
}

void ReaderModel::previousArticle() {
  openArticle(selectedEntry_ - 1);
}

// Leaves pageText_ in place, which restoreReader uses if a minimised reader is later restored.
void ReaderModel::closeReader() {
  endIntroduction();
  controls_.reader.panel.visible = false;
  articleText_.clear();
}

// Closing the introduction opened from the start screen goes back there.
void ReaderModel::endIntroduction() {
  if (!introMode_) return;
  returnToStartScreen();
  introMode_ = false;
}

// An unknown swatch index is ignored. The page is reprinted on the new ground with the current
// marks.
void ReaderModel::changePageColour(int swatch) {
  const Control* colour = controls_.reader.colourSwatches.find(swatch);
  if (!colour) return;
  Control& page = controls_.reader.page;
  page.backColour = colour->backColour;
  pageColour_ = swatch;
  page.drawing.clear();
  drawCurrentPage();
}

// Refused while the introduction from the start screen is on show, and when the panel is already
// hidden.
void ReaderModel::minimiseReader() {
  Control& panel = controls_.reader.panel;
  if (introMode_ || !panel.visible) return;
  panel.visible = false;
  controls_.chapters.minimisedStrip.visible = true;
}

void ReaderModel::closeReaderByIcon() {
  endIntroduction();
  controls_.reader.panel.visible = false;
  controls_.chapters.minimisedStrip.visible = false;
}

void ReaderModel::restoreReader() {
  Control& panel = controls_.reader.panel;
  if (panel.visible) return;
  // The page on show may belong to an article closed since: page and
  // recolour that article, not an emptied text.
  articleText_ = pageText_;
  panel.visible = true;
  controls_.chapters.minimisedStrip.visible = false;
}

void ReaderModel::closeMinimisedReader() {
  controls_.reader.panel.visible = false;
  controls_.chapters.minimisedStrip.visible = false;
}

void ReaderModel::hideReaderPanel() {
  controls_.reader.panel.visible = false;
}

// Every check runs before the first assignment, so a rejected record leaves the model as it was.
// Chapter 0 carries only a colour.
bool ReaderModel::restoreReadingRecord(const ReadingRecord& record) {
  const Control* colour = controls_.reader.colourSwatches.find(record.pageColour);
  if (!colour) return false;
  if (record.chapter != 0) {
    const ChapterInfo* chapter = chapterInfo(record.chapter);
    if (!chapter || record.entry < 1 || record.entry > static_cast<int>(chapter->captions.size())) {
      return false;
    }
    // Position 0 remembers only the mark. Otherwise the position may be as large as the text
    // length, or 1 for an empty text: for 300 characters, 300 passes and 301 fails.
    if (record.position != 0) {
      const std::optional<std::u16string> text =
          content_.fetch(articleId(record.chapter, record.entry));
      if (!text ||
          record.position > std::max<std::int32_t>(1, static_cast<std::int32_t>(text->size()))) {
        return false;
      }
      lastRead_ = {record.chapter, record.entry, record.position};
      openRemembered_ = true;
    }
    markRemembered_ = true;
  }
  remembered_ = record;
  pageColour_ = record.pageColour;
  controls_.reader.page.backColour = colour->backColour;
  return true;
}

// The remembered record is reported until this run chooses a place of its own.
ReadingRecord ReaderModel::readingRecord() const {
  ReadingRecord record;
  record.pageColour = pageColour_;
  if (placeChosen_) {
    record.chapter = selectedChapter_;
    record.entry = selectedEntry_;
  } else if (remembered_) {
    record.chapter = remembered_->chapter;
    record.entry = remembered_->entry;
  }
  // The position is kept only when the last page read belongs to the reported entry. Selecting
  // another entry without opening it keeps the place but no page.
  if (record.chapter != 0 && lastRead_.chapter == record.chapter &&
      lastRead_.entry == record.entry) {
    record.position = lastRead_.position;
  }
  return record;
}

}  // namespace pelorin
