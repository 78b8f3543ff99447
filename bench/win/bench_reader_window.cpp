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

#include "bench/win/bare_page.h"
#include "bench/win/bench_support.h"
#include "bench/win/resource_stream.h"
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
POINT middleOf(const forms::Form& form, const forms::win::TwipsPerPixel& scale,
               const forms::Control& control) {
  const RECT r = forms::win::pixelRect(form, control, scale);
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

int fail(const char* what) {
  std::fprintf(stderr, "bench_reader_window: %s\n", what);
  return 1;
}

// Where the reader's window shows things, and the bare drawing of each of
// its screens: everything the measurements need, made before any is timed.
struct Scene {
  HWND window = nullptr;
  RECT startWindow{};  // the start window's place on the screen
  RECT screenRect{};   // the full-screen window's
  RECT client{};       // the full-screen window's client area
  POINT enterArea{};
  POINT backToStart{};
  std::vector<POINT> swatches;
  std::vector<COLORREF> papers;  // each swatch's paper colour

  BareChapterScreen chapterScreen;
  GdiObject<HBITMAP> chart;
  GdiObject<HFONT> headingFont;
  GdiObject<HFONT> entryFont;

  RECT pageRect{};
  COLORREF paper = 0;
  GdiObject<HFONT> pageFont;
  std::vector<std::vector<bench::Glyph>> pages;  // of the article Enter opens
  GdiObject<HFONT> titleFont;
  RECT titleRect{};
  COLORREF titleColour = 0;
  std::wstring titleText;
  RECT readerRect{};
  RECT leftRect{};
  RECT rightRect{};
  GdiObject<HBITMAP> leftSide;
  GdiObject<HBITMAP> rightSide;
  HWND bareWindow = nullptr;
};

// The bare chapter screen: the chapter panel's colour, the chart at the
// size the display shows it, the heading and entry captions, the triangle
// and the list's border.
bool prepareBareChapterScreen(const forms::Form& form, const ReaderForm& controls,
                              const forms::win::TwipsPerPixel& scale, forms::win::FontCache& fonts,
                              Scene& scene) {
  const ChapterScreen& chapters = controls.chapters;
  BareChapterScreen& bare = scene.chapterScreen;
  bare.client = scene.client;
  bare.background = chapters.screen.backColour;
  const RECT chart = forms::win::pixelRect(form, chapters.chart, scale);
  scene.chart.reset(
      renderPicture(L"CHAPTER_CHART", {chart.right - chart.left, chart.bottom - chart.top}));
  if (!scene.chart) return fail("the chapter chart does not decode"), false;
  bare.chart = scene.chart.get();
  bare.chartAt = {chart.left, chart.top};
  scene.headingFont.reset(makeFont(chapters.heading.font, fonts));
  scene.entryFont.reset(makeFont(chapters.entries[1].font, fonts));
  const ChapterInfo* chapter = chapterInfo(kChapter);
  if (!chapter || !scene.headingFont || !scene.entryFont)
    return fail("chapters.heading or chapters.entries has no font"), false;
  bare.captions.push_back({forms::win::pixelRect(form, chapters.heading, scale),
                           std::wstring(chapter->heading.begin(), chapter->heading.end()),
                           chapters.heading.foreColour, scene.headingFont.get()});
  for (std::size_t i = 0; i < chapter->captions.size(); ++i) {
    const forms::Control& entry = chapters.entries[static_cast<int>(i) + 1];
    const std::u16string_view caption = chapter->captions[i];
    bare.captions.push_back({forms::win::pixelRect(form, entry, scale),
                             std::wstring(caption.begin(), caption.end()), entry.foreColour,
                             scene.entryFont.get()});
  }
  for (const forms::DrawOp& op : chapters.chart.drawing.ops()) {
    if (const auto* polygon = std::get_if<forms::PolygonOp>(&op)) {
      for (const forms::Point& p : polygon->pixels)
        bare.triangle.push_back({chart.left + p.x, chart.top + p.y});
    }
  }
  bare.lineFrom = forms::win::lineStart(form, chapters.listBorder, scale);
  bare.lineTo = forms::win::lineEnd(form, chapters.listBorder, scale);
  return true;
}

// The bare reader: the panel's black ground, its two landscapes rendered at
// the size they are shown in, the pages of the article Enter opens and its
// title; paging through a second model of the same form.
bool prepareBareReader(ReaderModel& mirror, const forms::win::TwipsPerPixel& scale,
                       forms::win::FontCache& fonts, Scene& scene) {
  const forms::Form& form = mirror.form();
  const ReaderScreen& reader = mirror.controls().reader;
  mirror.openArticle(kEntry);
  scene.pageRect = forms::win::pixelRect(form, reader.page, scale);
  scene.paper = reader.page.backColour;
  const POINT pageOrigin{scene.pageRect.left, scene.pageRect.top};
  scene.pageFont.reset(makeFont(reader.page.font, fonts));
  scene.titleFont.reset(makeFont(reader.title.font, fonts));
  if (!scene.pageFont || !scene.titleFont)
    return fail("reader.page or reader.title has no font"), false;
  scene.titleRect = forms::win::pixelRect(form, reader.title, scale);
  scene.titleColour = reader.title.foreColour;
  scene.titleText.assign(reader.title.caption.begin(), reader.title.caption.end());
  scene.pages.push_back(bench::glyphsOf(reader.page.drawing, pageOrigin, scale));
  while (reader.nextPageButton.visible) {
    mirror.nextPage();
    scene.pages.push_back(bench::glyphsOf(reader.page.drawing, pageOrigin, scale));
  }
  scene.readerRect = forms::win::pixelRect(form, reader.panel, scale);
  scene.leftRect = forms::win::pixelRect(form, reader.sidePictures[0], scale);
  scene.rightRect = forms::win::pixelRect(form, reader.sidePictures[1], scale);
  const auto sizeOf = [](const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; };
  scene.leftSide.reset(renderPicture(L"SIDE_LEFT", sizeOf(scene.leftRect)));
  scene.rightSide.reset(renderPicture(L"SIDE_RIGHT", sizeOf(scene.rightRect)));
  if (!scene.leftSide || !scene.rightSide) return fail("reader.sidePictures do not decode"), false;
  for (int i = 0; i < 4; ++i) {
    scene.swatches.push_back(middleOf(form, scale, reader.colourSwatches[i]));
    scene.papers.push_back(reader.colourSwatches[i].backColour);
  }
  scene.backToStart = middleOf(form, scale, mirror.controls().chapters.backHotSpot);
  return true;
}

// Shows the reader's start screen, enters its chapter screen once (the
// window grows to the whole screen) and prepares the bare drawing of every
// screen at the sizes the window shows them.
bool prepare(ReaderWindow& reader, HINSTANCE self, Scene& scene) {
  if (!reader.create(SW_SHOWNORMAL)) return fail("the reader's window could not be made"), false;
  scene.window = reader.handle();
  forms::win::processPendingMessages();

  // A second model mirrors where things are: of the start screen first,
  // then of the chapter screen and the reader once the window is full-screen.
  const ResourceContent content(self);
  const Cp936CharClassifier classifier;
  const ReaderDisplay display = readPrimaryDisplay();
  const forms::win::TwipsPerPixel scale = forms::win::twipsPerPixelFor(display.scale);
  {
    bench::FixedClientHost host({});
    ReaderModel start(host, content, classifier, display.screen);
    scene.enterArea = middleOf(start.form(), scale, start.controls().start.enterArea);
  }
  GetWindowRect(scene.window, &scene.startWindow);
  timed(scene.window, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(scene.enterArea));
  forms::win::processPendingMessages();
  GetWindowRect(scene.window, &scene.screenRect);
  GetClientRect(scene.window, &scene.client);
  const forms::Point clientTwips =
      forms::win::toTwips(POINT{scene.client.right, scene.client.bottom}, scale);
  bench::FixedClientHost host({clientTwips.x, clientTwips.y});
  ReaderModel mirror(host, content, classifier, display.screen);
  forms::Form& form = mirror.form();
  form.root().rect = {0, 0, clientTwips.x, clientTwips.y};
  form.setMeasurer(forms::win::makeTextMeasurer(scale));
  mirror.enterChapterScreen();
  forms::win::FontCache fonts(scale);
  if (!prepareBareChapterScreen(form, mirror.controls(), scale, fonts, scene) ||
      !prepareBareReader(mirror, scale, fonts, scene)) {
    return false;
  }
  // The bare window: shown at the start window's place, then grown to the
  // screen the reader's window covers and drawn on.
  scene.bareWindow = makeBareWindow(self, scene.startWindow);
  if (!scene.bareWindow) return fail("the bare window could not be made"), false;
  return true;
}

// Bare drawing on the reader's window, as the reader's own paint reaches it.
double bare(HWND window, const std::function<void(HDC)>& draw) {
  bench::Stopwatch watch;
  HDC dc = GetDC(window);
  if (!dc) return 0.0;
  draw(dc);
  ReleaseDC(window, dc);
  GdiFlush();
  return watch.milliseconds();
}

// The bare side of entering the chapter screen: the bare window shown at the
// start window's place (not timed), grown to the screen and drawn on.
double bareEnter(const Scene& scene) {
  const RECT& from = scene.startWindow;
  SetWindowPos(scene.bareWindow, HWND_TOP, from.left, from.top, from.right - from.left,
               from.bottom - from.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  forms::win::processPendingMessages();
  bench::Stopwatch watch;
  const RECT& to = scene.screenRect;
  SetWindowPos(scene.bareWindow, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (HDC dc = GetDC(scene.bareWindow)) {
    scene.chapterScreen.draw(dc);
    ReleaseDC(scene.bareWindow, dc);
  }
  GdiFlush();
  const double ms = watch.milliseconds();
  ShowWindow(scene.bareWindow, SW_HIDE);
  forms::win::processPendingMessages();  // the reader repaints where it lay
  return ms;
}

// The bare side of opening the article: the reader panel's ground and
// landscapes, page 1 and the title.
void drawBareArticle(HDC dc, const Scene& scene) {
  SetBkColor(dc, kBlack);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &scene.readerRect, nullptr, 0, nullptr);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, scene.readerRect.left, scene.readerRect.top, scene.readerRect.right,
                    scene.readerRect.bottom);
  blit(dc, scene.leftSide.get(), {scene.leftRect.left, scene.leftRect.top});
  blit(dc, scene.rightSide.get(), {scene.rightRect.left, scene.rightRect.top});
  RestoreDC(dc, saved);
  bench::drawBarePage(dc, scene.pageRect, scene.paper, scene.pageFont.get(), scene.pages[0]);
  const HGDIOBJ previous = SelectObject(dc, scene.titleFont.get());
  SetTextColor(dc, scene.titleColour);
  RECT box = scene.titleRect;
  DrawTextW(dc, scene.titleText.c_str(), static_cast<int>(scene.titleText.size()), &box,
            DT_NOPREFIX | DT_TOP | DT_LEFT);
  SelectObject(dc, previous);
}

struct Measurements {
  bench::Pairs enter;
  bench::Pairs open;
  bench::Pairs turn;
  bench::Pairs colour;
};

// Each operation of the reader's window, each followed at once by its bare
// counterpart, `runs` times.
Measurements measure(const Scene& scene, int runs) {
  const HWND window = scene.window;
  const auto key = [&](int vk) { return timed(window, WM_KEYDOWN, vk, 1); };
  const auto click = [&](POINT p) {
    return timed(window, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(p));
  };
  const auto barePage = [&](COLORREF paper, const std::vector<bench::Glyph>& glyphs) {
    return bare(window, [&](HDC dc) {
      bench::drawBarePage(dc, scene.pageRect, paper, scene.pageFont.get(), glyphs);
    });
  };
  const std::size_t pages = scene.pages.size();

  // Warm-up: every screen and page once, then back to the start screen.
  key(VK_RETURN);
  for (std::size_t i = 1; i < pages; ++i) key(VK_NEXT);
  for (POINT swatch : scene.swatches) click(swatch);
  key(VK_RETURN);
  click(scene.backToStart);
  forms::win::processPendingMessages();

  Measurements m;
  for (int run = 0; run < runs; ++run) {
    const double entered = click(scene.enterArea);
    m.enter.add(entered, bareEnter(scene));
    const double opened = key(VK_RETURN);
    m.open.add(opened, bare(window, [&](HDC dc) { drawBareArticle(dc, scene); }));
    for (std::size_t i = 1; i < pages; ++i) {
      const double turned = key(VK_NEXT);
      m.turn.add(turned, barePage(scene.paper, scene.pages[i]));
    }
    for (std::size_t i = pages - 1; i > 0; --i) {
      const double turned = key(VK_PRIOR);
      m.turn.add(turned, barePage(scene.paper, scene.pages[i - 1]));
    }
    for (std::size_t i = 0; i < scene.swatches.size(); ++i) {
      const double recoloured = click(scene.swatches[i]);
      m.colour.add(recoloured, barePage(scene.papers[i], scene.pages[0]));
    }
    key(VK_RETURN);            // closes the reader
    click(scene.backToStart);  // and the chapter screen
    forms::win::processPendingMessages();
  }
  return m;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = bench::runsFromArguments(argc, argv, 15);
  bench::printBuildAndMachine();
  const HINSTANCE self = GetModuleHandleW(nullptr);
  const forms::win::GdiplusSession gdiplus;
  if (!gdiplus.ok()) return fail("GDI+ did not start");
  ReaderWindow reader(self);
  Scene scene;
  if (!prepare(reader, self, scene)) return 1;
  const Measurements m = measure(scene, runs);
  std::printf("reader window %ld x %ld px; article %d of chapter %d: %zu pages\n",
              scene.client.right, scene.client.bottom, kEntry, kChapter, scene.pages.size());
  report("Enter the chapter screen", m.enter, 2);
  report("Open an article", m.open, 1.5);
  report("Page turn (key to page drawn)", m.turn, 1.2, 16.7);
  report("Change the page colour", m.colour, 1.2);
  DestroyWindow(scene.bareWindow);
  DestroyWindow(scene.window);
  return 0;
}
