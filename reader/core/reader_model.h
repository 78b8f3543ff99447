// The reader program's behaviour: the start screen, the chapter screen and the
// reader, held in one form and driven by clicks, mouse moves and keys. The
// Win32 shell feeds events in and draws the form; everything a user can see
// or do is decided here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/core/accessible.h"
#include "forms/core/form.h"
#include "reader/core/article_id.h"
#include "reader/core/book_search.h"
#include "reader/core/char_class.h"
#include "reader/core/content_source.h"
#include "reader/core/page_layout.h"
#include "reader/core/reader_form.h"
#include "reader/core/reader_host.h"
#include "reader/core/reading_record.h"
#include "reader/core/start_screen_keys.h"
#include "reader/core/window_layout.h"

namespace pelorin {

// Virtual-key codes the key routing knows.
enum Key : int {
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyEscape = 27,
  kKeyF = 'F',
  kKeyF3 = 114,
};

class ReaderModel {
 public:
  ReaderModel(ReaderHost& host, const ContentSource& content, const CharClassifier& classifier,
              const ScreenMetrics& screen);

  forms::Form& form() { return form_; }
  const forms::Form& form() const { return form_; }
  const ReaderForm& controls() const { return controls_; }
  const WindowLayout& layout() const { return layout_; }

  // The client area changed size (the shell reports every change, in twips).
  void clientResized(forms::Size client) { client_ = client; }
  forms::Size clientSize() const { return client_; }
  // The window now shows on `screen` (it moved to a monitor of another dpi,
  // or the dpi changed): lays out the window, its panels, the captions' sizes
  // and the page on show as a start on that screen would, and sizes the
  // window for the screen on show. `positionRatio` turns a window position in
  // twips of the old display into twips of the new one (the old device
  // pixels per design pixel over the new).
  void displayChanged(const ScreenMetrics& screen, double positionRatio);

  // Events from the window, in client-area twips.
  void click(forms::Point at);
  // Returns whether anything visible changed.
  bool mouseMove(forms::Point at);
  // `ctrl`: the Ctrl key is held (Ctrl+F opens the find panel; the design's
  // own keys do the same with it or without). `shift`: Shift is held (Tab
  // on the start screen goes back).
  void keyDown(int virtualKey, bool ctrl = false, bool shift = false);
  // The start screen's keyboard: its focus and where its mark shows.
  const StartScreenKeys& startKeys() const { return startKeys_; }
  // Where the window draws the focus mark, in window twips; empty for none.
  forms::Rect focusMarkRect() const;
  // The screen on show as a screen reader sees it (reader_accessible.cpp).
  forms::AccessibleTree accessibleTree() const;
  // Every request to close the window: true when the program is to end.
  bool queryClose();

  // Start screen.
  void introduction();
  // Chapter screen.
  void enterChapterScreen();
  void selectChapter(int n);
  void nextEntry();
  void nextChapter();
  void openSelectedEntry();
  void returnToStartScreen();
  // Reader.
  void openArticle(int index);
  void openSpecialArticle(int id, const std::u16string& title);
  void nextPage();
  void previousPage();
  void nextArticle();
  void previousArticle();
  void closeReader();
  void changePageColour(int swatch);
  // The window icons of the page and of the strip a minimised reader leaves.
  void minimiseReader();
  void closeReaderByIcon();
  void restoreReader();

  // Find (reader_find.cpp). The panel opens over the chapter screen and the
  // reader; closing it leaves them as they were.
  void openFind();
  bool findOpen() const { return controls_.find.panel.visible; }
  // The text of the find box changed: lists the articles that hold it.
  void findTextChanged(const std::u16string& text);
  const std::vector<BookSearch::Result>& findResults() const { return findResults_; }
  int selectedFindResult() const { return selectedResult_; }
  // The text positions marked on the page: the match the page was opened on.
  const std::vector<std::int32_t>& markedPositions() const { return marks_; }

  // The place and page colour of the last run, read at start-up. A record
  // whose place is not in this book (a chapter or entry it lacks, a position
  // past the end of the entry's text) is ignored as a whole: false. The
  // colour shows at once; the first entering of the chapter screen by the
  // enter area marks the chapter and entry, and opening that entry first
  // shows the page holding the position.
  bool restoreReadingRecord(const ReadingRecord& record);
  // What to keep for the next run: the chapter screen's chapter and entry,
  // with the page last read of that entry's text; the last run's place when
  // this run chose none (only looked at the introduction, or never entered).
  ReadingRecord readingRecord() const;

