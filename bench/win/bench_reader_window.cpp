// bench_reader_window: the reader's own window (the shell's ReaderWindow with
// its model and form renderer), driven by the messages a user's clicks and
// key presses send it. Each operation is timed from the message to the
// window repainted (SendMessage, then UpdateWindow, then GdiFlush), and side
// by side against the bare drawing of what it shows, made with plain GDI
// calls on the same window:
//
//   enter the chapter screen  click on the start screen's enter area;
//                             bare: the chapter panel's colour, the chart
//                             picture, the heading and entry captions
//                             (DrawTextW) and the pointer triangle
//   open an article           Enter on the chapter screen;
//                             bare: the page filled, its title and page 1
//                             printed with one TextOutW call per character
//   page turn                 Page Down through the article and Page Up back;
//                             bare: the page filled and its characters
//                             printed with one TextOutW call each
//   page colour               a click on a colour swatch;
//                             bare: the page filled in that colour and
//                             printed again
//
// Where things are on the screen is read from a second model of the same
// form, sized to the real window's client area. Run it on a 1024 x 768
// desktop. Usage: bench_reader_window [RUNS]
#include <objidl.h>
#include <windows.h>
// objidl.h first: GDI+ needs IStream.
#include <gdiplus.h>
#include <shlwapi.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bare_page.h"
#include "bench_support.h"
#include "forms/win/gdi.h"
#include "forms/win/gdiplus_session.h"
#include "forms/win/text_measurer.h"
#include "reader/core/chapter_table.h"
#include "reader/core/reader_form.h"
#include "reader/core/reader_model.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/reader_window.h"
#include "reader/win/resource_content.h"

namespace {

using namespace pelorin;
using forms::win::GdiObject;
using forms::win::MemoryDc;
using forms::win::Selection;

constexpr int kChapter = 2;  // selected on entering the chapter screen
constexpr int kEntry = 1;    // selected with it; Enter opens it

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Sends a message as Windows would on a click or key press and waits until
// the window has repainted what the message changed.
double timed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  bench::Stopwatch watch;
  SendMessageW(window, message, wParam, lParam);
  UpdateWindow(window);
  GdiFlush();
  return watch.milliseconds();
}

LPARAM clientPoint(POINT p) {
  return MAKELPARAM(p.x, p.y);
}

