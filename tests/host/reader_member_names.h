// Names the reader's controls by their members in ReaderForm, so that test
// messages read "reader.nextPageButton" and "chapters.entries[3]".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reader/core/reader_form.h"

namespace pelorin::testing {

// Every control ReaderForm names, with its member's path.
inline std::vector<std::pair<const forms::Control*, std::string>> namedControls(
    const ReaderForm& ui) {
  // The single members, each paired with the path that test messages print for it.
  std::vector<std::pair<const forms::Control*, std::string>> members{
      {&ui.window, "window"},
      {&ui.start.introductionLink, "start.introductionLink"},
      {&ui.start.enterArea, "start.enterArea"},
      {&ui.start.exitLink, "start.exitLink"},
      {&ui.chapters.screen, "chapters.screen"},
      {&ui.chapters.chart, "chapters.chart"},
      {&ui.chapters.list, "chapters.list"},
      {&ui.chapters.heading, "chapters.heading"},
      {&ui.chapters.entryMarker, "chapters.entryMarker"},
      {&ui.chapters.helpHotSpot, "chapters.helpHotSpot"},
      {&ui.chapters.backHotSpot, "chapters.backHotSpot"},
      {&ui.chapters.listBorder, "chapters.listBorder"},
      {&ui.chapters.minimisedStrip, "chapters.minimisedStrip"},
      {&ui.chapters.stripRestoreIcon, "chapters.stripRestoreIcon"},
      {&ui.chapters.stripCloseIcon, "chapters.stripCloseIcon"},
      {&ui.chapters.answerCaption, "chapters.answerCaption"},
      {&ui.chapters.findHotSpot, "chapters.findHotSpot"},
      {&ui.chapters.stripMinimiseIcon, "chapters.stripMinimiseIcon"},
      {&ui.reader.panel, "reader.panel"},
      {&ui.reader.page, "reader.page"},
      {&ui.reader.title, "reader.title"},
      {&ui.reader.minimiseIcon, "reader.minimiseIcon"},
      {&ui.reader.closeIcon, "reader.closeIcon"},
      {&ui.reader.previousArticleButton, "reader.previousArticleButton"},
      {&ui.reader.nextArticleButton, "reader.nextArticleButton"},
      {&ui.reader.closeButton, "reader.closeButton"},
      {&ui.reader.previousPageButton, "reader.previousPageButton"},
      {&ui.reader.nextPageButton, "reader.nextPageButton"},
      {&ui.reader.pageNumber, "reader.pageNumber"},
      {&ui.reader.restoreIcon, "reader.restoreIcon"},
      {&ui.find.panel, "find.panel"},
      {&ui.find.closeHotSpot, "find.closeHotSpot"},
      {&ui.find.box, "find.box"},
      {&ui.find.count, "find.count"},
      {&ui.find.selection, "find.selection"}};
  // Array elements are named by their control's own index rather than by their position in the
  // array, so the printed name carries the control's index.
  const auto addArray = [&members](const forms::ControlArray& array, const std::string& path) {
    for (const forms::Control* control : array) {
      members.emplace_back(control, path + "[" + std::to_string(control->index) + "]");
    }
  };
  addArray(ui.chapters.buttons, "chapters.buttons");
  addArray(ui.chapters.entries, "chapters.entries");
  addArray(ui.reader.colourSwatches, "reader.colourSwatches");
  addArray(ui.reader.sidePictures, "reader.sidePictures");
  // Find rows form a plain sequence indexed from 0. Each row adds six controls, named by the row's
  // position and the member's name, such as find.rows[0].match.
  for (std::size_t i = 0; i < ui.find.rows.size(); ++i) {
    const FindResultRow& row = ui.find.rows[i];
    const std::string path = "find.rows[" + std::to_string(i) + "].";
    for (const auto& [control, member] :
         {std::pair{&row.hotSpot, "hotSpot"}, std::pair{&row.heading, "heading"},
          std::pair{&row.caption, "caption"}, std::pair{&row.before, "before"},
          std::pair{&row.match, "match"}, std::pair{&row.after, "after"}}) {
      members.emplace_back(control, path + member);
    }
  }
  // The list is built anew on each call. memberName builds it once per lookup.
  return members;
}

// The member's path of a control, or, for one ReaderForm does not name (a
// slogan character, the ball), its kind and place in the form.
inline std::string memberName(const ReaderForm& ui, const forms::Control* control) {
  // A null pointer prints as none, so a message about an absent control still reads.
  if (!control) return "none";
  // A linear search by pointer identity over the new list; the first pair holding the control
  // gives its name.
  for (const auto& [member, name] : namedControls(ui)) {
    if (member == control) return name;
  }
  // A negative index prints no index, so only controls with an index show one after their name.
  return "a control without a member (" + control->name +
         (control->index < 0 ? "" : "(" + std::to_string(control->index) + ")") + ")";
}

}  // namespace pelorin::testing
