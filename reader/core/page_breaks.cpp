#include "reader/core/page_breaks.h"

namespace pelorin {
namespace {

class NoSurface : public PageSurface {
 public:
  void printChar(std::int32_t, std::int32_t, char16_t, Colour) override {}
};

// Whether the text from `index` on prints a character before the "】" that
// closes the open passage: a passage whose "】" begins the next page, perhaps
// after a carriage return, ended on the page before.
bool printsBeforeClosing(std::u16string_view text, std::size_t index) {
  for (; index < text.size(); ++index) {
    if (text[index] == u'】') return false;
    if (text[index] == u'\r')
      ++index;  // the line feed after it is not printed
    else if (text[index] != u'【')
      return true;
  }
  return false;
}

}  // namespace

std::vector<PageBreak> pageBreaks(std::u16string_view text, PageLayout& layout) {
  layout.startArticle();
  std::vector<std::int32_t> starts;
  NoSurface surface;
  for (int page = 1; layout.drawPage(text, page, surface); ++page) {
    starts.push_back(layout.pageStart(page + 1));
  }

  std::vector<PageBreak> breaks;
  int paragraph = 1;
  bool highlight = false;
  std::size_t i = 0;
  for (std::size_t n = 0; n < starts.size(); ++n) {
    const auto end = static_cast<std::size_t>(starts[n] - 1);
    for (; i < end && i < text.size(); ++i) {
      if (text[i] == u'\r') ++paragraph;
      if (text[i] == u'【') highlight = true;
      if (text[i] == u'】') highlight = false;
    }
    breaks.push_back({static_cast<int>(n) + 2, starts[n], paragraph,
                      highlight && printsBeforeClosing(text, end)});
  }
  return breaks;
}

}  // namespace pelorin