// The middle of a control, in client pixels.
POINT middleOf(const forms::Form& form, const char* name, int index = -1) {
  const RECT r = forms::win::pixelRect(form, form(name, index), forms::win::screenTwipsPerPixel());
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A picture resource of the program decoded into a GDI bitmap, once.
HBITMAP decodePicture(const wchar_t* name) {
  namespace gp = Gdiplus::DllExports;
  HRSRC found = FindResourceW(nullptr, name, RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return nullptr;
  IStream* stream =
      SHCreateMemStream(static_cast<const BYTE*>(data), SizeofResource(nullptr, found));
  if (!stream) return nullptr;
  Gdiplus::GpBitmap* bitmap = nullptr;
  HBITMAP result = nullptr;
  if (gp::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok && bitmap) {
    if (gp::GdipCreateHBITMAPFromBitmap(bitmap, &result, 0) != Gdiplus::Ok) result = nullptr;
    gp::GdipDisposeImage(bitmap);
  }
  stream->Release();
  return result;
}

HFONT makeFont(const forms::Font& font, forms::win::FontCache& fonts) {
  const LOGFONTW log = fonts.describe(font);
  return CreateFontIndirectW(&log);
}

// What the chapter screen shows, drawn with plain GDI calls.
struct BareChapterScreen {
  RECT client{};
  COLORREF background = 0;
  HBITMAP chart = nullptr;
  SIZE chartSize{};
  POINT chartAt{};
  struct Caption {
    RECT rect;
    std::wstring text;
    COLORREF colour;
    HFONT font;
  };
  std::vector<Caption> captions;
  std::vector<POINT> triangle;
  POINT lineFrom{};
  POINT lineTo{};

  void draw(HDC dc) const {
    SetBkColor(dc, background);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    if (MemoryDc source(dc); source) {
      Selection selected(source.get(), chart);
      BitBlt(dc, chartAt.x, chartAt.y, chartSize.cx, chartSize.cy, source.get(), 0, 0, SRCCOPY);
    }
    SetBkMode(dc, TRANSPARENT);
    for (const Caption& c : captions) {
      const HGDIOBJ previous = SelectObject(dc, c.font);
      SetTextColor(dc, c.colour);
      RECT box = c.rect;
      DrawTextW(dc, c.text.c_str(), static_cast<int>(c.text.size()), &box,
                DT_NOPREFIX | DT_TOP | DT_LEFT);
      SelectObject(dc, previous);
    }
    GdiObject<HPEN> white(CreatePen(PS_SOLID, 1, kWhite));
    GdiObject<HBRUSH> fill(CreateSolidBrush(kWhite));
    if (white && fill) {
      Selection pen(dc, white.get());
      Selection brush(dc, fill.get());
      Polygon(dc, triangle.data(), static_cast<int>(triangle.size()));
    }
    GdiObject<HPEN> black(CreatePen(PS_SOLID, 2, kBlack));
    if (black) {
      Selection pen(dc, black.get());
      MoveToEx(dc, lineFrom.x, lineFrom.y, nullptr);
      LineTo(dc, lineTo.x, lineTo.y);
    }
  }
};

void report(const std::string& what, const bench::Pairs& pairs, double ratioTarget,
            double frameTarget = 0) {
  bench::Result result = bench::resultOf(what, pairs);
  result.ratioTarget = ratioTarget;
  if (frameTarget > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "< %.1f ms", frameTarget);
    result.extraTarget = text;
    result.extraTargetMet = result.reader < frameTarget;
  }
  std::printf("%-30s reader %8.3f ms   bare %8.3f ms   (medians of %zu pairs)\n", what.c_str(),
              result.reader, result.baseline, pairs.reader.size());
  bench::print(result);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = bench::runsFromArguments(argc, argv, 15);
  const HINSTANCE self = GetModuleHandleW(nullptr);
  const forms::win::GdiplusSession gdiplus;
  if (!gdiplus.ok()) return 1;

  ReaderWindow reader(self);
  if (!reader.create(SW_SHOWNORMAL)) {
    std::fprintf(stderr, "bench_reader_window: the reader's window could not be made\n");
    return 1;
  }
  HWND window = FindWindowW(L"PelorinReader", nullptr);
  DWORD owner = 0;
  if (!window || (GetWindowThreadProcessId(window, &owner), owner != GetCurrentProcessId())) {
    std::fprintf(stderr, "bench_reader_window: the reader's window is not this program's\n");
    return 1;
  }
  pumpMessages();

  // The second model: geometry of the start screen first, then of the
  // chapter screen and the reader once the real window is full-screen.
  const ResourceContent content(self);
  const Cp936CharClassifier classifier;
  const ScreenMetrics screen = bench::readScreen();
  const forms::win::TwipsPerPixel scale = forms::win::screenTwipsPerPixel();
  const POINT enterArea = [&] {
    bench::FixedClientHost host({});
    ReaderModel start(host, content, classifier, screen);
    return middleOf(start.form(), "Label17");
  }();

  timed(window, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(enterArea));
  pumpMessages();
  RECT client{};
  GetClientRect(window, &client);
  const forms::Point clientTwips = forms::win::toTwips(POINT{client.right, client.bottom}, scale);
  bench::FixedClientHost host({clientTwips.x, clientTwips.y});
  ReaderModel mirror(host, content, classifier, screen);
  forms::Form& form = mirror.form();
  form.root().rect = {0, 0, clientTwips.x, clientTwips.y};
  form.setMeasurer(forms::win::makeTextMeasurer(scale));
  mirror.enterChapterScreen();
  forms::win::FontCache fonts(scale);

  // The bare chapter screen.
  BareChapterScreen chapterScreen;
  chapterScreen.client = client;
  chapterScreen.background = form("Pic1").backColour;
  GdiObject<HBITMAP> chart(decodePicture(L"CHAPTER_CHART"));
  BITMAP chartInfo{};
  if (!chart || !GetObjectW(chart.get(), sizeof chartInfo, &chartInfo)) {
    std::fprintf(stderr, "bench_reader_window: the chapter chart does not decode\n");
    return 1;
  }
  chapterScreen.chart = chart.get();
  chapterScreen.chartSize = {chartInfo.bmWidth, chartInfo.bmHeight};
  const RECT pic3 = forms::win::pixelRect(form, form("Pic3"), scale);
  chapterScreen.chartAt = {pic3.left, pic3.top};
  GdiObject<HFONT> headingFont(makeFont(form("Lab2").font, fonts));
  GdiObject<HFONT> entryFont(makeFont(form("Lab1", 1).font, fonts));
  const ChapterInfo* chapter = chapterInfo(kChapter);
  if (!chapter || !headingFont || !entryFont) return 1;
  chapterScreen.captions.push_back({forms::win::pixelRect(form, form("Lab2"), scale),
                                    std::wstring(chapter->heading.begin(), chapter->heading.end()),
                                    form("Lab2").foreColour, headingFont.get()});
  for (std::size_t i = 0; i < chapter->captions.size(); ++i) {
    const forms::Control& entry = form("Lab1", static_cast<int>(i) + 1);
    const std::u16string_view caption = chapter->captions[i];
    chapterScreen.captions.push_back({forms::win::pixelRect(form, entry, scale),
                                      std::wstring(caption.begin(), caption.end()),
                                      entry.foreColour, entryFont.get()});
  }
  for (const forms::DrawOp& op : form("Pic3").drawing.ops()) {
    if (const auto* polygon = std::get_if<forms::PolygonOp>(&op)) {
      for (const forms::Point& p : polygon->pixels)
        chapterScreen.triangle.push_back({pic3.left + p.x, pic3.top + p.y});
    }
  }
  chapterScreen.lineFrom = forms::win::lineStart(form, form("Line1"), scale);
  chapterScreen.lineTo = forms::win::lineEnd(form, form("Line1"), scale);

  // The bare pages of the article that Enter opens, and its title.
  mirror.openArticle(kEntry);
  const forms::Control& page = form("pp1");
  const RECT pageRect = forms::win::pixelRect(form, page, scale);
  const POINT pageOrigin{pageRect.left, pageRect.top};
  GdiObject<HFONT> pageFont(makeFont(page.font, fonts));
  GdiObject<HFONT> titleFont(makeFont(form("Label13").font, fonts));
  if (!pageFont || !titleFont) return 1;
  const forms::Control& title = form("Label13");
  const RECT titleRect = forms::win::pixelRect(form, title, scale);
  const std::wstring titleText(title.caption.begin(), title.caption.end());
  std::vector<std::vector<bench::Glyph>> pages{bench::glyphsOf(page.drawing, pageOrigin, scale)};
  while (form("Image6").visible) {
    mirror.nextPage();
    pages.push_back(bench::glyphsOf(page.drawing, pageOrigin, scale));
  }
  std::vector<POINT> swatches;
  for (int i = 0; i < 4; ++i) swatches.push_back(middleOf(form, "Label5", i));
  const POINT backToStart = middleOf(form, "Label7", 2);

  // Bare drawing on the window, as the reader's own paint would reach it.
  const auto bare = [&](const std::function<void(HDC)>& draw) {
    bench::Stopwatch watch;
    HDC dc = GetDC(window);
    if (!dc) return 0.0;
    draw(dc);
    ReleaseDC(window, dc);
    GdiFlush();
    return watch.milliseconds();
  };
  const auto barePage = [&](HDC dc, COLORREF paper, const std::vector<bench::Glyph>& glyphs) {
    bench::drawBarePage(dc, pageRect, paper, pageFont.get(), glyphs);
  };
  const auto key = [&](int vk) { return timed(window, WM_KEYDOWN, vk, 1); };
  const auto click = [&](POINT p) {
    return timed(window, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(p));
  };

  // Warm-up: every screen and page once, then back to the start screen.
  key(VK_RETURN);
  for (std::size_t i = 1; i < pages.size(); ++i) key(VK_NEXT);
  for (POINT swatch : swatches) click(swatch);
  key(VK_RETURN);
  click(backToStart);
  pumpMessages();

  bench::Pairs enter;
  bench::Pairs open;
  bench::Pairs turn;
  bench::Pairs colour;
  for (int run = 0; run < runs; ++run) {
    const double entered = click(enterArea);
    enter.add(entered, bare([&](HDC dc) { chapterScreen.draw(dc); }));

    const double opened = key(VK_RETURN);
    open.add(opened, bare([&](HDC dc) {
               barePage(dc, page.backColour, pages[0]);
               const HGDIOBJ previous = SelectObject(dc, titleFont.get());
               SetTextColor(dc, title.foreColour);
               RECT box = titleRect;
               DrawTextW(dc, titleText.c_str(), static_cast<int>(titleText.size()), &box,
                         DT_NOPREFIX | DT_TOP | DT_LEFT);
               SelectObject(dc, previous);
             }));

    for (std::size_t i = 1; i < pages.size(); ++i) {
      const double turned = key(VK_NEXT);
      turn.add(turned, bare([&](HDC dc) { barePage(dc, page.backColour, pages[i]); }));
    }
    for (std::size_t i = pages.size() - 1; i > 0; --i) {
      const double turned = key(VK_PRIOR);
      turn.add(turned, bare([&](HDC dc) { barePage(dc, page.backColour, pages[i - 1]); }));
    }

    for (int i = 0; i < 4; ++i) {
      const double recoloured = click(swatches[i]);
      const COLORREF paper = form("Label5", i).backColour;
      colour.add(recoloured, bare([&](HDC dc) { barePage(dc, paper, pages[0]); }));
    }

    key(VK_RETURN);      // closes the reader
    click(backToStart);  // and the chapter screen
    pumpMessages();
  }

  std::printf("reader window %ld x %ld px; article %d of chapter %d: %zu pages\n", client.right,
              client.bottom, kEntry, kChapter, pages.size());
  report("Enter the chapter screen", enter, 0);
  report("Open an article", open, 0);
  report("Page turn (key to page drawn)", turn, 1.2, 16.7);
  report("Change the page colour", colour, 0);
  DestroyWindow(window);
  return 0;
}
