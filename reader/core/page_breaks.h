// Where the pages of a text break when it is read forward, for the checks and
// tools of the book's authors. A highlighted passage that runs across a page
// break would go on in black on the next page (the pen is black at the start
// of every page), so the book's content check rejects such a break.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/core/page_layout.h"

namespace pelorin {

struct PageBreak {
  int page;               // the page that starts here: 2, 3, ...
  std::int32_t position;  // 1-based text position at which it starts
  int paragraph;          // 1-based paragraph (line of the text file) it starts in
  bool insideHighlight;   // a passage opened by "【" is still open here and the
                          // next page prints some of it
  bool operator==(const PageBreak&) const = default;
};

// Lays `text` out from its first page to its last and lists the breaks
// between its pages.
std::vector<PageBreak> pageBreaks(std::u16string_view text, PageLayout& layout);

}  // namespace pelorin
