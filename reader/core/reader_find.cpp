// The reader's find panel: a query typed into its box lists the articles
// that hold it, and a result opens its article on the page of the match,
// with the matched characters marked. Part of ReaderModel.
#include <algorithm>

#include "forms/core/decimal_text.h"
#include "reader/core/chapter_table.h"
#include "reader/core/reader_model.h"

namespace pelorin {

using forms::Control;

// Builds the search over content_ on first use (findTextChanged does the same), then centres the
// panel across the chapter screen: with the screen 15360 wide and the panel 7800, left becomes
// 3780.
void ReaderModel::openFind() {
  // Over the chapter screen and the reader; the start screen has no find.
  Control& screen = controls_.chapters.screen;
  if (!screen.visible) return;
  FindPanel& find = controls_.find;
  if (!search_) search_.emplace(content_);
  find.panel.rect.left = (screen.rect.width - find.panel.rect.width) / 2;
  find.panel.visible = true;
}

void ReaderModel::closeFind() {
  controls_.find.panel.visible = false;
}

// Each change runs the whole search again and puts the selection and the scroll back on the first
// result. The count stays empty while the query folds to nothing; otherwise 3 results read 找到 3 篇.
void ReaderModel::findTextChanged(const std::u16string& text) {
  FindPanel& find = controls_.find;
  find.box.text = text;
  if (!search_) search_.emplace(content_);
  query_ = text;
  findResults_ = search_->find(text);
  selectedResult_ = 0;
  firstShownResult_ = 0;
  form_.setCaption(find.count, foldQuery(text).empty()
                                   ? std::u16string()
                                   : u"找到 " + forms::decimalText(findResults_.size()) + u" 篇");
  showFindResults();
}

void ReaderModel::showFindResults() {
  FindPanel& find = controls_.find;
  // Row r shows result firstShownResult_ + r; rows past the last result are hidden together with
  // all six of their labels.
  for (int row = 0; row < kFindRows; ++row) {
    FindResultRow& line = find.rows[static_cast<std::size_t>(row)];
    const int i = firstShownResult_ + row;
    const bool shown = i < static_cast<int>(findResults_.size());
    for (Control* c :
         {&line.hotSpot, &line.heading, &line.caption, &line.before, &line.match, &line.after}) {
      c->visible = shown;
    }
    if (!shown) continue;
    const BookSearch::Result& result = findResults_[static_cast<std::size_t>(i)];
    const BookSearch::Text& text = search_->texts()[static_cast<std::size_t>(result.match.text)];
    // Texts whose chapter has no info are listed under 软件介绍 with no entry caption; text.entry is
    // 1-based, hence the -1 when indexing captions.
    if (const ChapterInfo* chapter = chapterInfo(text.chapter)) {
      form_.setCaption(line.heading, std::u16string(chapter->heading));
      form_.setCaption(line.caption,
                       std::u16string(chapter->captions[static_cast<std::size_t>(text.entry - 1)]));
    } else {
      form_.setCaption(line.heading, u"软件介绍");
      form_.setCaption(line.caption, u"");
    }
    // Positions are set after the captions, from the labels' widths at that point: the entry
    // caption sits 180 twips right of the heading, and before, match and after follow one another
    // along their shared line.
    line.caption.rect.left = line.heading.rect.left + line.heading.rect.width + 180;
    form_.setCaption(line.before, result.before);
    form_.setCaption(line.match, result.matched);
    form_.setCaption(line.after, result.after);
    line.match.rect.left = line.before.rect.left + line.before.rect.width;
    line.after.rect.left = line.match.rect.left + line.match.rect.width;
  }
  // moveFindSelection keeps selectedResult_ among the rows on show, so selectedRow indexes a row
  // in range whenever there is a result to select.
  const int selectedRow = selectedResult_ - firstShownResult_;
  find.selection.visible = !findResults_.empty();
  if (find.selection.visible) {
    find.selection.rect.top = find.rows[static_cast<std::size_t>(selectedRow)].hotSpot.rect.top;
  }
}

void ReaderModel::moveFindSelection(int step) {
  if (findResults_.empty()) return;
  const int last = static_cast<int>(findResults_.size()) - 1;
  // With kFindRows rows on show from result 0, a step onto result kFindRows scrolls by one row:
  // firstShownResult_ becomes 1.
  selectedResult_ = std::clamp(selectedResult_ + step, 0, last);
  // Keep the selected result among the rows on show.
  if (selectedResult_ < firstShownResult_) firstShownResult_ = selectedResult_;
  if (selectedResult_ >= firstShownResult_ + kFindRows) {
    firstShownResult_ = selectedResult_ - kFindRows + 1;
  }
  showFindResults();
}

void ReaderModel::clickFindRow(int row) {
  openFindResult(firstShownResult_ + row);
}

void ReaderModel::openFindResult(int i) {
  if (i < 0 || i >= static_cast<int>(findResults_.size())) return;
  closeFind();
  openMatch(findResults_[static_cast<std::size_t>(i)].match);
}

void ReaderModel::findNext() {
  // Needs a match already opened and the reader on show; the search continues from currentMatch_
  // with the query last typed, and when there is no further match nothing changes.
  if (!search_ || !currentMatch_ || !controls_.reader.panel.visible) return;
  if (const std::optional<BookSearch::Match> next = search_->nextMatch(query_, *currentMatch_)) {
    openMatch(*next);
  }
}

void ReaderModel::openMatch(const BookSearch::Match& match) {
  const BookSearch::Text& text = search_->texts()[static_cast<std::size_t>(match.text)];
  std::vector<std::int32_t> marks = search_->positions(match);
  // The page opens at the first marked position. Chapter 0 texts open as the special article
  // titled 帮助说明; others select their chapter first and then open the entry. currentMatch_ is
  // recorded last, so findNext goes on from here.
  const std::int32_t position = marks.front();
  if (text.chapter == 0) {
    openSpecialArticleAt(text.id, u"帮助说明", position, std::move(marks));
  } else {
    selectChapter(text.chapter);
    openArticleAt(text.entry, position, std::move(marks));
  }
  currentMatch_ = match;
}

}  // namespace pelorin
