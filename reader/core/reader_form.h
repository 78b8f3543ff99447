// The reader window's controls with their design places and properties: the
// start screen, the chapter screen and the reader. Each control keeps its
// design name as its key in the form (written once, where it is built); the
// code reaches it through the named references of ReaderForm.
#pragma once

#include <string>
#include <vector>

#include "forms/core/control_array.h"
#include "forms/core/form.h"

namespace pelorin {

// Colours of the design.
inline constexpr forms::Colour kLightBlue = 0x00FF9965;
inline constexpr forms::Colour kChapterScreenBlue = 0x00FF9B65;
inline constexpr forms::Colour kBlue = 0x00FF0000;
inline constexpr forms::Colour kWhite = 0x00FFFFFF;
inline constexpr forms::Colour kPaper = 0x00F7F2E8;
inline constexpr forms::Colour kTitleRed = 0x002C06FB;
inline constexpr forms::Colour kOvalBorder = 0x00FF8080;
inline constexpr forms::Colour kOvalFill = 0x00FA753D;
inline constexpr forms::Colour kStripBlue = 0x00DC5E24;

inline constexpr int kChapterCount = 17;
inline constexpr int kEntryCount = 15;
inline constexpr int kFindRows = 8;  // results the find panel shows at once

// Picture of chapter button n in its selected style.
std::string highlightPicture(int n);

// The start screen: the window's own client area.
struct StartScreen {
  forms::Control& introductionLink;  // "软件介绍"
  forms::Control& enterArea;         // hot spot over the red ball
  forms::Control& exitLink;          // "退出"
};

// The chapter screen: the chapter chart with its buttons and the table of
// contents, and the strip a minimised reader leaves on it.
struct ChapterScreen {
  forms::Control& screen;       // covers the start screen while shown
  forms::Control& chart;        // the chart picture, centred on the screen
  forms::ControlArray buttons;  // chapter n is button n, 1..17
  forms::Control& list;         // the table of contents
  forms::Control& heading;      // the selected chapter's heading
  forms::ControlArray entries;  // entry i is label i, 1..15
  forms::Control& entryMarker;  // beside the selected entry
  forms::Control& helpHotSpot;  // over the chart's help button
  forms::Control& backHotSpot;  // over the chart's back button
  forms::Control& listBorder;   // the list's left border below the triangle
  forms::Control& minimisedStrip;
  forms::Control& stripRestoreIcon;
  forms::Control& stripCloseIcon;
  forms::Control& answerCaption;      // "答案" on the strip
  forms::Control& findHotSpot;        // the drawn "查找" button beside the help button
  forms::Control& stripMinimiseIcon;  // no command: the strip is the minimised reader
};

// The reader: the page between its side pictures, with its buttons.
struct ReaderScreen {
  forms::Control& panel;
  forms::Control& page;
  forms::ControlArray colourSwatches;  // index 0..3, placed left to right as 1, 0, 2, 3
  forms::Control& title;
  forms::Control& minimiseIcon;
  forms::Control& closeIcon;
  forms::Control& previousArticleButton;
  forms::Control& nextArticleButton;
  forms::Control& closeButton;
  forms::Control& previousPageButton;
  forms::Control& nextPageButton;
  forms::Control& pageNumber;
  forms::ControlArray sidePictures;  // left 0, right 1
  forms::Control& restoreIcon;       // no command: the reader has one size
};

// One line of the find panel's results: where the article stands in the
// book, then its first match in context, the match in red.
struct FindResultRow {
  forms::Control& hotSpot;  // the whole row: a click opens the result
  forms::Control& heading;  // the chapter heading, red
  forms::Control& caption;  // the entry's caption, blue
  forms::Control& before;
  forms::Control& match;
  forms::Control& after;
};

// The find panel over the chapter screen and the reader.
struct FindPanel {
  forms::Control& panel;
  forms::Control& closeHotSpot;  // "关闭" on the title strip
  forms::Control& box;           // the native edit the query is typed in
  forms::Control& count;         // "找到 N 篇"
  forms::Control& selection;     // the pale bar behind the selected row
  std::vector<FindResultRow> rows;
};

struct ReaderForm {
  forms::Control& window;
  StartScreen start;
  ChapterScreen chapters;
  ReaderScreen reader;
  FindPanel find;
};

// Adds every control of the reader window to an empty form named "Form1".
ReaderForm buildReaderForm(forms::Form& form);

}  // namespace pelorin
