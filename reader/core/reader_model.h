// The reader program's behaviour: the start screen, the chapter screen and the
// reader, held in one form and driven by clicks, mouse moves and keys. The
// Win32 shell feeds events in and draws the form; everything a user can see
// or do is decided here.
#pragma once

#include <cstdint>
#include <string>

#include "forms/core/form.h"
#include "reader/core/article_id.h"
#include "reader/core/char_class.h"
#include "reader/core/content_source.h"
#include "reader/core/page_layout.h"
#include "reader/core/reader_form.h"
#include "reader/core/reader_host.h"
#include "reader/core/window_layout.h"

namespace pelorin {

// Virtual-key codes the key routing knows.
enum Key : int {
  kKeyEnter = 13,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

class ReaderModel {
 public:
  ReaderModel(ReaderHost& host, const ContentSource& content, const CharClassifier& classifier,
              const ScreenMetrics& screen);

  forms::Form& form() { return form_; }
  const forms::Form& form() const { return form_; }
  const ReaderForm& controls() const { return controls_; }
  const WindowLayout& layout() const { return layout_; }

  // Start-up: draws the title into the window's background and lays out the
  // window and its panels for this display.
  void drawTitle();
  void layoutWindow();
  // The client area changed size (the shell reports every change, in twips).
  void clientResized(forms::Size client) { client_ = client; }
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
  void keyDown(int virtualKey);
  // Every request to close the window: true when the program is to end.
  bool queryClose();

  // Start screen.
  void introduction();
  // Chapter screen.
  void enterChapterScreen();
  void selectChapter(int n);
  void fillTableOfContents(int n);
  void previousEntry();
  void nextEntry();
  void previousChapter();
  void nextChapter();
  void openSelectedEntry();
  void moveEntryMarker();
  void returnToStartScreen();
  bool hoverEntry(int i);
  bool hoverList();
  // Reader.
  void openArticle(int index);
  void openSpecialArticle(int id, const std::u16string& title);
  void showArticle(const std::u16string& title);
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
  void closeMinimisedReader();
  // The strip's "答案" caption: hides the reader panel.
  void hideReaderPanel();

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
  void drawCurrentPage();
  void placeForDisplay();
  void fitChapterScreen();
  void centreReaderPanel();
  void showPageNumber();
  void highlightChapterButton(int n);
  void endIntroduction();
  void bindCommands();

  ReaderHost& host_;
  const ContentSource& content_;
  forms::Form form_{"Form1"};
  ReaderForm controls_;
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
};

}  // namespace pelorin
