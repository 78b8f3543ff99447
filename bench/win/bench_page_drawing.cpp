// bench_page_drawing: every page of the book's longest text drawn as the
// window shows it, by the reader (its model lays the page out into pp1's
// drawing, the form renderer paints the panel and the controls on it into a
// bitmap like the window's paint buffer), against a bare loop of the same
// TextOutW calls on the same bitmap (the panel filled with the paper colour,
// then one call per character). Pages are drawn at the display's scale, as
// the reader shows them there.
//
// Each run pages through the whole text each way, one after the other; the
// figures are medians over the runs. Usage: bench_page_drawing [RUNS]
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/win/bare_page.h"
#include "bench/win/bench_support.h"
#include "forms/win/form_renderer.h"
#include "forms/win/gdi.h"
#include "forms/win/picture_store.h"
#include "forms/win/text_measurer.h"
#include "reader/core/content_ids.h"
#include "reader/core/reader_form.h"
#include "reader/core/reader_model.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/resource_content.h"
#include "reader/win/screen_reading.h"

namespace {

using namespace pelorin;
using forms::win::GdiObject;
using forms::win::OwnedDc;
using forms::win::Selection;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct LongestText {
  int id = 0;
  std::size_t length = 0;
};

LongestText findLongestText(const ContentSource& content) {
  LongestText longest;
  for (int id : contentIds()) {
    const std::optional<std::u16string> text = content.fetch(id);
    if (text && text->size() > longest.length) longest = {id, text->size()};
  }
  return longest;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = bench::runsFromArguments(argc, argv, 15);
  bench::printBuildAndMachine();
  const HINSTANCE self = GetModuleHandleW(nullptr);
  const ResourceContent content(self);
  const LongestText longest = findLongestText(content);
  if (longest.id == 0) {
    std::fprintf(stderr, "bench_page_drawing: the string table holds no text\n");
    return 1;
  }

  // The reader's form on a screen of 1024 x 768 design pixels, its chapter
  // screen entered, at this display's scale.
  const forms::win::TwipsPerPixel scale = forms::win::twipsPerPixelFor(readPrimaryDisplay().scale);
  const Cp936CharClassifier classifier;
  bench::FixedClientHost host({kScreenWidth * 15, kScreenHeight * 15});
  ReaderModel model(host, content, classifier, ScreenMetrics{});
  forms::Form& form = model.form();
  form.root().rect = {0, 0, kScreenWidth * 15, kScreenHeight * 15};
  form.setMeasurer(forms::win::makeTextMeasurer(scale));
  forms::win::PictureStore pictures(self);
  forms::win::FormRenderer renderer(form, pictures, scale);
  model.enterChapterScreen();
  const forms::Control& page = model.controls().reader.page;
  const forms::Control& nextPageButton = model.controls().reader.nextPageButton;

  // A bitmap of the page panel's size, made like the window's paint buffer.
  HDC screen = GetDC(nullptr);
  if (!screen) return 1;
  OwnedDc target(CreateCompatibleDC(screen));
  model.openSpecialArticle(longest.id, u"最长的一篇");
  const RECT pageRect = forms::win::pixelRect(form, page, scale);
  const int width = pageRect.right - pageRect.left;
  const int height = pageRect.bottom - pageRect.top;
  GdiObject<HBITMAP> bitmap(target ? CreateCompatibleBitmap(screen, width, height) : nullptr);
  ReleaseDC(nullptr, screen);
  if (!bitmap) {
    std::fprintf(stderr, "bench_page_drawing: no bitmap of %d x %d\n", width, height);
    return 1;
  }
  Selection selected(target.get(), bitmap.get());
  GdiObject<HFONT> font;
  {
    const LOGFONTW log = renderer.fonts().describe(page.font);
    font.reset(CreateFontIndirectW(&log));
  }
  if (!selected.ok() || !font) return 1;

  // The reader: page 1 by opening the text, then every next page, each drawn
  // by the renderer as the window shows it: the page panel and the controls
  // on it.
  std::vector<std::vector<bench::Glyph>> pages;
  const auto readerPass = [&](bool record) {
    model.openSpecialArticle(longest.id, u"最长的一篇");
    for (;;) {
      renderer.draw(target.get(), pageRect);
      if (record) pages.push_back(bench::glyphsOf(page.drawing, {0, 0}, scale));
      if (!nextPageButton.visible) break;
      model.nextPage();
    }
    GdiFlush();
  };
  // The bare loop: the same characters on the same bitmap.
  const RECT whole{0, 0, width, height};
  const auto barePass = [&] {
    for (const auto& glyphs : pages)
      bench::drawBarePage(target.get(), whole, page.backColour, font.get(), glyphs);
    GdiFlush();
  };
  // The model alone: the layout into the panel's drawing, nothing drawn.
  const auto modelPass = [&] {
    model.openSpecialArticle(longest.id, u"最长的一篇");
    while (nextPageButton.visible) model.nextPage();
  };

  readerPass(true);  // warms up: fonts, picture rasters, the classifier's table
  barePass();
  std::size_t characters = 0;
  for (const auto& glyphs : pages) characters += glyphs.size();

  bench::Pairs shown;
  std::vector<double> modelOnly;
  for (int run = 0; run < runs; ++run) {
    bench::Stopwatch watch;
    readerPass(false);
    const double readerMs = watch.milliseconds();
    watch.restart();
    barePass();
    shown.add(readerMs, watch.milliseconds());
    watch.restart();
    modelPass();
    modelOnly.push_back(watch.milliseconds());
  }
  const double pageCount = static_cast<double>(pages.size());
  bench::Result result = bench::resultOf(
      "Page as the window shows it (" + std::to_string(pages.size()) + " pages)", shown, pageCount);
  result.ratioTarget = 1.1;
  const double modelPerPage = bench::median(modelOnly) / pageCount;

  std::printf("text %04d: %zu UTF-16 units, %zu pages, %zu characters printed, page %d x %d px\n",
              longest.id, longest.length, pages.size(), characters, width, height);
  std::printf("median of %d runs, per page:\n", runs);
  std::printf("  reader, as the window shows it    %8.3f ms (model, page panel, controls on it)\n",
              result.reader);
  std::printf("    of which the model              %8.3f ms (layout into the panel's drawing)\n",
              modelPerPage);
  std::printf("  bare TextOutW loop, same bitmap   %8.3f ms (%.2f us per character)\n",
              result.baseline, 1000.0 * result.baseline * pageCount / characters);
  std::printf("  the reader adds                   %8.1f %% (median of the runs' ratios)\n",
              100.0 * (result.ratio - 1));
  bench::print(result);
  return 0;
}
