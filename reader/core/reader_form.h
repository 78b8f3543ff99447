// The reader window's controls with their design places and properties: the
// start screen, the chapter screen (Pic1 / Pic3) and the reader (Picture3 /
// pp1). Control names are those of the form design.
#pragma once

#include <string>

#include "forms/core/form.h"

namespace pelorin {

// Colours of the design.
inline constexpr forms::Colour kLightBlue = 0x00FF9965;
inline constexpr forms::Colour kPic1Blue = 0x00FF9B65;
inline constexpr forms::Colour kBlue = 0x00FF0000;
inline constexpr forms::Colour kWhite = 0x00FFFFFF;
inline constexpr forms::Colour kPaper = 0x00F7F2E8;
inline constexpr forms::Colour kTitleRed = 0x002C06FB;
inline constexpr forms::Colour kOvalBorder = 0x00FF8080;
inline constexpr forms::Colour kOvalFill = 0x00FA753D;
inline constexpr forms::Colour kStripBlue = 0x00DC5E24;

inline constexpr int kChapterCount = 17;
inline constexpr int kEntryCount = 15;

// Top-left corner of chapter button n (1..17) on the chapter panel.
forms::Point chapterButtonPlace(int n);
// Top-left corner of table-of-contents entry i (1..15) on the list panel.
forms::Point entryPlace(int i);
// Picture of chapter button n in its selected style.
std::string highlightPicture(int n);

// Adds every control of the reader window to an empty form named "Form1".
void buildReaderForm(forms::Form& form);

}  // namespace pelorin
