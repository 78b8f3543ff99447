// bench_page_drawing: every page of the book's longest text painted as the
// window shows it, by the reader (its renderer, with the page painter the
// reader's window has, refreshes and paints the page's area onto a bitmap
// standing for the window: the new text straight, the controls on the page
// that change through the double buffer), against a bare loop of the same
// TextOutW calls on the same bitmap (the page filled with the paper colour,
// then one call per character). Pages are drawn at the display's scale, as
// the reader shows them there.
//
// Neither side lays the page out in its timed part: the model lays each page
// out into the page panel's drawing before the reader's paint is timed, as
// the bare loop's characters are placed before it runs. The layout's own
// time is printed apart.
//
// Each run pages through the whole text, page 1 by opening it; the figures
// are medians over the runs. Usage: bench_page_drawing [RUNS]
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/win/bare_page.h"
#include "bench/win/bench_support.h"
#include "forms/win/form_renderer.h"
#include "forms/win/gdi.h"
#include "forms/win/new_text_painter.h"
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
  renderer.setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  model.enterChapterScreen();
  const forms::Control& page = model.controls().reader.page;
  const forms::Control& nextPageButton = model.controls().reader.nextPageButton;

  // A bitmap of the client area's size, made like the window's paint
  // buffer, stands for the window.
  const SIZE client = renderer.clientSize();
  HDC screen = GetDC(nullptr);
  if (!screen) return 1;
  OwnedDc window(CreateCompatibleDC(screen));
  GdiObject<HBITMAP> bitmap(window ? CreateCompatibleBitmap(screen, client.cx, client.cy)
                                   : nullptr);
  ReleaseDC(nullptr, screen);
  if (!bitmap) {
    std::fprintf(stderr, "bench_page_drawing: no bitmap of %ld x %ld\n", client.cx, client.cy);
    return 1;
  }
  Selection selected(window.get(), bitmap.get());
  GdiObject<HFONT> font;
  {
    const LOGFONTW log = renderer.fonts().describe(page.font);
    font.reset(CreateFontIndirectW(&log));
  }
  if (!selected.ok() || !font) return 1;
  model.openSpecialArticle(longest.id, u"最长的一篇");
  const RECT pageRect = forms::win::pixelRect(form, page, scale);
  // The window shows the reader before the first page is timed.
  renderer.refresh();
  renderer.paint(window.get(), RECT{0, 0, client.cx, client.cy});

  // The reader: page 1 by opening the text, then every next page, each
  // painted by the renderer as the window paints it; the model's layout
  // of each page happens before its paint is timed.
  std::vector<std::vector<bench::Glyph>> pages;
  const auto readerPass = [&](bool record) {
    double ms = 0;
    model.openSpecialArticle(longest.id, u"最长的一篇");
    for (;;) {
      bench::Stopwatch watch;
      renderer.refresh();
      renderer.paint(window.get(), pageRect);
      GdiFlush();
      ms += watch.milliseconds();
      if (record)
        pages.push_back(bench::glyphsOf(page.drawing, {pageRect.left, pageRect.top}, scale));
      if (!nextPageButton.visible) break;
      model.nextPage();
    }
    return ms;
  };
  // The bare loop: the same characters on the same bitmap.
  const auto barePass = [&] {
    bench::Stopwatch watch;
    for (const auto& glyphs : pages)
      bench::drawBarePage(window.get(), pageRect, page.backColour, font.get(), glyphs);
    GdiFlush();
    return watch.milliseconds();
  };
  // The model alone: the layout into the panel's drawing, nothing drawn.
  const auto modelPass = [&] {
    bench::Stopwatch watch;
    model.openSpecialArticle(longest.id, u"最长的一篇");
    while (nextPageButton.visible) model.nextPage();
    return watch.milliseconds();
  };

  readerPass(true);  // warms up: fonts, picture rasters, the classifier's table
  barePass();
  std::size_t characters = 0;
  for (const auto& glyphs : pages) characters += glyphs.size();

  bench::Pairs shown;
  std::vector<double> modelOnly;
  const std::uint64_t straightBefore = renderer.straightPaints();
  for (int run = 0; run < runs; ++run) {
    const double readerMs = readerPass(false);
    shown.add(readerMs, barePass());
    modelOnly.push_back(modelPass());
  }
  // Every page of every run went straight, or this measured the buffer.
  const std::uint64_t straight = renderer.straightPaints() - straightBefore;
  if (straight != static_cast<std::uint64_t>(runs) * pages.size()) {
    std::fprintf(stderr, "bench_page_drawing: %llu of %zu pages went straight\n",
                 static_cast<unsigned long long>(straight), runs * pages.size());
    return 1;
  }
  const double pageCount = static_cast<double>(pages.size());
  bench::Result result = bench::resultOf(
      "Page as the window shows it (" + std::to_string(pages.size()) + " pages)", shown, pageCount);
  result.ratioTarget = 1.1;
  const double modelPerPage = bench::median(modelOnly) / pageCount;

  std::printf("text %04d: %zu UTF-16 units, %zu pages, %zu characters printed, page %ld x %ld px\n",
              longest.id, longest.length, pages.size(), characters, pageRect.right - pageRect.left,
              pageRect.bottom - pageRect.top);
  std::printf("median of %d runs, per page:\n", runs);
  std::printf(
      "  reader, as the window shows it    %8.3f ms (refresh, page text straight, controls)\n",
      result.reader);
  std::printf("  bare TextOutW loop, same bitmap   %8.3f ms (%.2f us per character)\n",
              result.baseline, 1000.0 * result.baseline * pageCount / characters);
  std::printf("  the reader adds                   %8.1f %% (median of the runs' ratios)\n",
              100.0 * (result.ratio - 1));
  std::printf("  the model's layout, not timed     %8.3f ms\n", modelPerPage);
  bench::print(result);
  return 0;
}
