#include "reader/core/reader_model.h"

#include <algorithm>

#include "reader/core/article_id.h"
#include "reader/core/chapter_table.h"
#include "reader/core/reader_form.h"

namespace pelorin {

using forms::Control;
using forms::Point;
using forms::roundTwips;

namespace {

// Prints the characters of a page into the page panel's persistent image.
class PanelSurface : public PageSurface {
 public:
  explicit PanelSurface(Control& panel) : panel_(panel) {}
  void printChar(std::int32_t x, std::int32_t y, char16_t glyph, Colour colour) override {
    panel_.drawing.add(forms::TextOp{{x, y}, std::u16string(1, glyph), colour, panel_.font});
  }

 private:
  Control& panel_;
};

std::u16string decimal(int n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

}  // namespace

ReaderModel::ReaderModel(ReaderHost& host, const ContentSource& content,
                         const CharClassifier& classifier, const ScreenMetrics& screen)
    : host_(host),
      content_(content),
      layout_(computeWindowLayout(screen)),
      screen_(screen),
      pageLayout_(classifier) {
  buildReaderForm(form_);
  wireHandlers();
  drawTitle();
  layoutWindow();
}

void ReaderModel::wireHandlers() {
  auto on = [this](const char* name, int index, std::function<void()> handler) {
    onClick_[&form_(name, index)] = std::move(handler);
  };
  on("Label2", -1, [this] { introduction(); });
  on("Label17", -1, [this] { enterChapterScreen(); });
  on("Label14", -1, [this] { host_.requestClose(); });
  for (int n = 1; n <= kChapterCount; ++n) on("Image1", n, [this, n] { selectChapter(n); });
  for (int i = 1; i <= kEntryCount; ++i) on("Lab1", i, [this, i] { openArticle(i); });
  on("Label7", 0, [this] { openSpecialArticle(kIntroductionId, u"帮助说明"); });
  on("Label7", 2, [this] { returnToStartScreen(); });
  on("Image6", -1, [this] { nextPage(); });
  on("Image7", -1, [this] { previousPage(); });
  on("Image8", -1, [this] { nextArticle(); });
  on("Image3", -1, [this] { previousArticle(); });
  on("Image5", -1, [this] { closeReader(); });
  for (int i = 0; i < 4; ++i) on("Label5", i, [this, i] { changePageColour(i); });
  for (int i = 0; i < 6; ++i) on("Label1", i, [this, i] { windowIcon(i); });
  on("Label15", -1, [this] { answerCaption(); });
}

void ReaderModel::drawTitle() {
  Control& window = form_.root();
  forms::Font titleFont = window.font;
  titleFont.points = 56;
  window.font = titleFont;
  window.drawing.add(forms::TextOp{{3000, 1000}, u"P e l o r i n", window.foreColour, titleFont});
  window.foreColour = kRed;
  window.drawing.add(forms::TextOp{{2955, 1045}, u"P e l o r i n", window.foreColour, titleFont});
}

void ReaderModel::layoutWindow() {
  const forms::Size start = layout_.startWindow;
  const forms::Size full = layout_.fullScreen;
  form_("Picture1").rect.left = 0;
  form_("Picture1").rect.top = 0;
  form_("Pic1").rect.left = 0;
  form_("Pic1").rect.top = 0;
  Control& pic3 = form_("Pic3");
  pic3.rect.width = start.width;
  pic3.rect.height = start.height;
  Control& reader = form_("Picture3");
  reader.rect.height = full.height;
  reader.rect.width = start.width;
  Control& page = form_("pp1");
  page.rect.left = roundTwips(layout_.pageLeft);
  page.rect.height = full.height;
  for (const char* button : {"Image3", "Image5", "Image6", "Image7", "Image8"}) {
    form_(button).rect.top = layout_.buttonTop;
  }
  form_("Label12").rect.top = layout_.buttonTop + 50;
  for (int i = 0; i < 2; ++i) {
    form_("Image9", i).rect.height = page.rect.height;
    form_("Image9", i).rect.top = 0;
  }
}

void ReaderModel::click(Point at) {
  Control* hit = form_.hitTest(at);
  auto handler = onClick_.find(hit);
  if (handler != onClick_.end()) handler->second();
}

bool ReaderModel::mouseMove(Point at) {
  Control* hit = form_.hitTest(at);
  if (hit->name == "Lab1") return hoverEntry(hit->index);
  if (hit == &form_("Picture1")) return hoverList();
  return false;
}

void ReaderModel::keyDown(int key) {
  // While the start screen shows, the keys have nothing to act on: the
  // chapter screen and the reader lie hidden under it.
  if (!form_("Pic1").visible) return;
  if (form_("Picture3").visible) {
    switch (key) {
      case kKeyEnter:
        closeReader();
        break;
      case kKeyPageUp:
      case kKeyLeft:
        if (visibleFlag("Image7")) previousPage();
        break;
      case kKeyPageDown:
      case kKeyRight:
        if (visibleFlag("Image6")) nextPage();
        break;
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

void ReaderModel::introduction() {
  form_("Label2").tag = "a";
  enterChapterScreen();
  openSpecialArticle(kIntroductionId, u"软件介绍");
}

void ReaderModel::enterChapterScreen() {
  savedWindowPosition_ = host_.windowPosition();
  client_ = host_.setWindowBounds({0, 0, layout_.fullScreen.width, layout_.fullScreen.height});
  Control& pic1 = form_("Pic1");
  pic1.rect.width = client_.width;
  pic1.rect.height = client_.height;
  pic1.visible = true;
  Control& pic3 = form_("Pic3");
  pic3.rect.left = roundTwips((pic1.rect.width - pic3.rect.width) / 2.0);
  pic3.rect.top = roundTwips((pic1.rect.height - pic3.rect.height) / 2.0 + 280);
  selectedEntry_ = 1;
  selectedChapter_ = 1;
  selectChapter(2);
}

void ReaderModel::selectChapter(int n) {
  if (n <= 1 || n > kChapterCount) return;
  Control& button = form_("Image1", n);
  if (button.tag != "0") return;
  button.picture = highlightPicture(n);
  button.tag = "1";
  if (Control* previous = form_.find("Image1", selectedChapter_)) {
    previous->picture.clear();
    previous->tag = "0";
  }
  selectedChapter_ = n;

  const Point place = chapterButtonPlace(n);
  const Point apex = n > 12 ? Point{place.x + 650, place.y} : Point{place.x + 1305, place.y + 217};
  form_("Line1").from.y = n <= 3 ? 3240 : n <= 8 ? 3330 : 3500;

  Control& panel = form_("Pic3");
  panel.drawing.clear();
  const std::int32_t tppX = std::max<std::int32_t>(1, roundTwips(screen_.twipsPerPixelX));
  const std::int32_t tppY = std::max<std::int32_t>(1, roundTwips(screen_.twipsPerPixelY));
  panel.drawing.add(
      forms::PolygonOp{{{544, 139}, {545, 217}, {apex.x / tppX, apex.y / tppY}}, kWhite, kWhite});
  fillTableOfContents(n);
}

void ReaderModel::fillTableOfContents(int n) {
  const ChapterInfo* chapter = chapterInfo(n);
  if (!chapter) return;
  form_.setCaption(form_("Lab2"), std::u16string(chapter->heading));
  const int count = static_cast<int>(chapter->captions.size());
  for (int i = 1; i <= kEntryCount; ++i) {
    form_.setCaption(form_("Lab1", i),
                     i <= count ? std::u16string(chapter->captions[i - 1]) : std::u16string());
  }
  selectedEntry_ = 1;
  if (!form_("Lab1", 1).caption.empty()) {
    moveEntryMarker();
  } else {
    form_("Image2").rect.top = -900;
  }
}

void ReaderModel::previousEntry() {
  selectedEntry_ = std::max(1, selectedEntry_ - 1);
  moveEntryMarker();
}

void ReaderModel::nextEntry() {
  ++selectedEntry_;
  if (selectedEntry_ > kEntryCount || form_("Lab1", selectedEntry_).caption.empty()) {
    selectedEntry_ = 1;
  }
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
  const Control* entry = form_.find("Lab1", selectedEntry_);
  if (!entry) return;
  form_("Image2").rect.top = entry->rect.top - 220;
}

void ReaderModel::returnToStartScreen() {
  form_("Pic1").visible = false;
  client_ = host_.setWindowBounds({savedWindowPosition_.x, savedWindowPosition_.y,
                                   layout_.startWindow.width, layout_.startWindow.height});
  if (Control* button = form_.find("Image1", selectedChapter_)) {
    button->picture.clear();
    button->tag = "0";
  }
}

bool ReaderModel::hoverEntry(int i) {
  Control* entry = form_.find("Lab1", i);
  if (!entry || entry->foreColour == kRed) return false;
  entry->foreColour = kRed;
  return true;
}

bool ReaderModel::hoverList() {
  bool changed = false;
  for (int i = 1; i <= kEntryCount; ++i) {
    Control& entry = form_("Lab1", i);
    changed = changed || entry.foreColour != kBlue;
    entry.foreColour = kBlue;
  }
  return changed;
}

void ReaderModel::openArticle(int index) {
  const Control* entry = form_.find("Lab1", index);
  if (!entry || entry->caption.empty()) return;
  // A text missing from the content table ends the operation before anything
  // has changed.
  std::optional<std::u16string> text = content_.fetch(articleId(selectedChapter_, index));
  if (!text) return;
  myfile_ = std::move(*text);
  selectedEntry_ = index;
  moveEntryMarker();
  showArticle(entry->caption);
  setVisible("Image3", index >= 2);
  const Control* following = form_.find("Lab1", index + 1);
  setVisible("Image8", following && !following->caption.empty());
}

void ReaderModel::openSpecialArticle(int id, const std::u16string& title) {
  std::optional<std::u16string> text = content_.fetch(id);
  if (!text) return;
  myfile_ = std::move(*text);
  showArticle(title);
  setVisible("Image3", false);
  setVisible("Image8", false);
}

void ReaderModel::showArticle(const std::u16string& title) {
  Control& page = form_("pp1");
  Control& heading = form_("Label13");
  form_.setCaption(heading, title);
  heading.rect.left = roundTwips((page.rect.width - heading.rect.width) / 2.0);
  Control& reader = form_("Picture3");
  reader.rect.top = 0;
  reader.rect.left = roundTwips((form_("Pic1").rect.width - reader.rect.width) / 2.0);
  reader.visible = true;
  pageLayout_.updateLineSpacing(client_.height);
  page.persistent = true;
  page.drawing.clear();
  currentPage_ = 1;
  pageLayout_.startArticle();
  pageText_ = myfile_;
  drawCurrentPage();
  form_.setCaption(form_("Label12"), decimal(currentPage_));
}

void ReaderModel::drawCurrentPage() {
  Control& page = form_("pp1");
  PanelSurface surface(page);
  const bool more = pageLayout_.drawPage(myfile_, currentPage_, surface);
  setVisible("Image6", more);
  if (currentPage_ == 1) setVisible("Image7", false);
}

void ReaderModel::nextPage() {
  form_("pp1").drawing.clear();
  ++currentPage_;
  drawCurrentPage();
  setVisible("Image7", true);
  form_.setCaption(form_("Label12"), decimal(currentPage_));
}

void ReaderModel::previousPage() {
  form_("pp1").drawing.clear();
  --currentPage_;
  drawCurrentPage();
  if (currentPage_ == 1) setVisible("Image7", false);
  form_.setCaption(form_("Label12"), decimal(currentPage_));
}

void ReaderModel::nextArticle() {
  openArticle(selectedEntry_ + 1);
}

void ReaderModel::previousArticle() {
  openArticle(selectedEntry_ - 1);
}

void ReaderModel::closeReader() {
  if (introMode()) {
    returnToStartScreen();
    form_("Label2").tag.clear();
  }
  setVisible("Picture3", false);
  myfile_.clear();
}

void ReaderModel::changePageColour(int swatch) {
  const Control* colour = form_.find("Label5", swatch);
  if (!colour) return;
  Control& page = form_("pp1");
  page.backColour = colour->backColour;
  page.drawing.clear();
  drawCurrentPage();
}

void ReaderModel::windowIcon(int index) {
  Control& reader = form_("Picture3");
  Control& strip = form_("Picture4");
  switch (index) {
    case 5:  // minimise, on the page
      if (!introMode() && reader.visible) {
        reader.visible = false;
        strip.visible = true;
      }
      break;
    case 3:  // close, on the page
      if (introMode()) {
        returnToStartScreen();
        form_("Label2").tag.clear();
      }
      reader.visible = false;
      strip.visible = false;
      break;
    case 1:  // restore, on the minimised strip
      if (!reader.visible) {
        // The page on show may belong to an article closed since: page and
        // recolour that article, not an emptied text.
        myfile_ = pageText_;
        reader.visible = true;
        strip.visible = false;
      }
      break;
    case 2:  // close, on the minimised strip
      reader.visible = false;
      strip.visible = false;
      break;
    default:  // restore on the page, minimise on the strip: nothing
      break;
  }
}

void ReaderModel::answerCaption() {
  setVisible("Picture3", false);
}

void ReaderModel::setVisible(const char* name, bool visible, int index) {
  form_(name, index).visible = visible;
}

bool ReaderModel::visibleFlag(const char* name, int index) const {
  return form_(name, index).visible;
}

}  // namespace pelorin
