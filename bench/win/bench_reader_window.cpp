// bench_reader_window: the reader's own window (the shell's ReaderWindow with
// its model and form renderer), driven by the messages a user's clicks and
// key presses send it. Each operation is timed from the message to the
// window repainted (SendMessage, then UpdateWindow, then GdiFlush), and side
// by side against the bare drawing of what it shows, made with plain GDI
// calls on the same window:
//
//   enter the chapter screen  click on the start screen's enter area (the
//                             window grows from the start window to the
//                             whole screen and shows the chapter screen);
//                             bare: a plain window of the start window's
//                             size and place grown to the whole screen the
//                             same way, then the chapter panel's colour, the
//                             chart picture, the heading and entry captions
//                             (DrawTextW) and the pointer triangle drawn on
//                             it
//   open an article           Enter on the chapter screen;
//                             bare: the reader panel's black ground and its
//                             two landscapes, the page filled, its title and
//                             page 1 printed with one TextOutW call per
//                             character
//   page turn                 Page Down through the article and Page Up back;
//                             bare: the page filled and its characters
//                             printed with one TextOutW call each
//   page colour               a click on a colour swatch;
//                             bare: the page filled in that colour and
//                             printed again
//
// Where things are on the screen is read from a second model of the same
// form, sized to the real window's client area, at the reader's scale for
// the display (tools/bench.sh runs it on a 1024 x 768 desktop at 96 dpi and
// a 3840 x 2160 one at 192 dpi). Usage: bench_reader_window [RUNS]
#include <objidl.h>
#include <windows.h>
// objidl.h first: GDI+ needs IStream.
#include <gdiplus.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bare_page.h"
#include "bench_support.h"
#include "forms/win/gdi.h"
#include "forms/win/gdiplus_session.h"
#include "forms/win/text_measurer.h"
#include "forms/win/top_down_bitmap.h"
#include "forms/win/window.h"
#include "reader/core/chapter_table.h"
#include "reader/core/reader_form.h"
#include "reader/core/reader_model.h"
#include "reader/win/cp936_char_classifier.h"
#include "reader/win/reader_window.h"
#include "reader/win/resource_content.h"
#include "reader/win/screen_reading.h"
#include "resource_stream.h"

