// paginate [TEXTS_DIR]: shows how the reader pages every text of the book.
//
// For each text: its length in characters, its page count and the first words of
// each page, laid out as the reader lays them out (extra line spacing 0, as at the
// reader's 1024 x 768 default; line spacing never moves a page break). Authors use
// it to see where pages break after editing a text.
//
// paginate --check [TEXTS_DIR]: the build's check of the book's pages. Names, as
// FILE:LINE, every highlighted passage that runs across a page break (it would
// go on in black on the next page) and every line break that Chinese readers
// would find wrong: a closing mark beginning a line, an opening mark ending one,
// a number or a run of half-width letters split, "——" or "……" split. Prints
// the counts over the whole book and fails when anything is named.

#include <cstdio>
#include <string>

#include "reader/core/content_ids.h"
#include "reader/core/iconv_char_classifier.h"
#include "reader/core/line_break_audit.h"
#include "reader/core/page_breaks.h"
#include "reader/core/page_layout.h"
#include "reader/core/text_files_content.h"

namespace {

using namespace pelorin;

constexpr std::size_t kFirstWords = 16;

std::string toUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Keeps the first glyphs a page prints; leading blanks are left out and a run of
// blanks (a paragraph's indentation) shows as one.
class FirstWords : public PageSurface {
 public:
  void printChar(std::int32_t, std::int32_t, char16_t glyph, Colour) override {
    const bool blank = glyph == u' ' || glyph == u'\u3000';
    if (blank && (words.empty() || words.back() == u' ')) return;  // one blank per run
    if (words.size() < kFirstWords) words += blank ? u' ' : glyph;
  }
  std::u16string words;
};

// Reports every highlight across a page break; returns how many there are.
int checkHighlightsAcrossPages(const char* textsDir, int id, std::u16string_view text,
                               PageLayout& layout) {
  int faults = 0;
  for (const PageBreak& pageBreak : pageBreaks(text, layout)) {
    if (!pageBreak.insideHighlight) continue;
    std::fprintf(stderr,
                 "%s/%04d.txt:%d: a highlighted passage runs across the break before page "
                 "%d and would go on in black\n",
                 textsDir, id, pageBreak.paragraph, pageBreak.page);
    ++faults;
  }
  return faults;
}

const char* describe(LineBreakFault fault) {
  switch (fault) {
    case LineBreakFault::ClosingMarkBeginsLine:
      return "begins with a closing mark";
    case LineBreakFault::OpeningMarkEndsLine:
      return "ends with an opening mark";
    case LineBreakFault::SplitsHalfWidthRun:
      return "splits a run of half-width letters and digits";
    case LineBreakFault::SplitsDashOrEllipsis:
      return "splits a dash or an ellipsis";
  }
  return "breaks a line-breaking rule";
}

// Counts of the book's line breaks, by fault.
struct LineBreakCounts {
  int pages = 0;
  int lines = 0;
  int byFault[4] = {};
  int pagesWithAFault = 0;
};

// Reports every forbidden line break of one text and adds it to the counts.
void checkLineBreaks(const char* textsDir, int id, std::u16string_view text, PageLayout& layout,
                     LineBreakCounts& counts) {
  const LineBreakReport report = auditLineBreaks(text, layout);
  counts.pages += report.pages;
  counts.lines += report.lines;
  int lastPage = 0;
  for (const BadLineBreak& bad : report.faults) {
    const std::u16string pair{bad.before, u'/', bad.after};
    std::fprintf(stderr, "%s/%04d.txt:%d: line %d of page %d %s: \"%s\"\n", textsDir, id,
                 bad.paragraph, bad.line, bad.page, describe(bad.fault), toUtf8(pair).c_str());
    ++counts.byFault[static_cast<int>(bad.fault)];
    if (bad.page != lastPage) ++counts.pagesWithAFault;
    lastPage = bad.page;
  }
}

// The build's check of the book's pages; returns how many faults it named.
// Texts that are missing are left to the content compiler, which checks that
// the book is complete.
int checkPages(const char* textsDir) {
  const TextFilesContent content(textsDir);
  const IconvCharClassifier classifier;
  PageLayout layout(classifier);
  int faults = 0;
  LineBreakCounts counts;
  for (int id : contentIds()) {
    const auto text = content.fetch(id);
    if (!text) continue;
    faults += checkHighlightsAcrossPages(textsDir, id, *text, layout);
    checkLineBreaks(textsDir, id, *text, layout, counts);
  }
  using enum LineBreakFault;
  const int* by = counts.byFault;
  std::printf(
      "line breaks over %d pages, %d lines: %d lines begin with a closing mark, %d end with an "
      "opening mark, %d split a run of half-width letters and digits, %d split a dash or an "
      "ellipsis; %d pages show one\n",
      counts.pages, counts.lines, by[static_cast<int>(ClosingMarkBeginsLine)],
      by[static_cast<int>(OpeningMarkEndsLine)], by[static_cast<int>(SplitsHalfWidthRun)],
      by[static_cast<int>(SplitsDashOrEllipsis)], counts.pagesWithAFault);
  for (int n : counts.byFault) faults += n;
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc >= 2 && std::string(argv[1]) == "--check";
  const int dirArg = check ? 2 : 1;
  if (argc > dirArg + 1 || (argc == dirArg + 1 && argv[dirArg][0] == '-')) {
    std::fprintf(stderr, "usage: paginate [--check] [TEXTS_DIR]   (default: %s)\n",
                 PELORIN_TEXTS_DIR);
    return 2;
  }
  const char* textsDir = argc == dirArg + 1 ? argv[dirArg] : PELORIN_TEXTS_DIR;
  if (check) return checkPages(textsDir) ? 1 : 0;

  const TextFilesContent content(textsDir);
  const IconvCharClassifier classifier;
  PageLayout layout(classifier);

  int texts = 0, totalPages = 0, missing = 0;
  long totalCharacters = 0;
  for (int id : contentIds()) {
    const auto text = content.fetch(id);
    if (!text) {
      std::printf("%04d  missing or not UTF-8\n\n", id);
      ++missing;
      continue;
    }
    layout.startArticle();
    std::string pages;
    int page = 0;
    for (bool remains = true; remains;) {
      FirstWords surface;
      remains = layout.drawPage(*text, ++page, surface);
      char number[16];
      std::snprintf(number, sizeof number, "%4d  ", page);
      pages += number + toUtf8(surface.words) + "\n";
    }
    std::printf("%04d  %zu characters  %d page%s\n%s\n", id, text->size(), page,
                page == 1 ? "" : "s", pages.c_str());
    ++texts;
    totalPages += page;
    totalCharacters += static_cast<long>(text->size());
  }
  std::printf("%d texts, %ld characters, %d pages", texts, totalCharacters, totalPages);
  if (missing) std::printf(", %d missing", missing);
  std::printf("\n");
  return missing ? 1 : 0;
}