  // State shared by the screens.
  int selectedChapter() const { return selectedChapter_; }
  // The chapter whose button shows its highlight picture; 0 for none.
  int highlightedChapter() const { return highlightedChapter_; }
  int selectedEntry() const { return selectedEntry_; }
  // On while the introduction opened from the start screen is on show.
  bool introMode() const { return introMode_; }
  const std::u16string& articleText() const { return articleText_; }
  int currentPage() const { return currentPage_; }
  forms::Point savedWindowPosition() const { return savedWindowPosition_; }
  const PageLayout& pageLayout() const { return pageLayout_; }

 private:
  // Start-up: draws the title into the window's background and lays out the
  // window and its panels for this display.
  void drawTitle();
  void layoutWindow();
  // Steps of the operations above, and the commands of controls that only
  // clicks and keys reach.
  void fillTableOfContents(int n);
  void previousEntry();
  void previousChapter();
  void moveEntryMarker();
  bool hoverEntry(int i);
  bool hoverList();
  // Shows `articleText()` under `title`, on the page holding the 1-based
  // text position `position` (page 1 for position 1).
  void showArticle(const std::u16string& title, std::int32_t position = 1);
  void closeMinimisedReader();
  // The strip's "答案" caption: hides the reader panel.
  void hideReaderPanel();
  void closeFind();
  // The arrows: the selection moves through the results.
  void moveFindSelection(int step);
  // Opens result i (0-based) on the page of its match, the match marked.
  void openFindResult(int i);
  void clickFindRow(int row);
  // F3 in the reader: the next match in the book.
  void findNext();

  void drawCurrentPage();
  // open article and open special article, on the page holding `position`
  // (0: page 1, or the page left in the last run), marking `marks`.
  void openArticleAt(int index, std::int32_t position, std::vector<std::int32_t> marks);
  void openSpecialArticleAt(int id, const std::u16string& title, std::int32_t position,
                            std::vector<std::int32_t> marks);
  void showFindResults();
  void openMatch(const BookSearch::Match& match);
  // The page of the article on show that holds the text position.
  int pageHolding(std::int32_t position);
  void placeForDisplay();
  void fitChapterScreen();
  void centreReaderPanel();
  void showPageNumber();
  void highlightChapterButton(int n);
  void endIntroduction();
  void bindCommands();

  ReaderHost& host_;
  const ContentSource& content_;
  const CharClassifier& classifier_;
  forms::Form form_{"Form1"};
  ReaderForm controls_;
  StartScreenKeys startKeys_{controls_.start};
  WindowLayout layout_;
  ScreenMetrics screen_;
  forms::Size client_;
  PageLayout pageLayout_;

  int selectedChapter_ = 0;
  int highlightedChapter_ = 0;
  int selectedEntry_ = 0;
  bool introMode_ = false;
  forms::Point savedWindowPosition_;
  // The text of the article on show; emptied when the reader closes.
  std::u16string articleText_;
  // The text whose page the page panel shows; a minimised reader that is
  // restored after its article was closed pages and recolours this text.
  std::u16string pageText_;
  int currentPage_ = 0;
  // The article on show goes on after the page on show.
  bool hasNextPage_ = false;
  static constexpr int kFirstPageColour = 2;  // the swatch of the paper at start
  int pageColour_ = kFirstPageColour;

  // An entry of the table of contents and a text position in its text.
  struct Place {
    int chapter = 0;
    int entry = 0;
    std::int32_t position = 0;
  };
  // The entry whose text the page shows; chapter 0 for the introduction.
  Place shown_;
  // The page last read of an entry's text: this run's, or the last run's.
  Place lastRead_;
  // The last run's place, while it waits to be marked and opened.
  std::optional<ReadingRecord> remembered_;
  bool markRemembered_ = false;
  bool openRemembered_ = false;
  // This run chose a chapter and entry of its own.
  bool placeChosen_ = false;

  // Find: the book as searched (read when the panel first opens), the query,
  // its results and the one selected, the first result on show, the match
  // last opened (F3 goes on from it) and the positions marked on the page.
  std::optional<BookSearch> search_;
  std::u16string query_;
  std::vector<BookSearch::Result> findResults_;
  int selectedResult_ = 0;
  int firstShownResult_ = 0;
  std::optional<BookSearch::Match> currentMatch_;
  std::vector<std::int32_t> marks_;
};

}  // namespace pelorin