namespace {

using namespace pelorin;
using forms::win::GdiObject;
using forms::win::OwnedDc;
using forms::win::Selection;

constexpr int kChapter = 2;  // selected on entering the chapter screen
constexpr int kEntry = 1;    // selected with it; Enter opens it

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
POINT middleOf(const forms::Form& form, const forms::win::TwipsPerPixel& scale, const char* name,
               int index = -1) {
  const RECT r = forms::win::pixelRect(form, form(name, index), scale);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A picture resource of the program rendered once into a GDI bitmap of
// `size` (its own size when empty), as a program without the form renderer
// would keep it ready. Part of the bare baseline: plain GDI+ and COM calls.
HBITMAP renderPicture(const wchar_t* name, SIZE size = {}) {
  namespace gp = Gdiplus::DllExports;
  IStream* stream = bench::resourceStream(name);
  if (!stream) return nullptr;
  Gdiplus::GpBitmap* picture = nullptr;
  HBITMAP result = nullptr;
  if (gp::GdipCreateBitmapFromStream(stream, &picture) == Gdiplus::Ok && picture) {
    UINT width = 0;
    UINT height = 0;
    gp::GdipGetImageWidth(picture, &width);
    gp::GdipGetImageHeight(picture, &height);
    if (size.cx <= 0 || size.cy <= 0) size = {static_cast<LONG>(width), static_cast<LONG>(height)};
    forms::win::TopDownBitmap made = forms::win::makeTopDownBitmap(size);
    void* bits = made.pixels;
    result = made.bitmap.release();
    Gdiplus::GpBitmap* target = nullptr;
    if (result && bits &&
        gp::GdipCreateBitmapFromScan0(size.cx, size.cy, size.cx * 4, PixelFormat32bppRGB,
                                      static_cast<BYTE*>(bits), &target) == Gdiplus::Ok) {
      Gdiplus::GpGraphics* graphics = nullptr;
      if (gp::GdipGetImageGraphicsContext(target, &graphics) == Gdiplus::Ok) {
        gp::GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
        gp::GdipDrawImageRectI(graphics, picture, 0, 0, size.cx, size.cy);
        gp::GdipDeleteGraphics(graphics);
      }
      gp::GdipDisposeImage(target);
    }
    gp::GdipDisposeImage(picture);
  }
  stream->Release();
  return result;
}

// Copies a bitmap made by renderPicture to `at`.
void blit(HDC dc, HBITMAP bitmap, POINT at) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return;
  OwnedDc source(CreateCompatibleDC(dc));
  if (!source) return;
  Selection selected(source.get(), bitmap);
  BitBlt(dc, at.x, at.y, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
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
    blit(dc, chart, chartAt);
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

// A window of the platform's own class behaviour (DefWindowProc) that paints
// nothing itself, for the bare side of entering the chapter screen.
LRESULT CALLBACK bareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;  // the bare drawing covers it all
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeBareWindow(HINSTANCE instance, const RECT& at) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = bareWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"PelorinBenchBareWindow";
  if (!RegisterClassExW(&windowClass)) return nullptr;
  return CreateWindowExW(0, windowClass.lpszClassName, L"bare", WS_POPUP, at.left, at.top,
                         at.right - at.left, at.bottom - at.top, nullptr, nullptr, instance,
                         nullptr);
}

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
  const HWND window = reader.handle();
  forms::win::processPendingMessages();

  // The second model: geometry of the start screen first, then of the
  // chapter screen and the reader once the real window is full-screen.
  const ResourceContent content(self);
  const Cp936CharClassifier classifier;
  const ReaderDisplay display = readPrimaryDisplay();
  const ScreenMetrics& screen = display.screen;
  const forms::win::TwipsPerPixel scale = forms::win::twipsPerPixelFor(display.scale);
  const POINT enterArea = [&] {
    bench::FixedClientHost host({});
    ReaderModel start(host, content, classifier, screen);
    return middleOf(start.form(), scale, "Label17");
  }();

  RECT startWindow{};
  GetWindowRect(window, &startWindow);
  timed(window, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(enterArea));
  forms::win::processPendingMessages();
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
  // The chart at the size the display shows it: its own at 96 dpi.
  const RECT pic3 = forms::win::pixelRect(form, form("Pic3"), scale);
  GdiObject<HBITMAP> chart(
      renderPicture(L"CHAPTER_CHART", {pic3.right - pic3.left, pic3.bottom - pic3.top}));
  if (!chart) {
    std::fprintf(stderr, "bench_reader_window: the chapter chart does not decode\n");
    return 1;
  }
  chapterScreen.chart = chart.get();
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
  // The reader panel around the page: its black ground and the two
  // landscapes, rendered at the size they are shown in.
  const RECT readerRect = forms::win::pixelRect(form, form("Picture3"), scale);
  const RECT leftRect = forms::win::pixelRect(form, form("Image9", 0), scale);
  const RECT rightRect = forms::win::pixelRect(form, form("Image9", 1), scale);
  GdiObject<HBITMAP> leftSide(renderPicture(
      L"SIDE_LEFT", {leftRect.right - leftRect.left, leftRect.bottom - leftRect.top}));
  GdiObject<HBITMAP> rightSide(renderPicture(
      L"SIDE_RIGHT", {rightRect.right - rightRect.left, rightRect.bottom - rightRect.top}));
  if (!leftSide || !rightSide) return 1;
  std::vector<POINT> swatches;
  for (int i = 0; i < 4; ++i) swatches.push_back(middleOf(form, scale, "Label5", i));
  const POINT backToStart = middleOf(form, scale, "Label7", 2);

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
  // The bare window: shown at the start window's place (not timed), then
  // grown to the screen the reader's window covers and drawn on.
  RECT screenRect{};
  GetWindowRect(window, &screenRect);
  const HWND bareWindow = makeBareWindow(self, startWindow);
  if (!bareWindow) {
    std::fprintf(stderr, "bench_reader_window: the bare window could not be made\n");
    return 1;
  }
  const auto bareEnter = [&] {
    SetWindowPos(bareWindow, HWND_TOP, startWindow.left, startWindow.top,
                 startWindow.right - startWindow.left, startWindow.bottom - startWindow.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    forms::win::processPendingMessages();
    bench::Stopwatch watch;
    SetWindowPos(bareWindow, nullptr, screenRect.left, screenRect.top,
                 screenRect.right - screenRect.left, screenRect.bottom - screenRect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (HDC dc = GetDC(bareWindow)) {
      chapterScreen.draw(dc);
      ReleaseDC(bareWindow, dc);
    }
    GdiFlush();
    const double ms = watch.milliseconds();
    ShowWindow(bareWindow, SW_HIDE);
    forms::win::processPendingMessages();  // the reader repaints where it lay
    return ms;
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
  forms::win::processPendingMessages();

  bench::Pairs enter;
  bench::Pairs open;
  bench::Pairs turn;
  bench::Pairs colour;
  for (int run = 0; run < runs; ++run) {
    const double entered = click(enterArea);
    enter.add(entered, bareEnter());

    const double opened = key(VK_RETURN);
    open.add(opened, bare([&](HDC dc) {
               SetBkColor(dc, kBlack);
               ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &readerRect, nullptr, 0, nullptr);
               const int saved = SaveDC(dc);
               IntersectClipRect(dc, readerRect.left, readerRect.top, readerRect.right,
                                 readerRect.bottom);
               blit(dc, leftSide.get(), {leftRect.left, leftRect.top});
               blit(dc, rightSide.get(), {rightRect.left, rightRect.top});
               RestoreDC(dc, saved);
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
    forms::win::processPendingMessages();
  }

  std::printf("reader window %ld x %ld px; article %d of chapter %d: %zu pages\n", client.right,
              client.bottom, kEntry, kChapter, pages.size());
  report("Enter the chapter screen", enter, 2);
  report("Open an article", open, 1.5);
  report("Page turn (key to page drawn)", turn, 1.2, 16.7);
  report("Change the page colour", colour, 1.2);
  DestroyWindow(bareWindow);
  DestroyWindow(window);
  return 0;
}
