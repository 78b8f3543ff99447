#include "tests/e2e/reader/reader_geometry.h"

#include <algorithm>
#include <cmath>

#include "tests/e2e/driver/desktop.h"

namespace reader_e2e {

namespace {

// Design sizes of the reader's panels, in twips.
constexpr int kChapterPanelWidth = 15360;   // 1024 pixels
constexpr int kChapterPanelHeight = 11520;  // 768 pixels
constexpr int kReaderPanelWidth = 15360;    // as wide as the start window
constexpr int kPageLeftInReader = 2152;     // (15360 - 11055) / 2, halves to even
constexpr int kPageWidth = 11055;
constexpr int kListLeft = 8120;  // the table of contents' viewport in the chapter panel
constexpr int kListTop = 540;

struct Place {
  int left;
  int top;
};

constexpr Place kChapterButtons[kChapterCount + 1] = {
    {0, 0},  // no chapter 0
    {3120, 240},  {3180, 1460}, {3180, 2370}, {1240, 3990}, {3180, 3990}, {5070, 3990},
    {1240, 5040}, {3180, 5040}, {5070, 5040}, {3180, 6660}, {3180, 7420}, {3180, 8190},
    {120, 9890},  {1650, 9890}, {3180, 9890}, {4720, 9890}, {6230, 9890}};

constexpr Place kEntries[16] = {{0, 0},  // no entry 0
                                {350, 1200}, {350, 1980}, {350, 2760},  {350, 3525},  {350, 4305},
                                {350, 5085}, {350, 5865}, {350, 6645},  {350, 7410},  {285, 8205},
                                {285, 8895}, {285, 9600}, {285, 10305}, {285, 10995}, {285, 11700}};

double deviceTwipsPerPixel() {
  return kTwipsPerPixel / designScale();
}

// Device pixels of the screen as the reader's model sees them: design pixels.
int designPixels(long devicePixels) {
  return static_cast<int>(std::lround(devicePixels / designScale()));
}

// n / 2 rounded to the nearest integer, halves to the even neighbour, as the
// reader centres its panels.
int halfRoundedToEven(int n) {
  const int half = n >= 0 ? n / 2 : -((-n + 1) / 2);        // floor of n / 2
  if (n - 2 * half == 1 && half % 2 != 0) return half + 1;  // .5 goes to the even neighbour
  return half;
}

}  // namespace

double designScale() {
  static const double scale = [] {
    int dpi = 96;
    if (HDC screen = GetDC(nullptr)) {
      dpi = GetDeviceCaps(screen, LOGPIXELSY);
      ReleaseDC(nullptr, screen);
    }
    const SIZE screen = e2e::screenSize();
    return std::min({dpi / 96.0, screen.cx / 1024.0, screen.cy / 768.0});
  }();
  return scale;
}

int devicePixels(double twips) {
  // Nearest pixel, as the form renderer places control edges.
  return static_cast<int>(std::lround(twips / deviceTwipsPerPixel()));
}

e2e::Pixel devicePixel(e2e::Twips twips) {
  return {devicePixels(twips.x), devicePixels(twips.y)};
}

int designTwips(int pixels) {
  return static_cast<int>(std::lround(pixels * deviceTwipsPerPixel()));
}

int scaledPixels(int designPixels) {
  return static_cast<int>(std::lround(designPixels * designScale()));
}

RECT Area::pixels(int inset) const {
  return {devicePixels(left) + inset, devicePixels(top) + inset,
          devicePixels(static_cast<double>(left) + width) - inset,
          devicePixels(static_cast<double>(top) + height) - inset};
}

ReaderGeometry::ReaderGeometry(SIZE client, SIZE screen, int workAreaBottom)
    : client_(client),
      screen_(screen),
      taskbarTwips_((designPixels(screen.cy) - designPixels(workAreaBottom)) * kTwipsPerPixel) {}

ReaderGeometry ReaderGeometry::of(const e2e::Window& window) {
  return ReaderGeometry(window.clientSize(), e2e::screenSize(), e2e::workArea().bottom);
}

RECT ReaderGeometry::startWindow(SIZE screen) {
  const int width = devicePixels(1024 * kTwipsPerPixel);
  const int height = devicePixels(768 * kTwipsPerPixel);
  const int left = std::max(0, static_cast<int>(screen.cx - width) / 2);
  const int top = std::max(0, static_cast<int>(screen.cy - height) / 2);
  return {left, top, left + width, top + height};
}

Area ReaderGeometry::chapterPanel() const {
  const int width = designTwips(client_.cx);
  const int height = designTwips(client_.cy);
  // Centred, and 280 twips lower: (height - panel height) / 2 + 280.
  return {halfRoundedToEven(width - kChapterPanelWidth),
          halfRoundedToEven(height - kChapterPanelHeight + 2 * 280), kChapterPanelWidth,
          kChapterPanelHeight};
}

Area ReaderGeometry::chapterButton(int n) const {
  const Area panel = chapterPanel();
  return chapterButtonInPanel(n).offset(panel.left, panel.top);
}

Area ReaderGeometry::chapterButtonInPanel(int n) {
  const Place p = kChapterButtons[std::clamp(n, 1, kChapterCount)];
  return n == 1 ? Area{p.left, p.top, 1500, 615} : Area{p.left, p.top, 1305, 435};
}

Area ReaderGeometry::entry(int i) const {
  const Area panel = chapterPanel();
  const Place p = kEntries[std::clamp(i, 1, 15)];
  // Every caption is longer than 1200 twips ("1. " and at least four
  // characters of 12 points); its text is 240 twips high.
  return {panel.left + kListLeft + p.left, panel.top + kListTop + p.top, 1200, 240};
}

Area ReaderGeometry::helpSpot() const {
  const Area panel = chapterPanel();
  return {panel.left + 480, panel.top + 240, 1215, 375};
}

Area ReaderGeometry::backSpot() const {
  const Area panel = chapterPanel();
  return {panel.left + 600, panel.top + 1920, 975, 375};
}

Area ReaderGeometry::minimisedStrip() const {
  const Area panel = chapterPanel();
  return {panel.left, panel.top + 8640, 1635, 345};
}

Area ReaderGeometry::minimisedStripIcon(int index) const {
  const Area strip = minimisedStrip();
  return {strip.left + 360 * index, strip.top, 315, 345};  // clipped by the strip's height
}

Area ReaderGeometry::page() const {
  const int readerLeft = halfRoundedToEven(designTwips(client_.cx) - kReaderPanelWidth);
  return {readerLeft + kPageLeftInReader, 0, kPageWidth, designPixels(screen_.cy) * kTwipsPerPixel};
}

Area ReaderGeometry::pageText() const {
  const Area p = page();
  return {p.left, p.top, p.width, buttonTop()};
}

int ReaderGeometry::buttonTop() const {
  return designPixels(screen_.cy) * kTwipsPerPixel - taskbarTwips_ - 980;
}

Area ReaderGeometry::button(ReaderButton which) const {
  const Area p = page();
  const int top = p.top + buttonTop();
  switch (which) {
    case ReaderButton::PreviousArticle:
      return {p.left + 360, top, 975, 405};
    case ReaderButton::NextArticle:
      return {p.left + 1320, top, 960, 435};
    case ReaderButton::Close:
      return {p.left + 5160, top, 945, 420};
    case ReaderButton::PreviousPage:
      return {p.left + 8760, top, 975, 405};
    case ReaderButton::NextPage:
      break;
  }
  return {p.left + 9720, top, 960, 435};
}

Area ReaderGeometry::swatch(int index) const {
  const Area p = page();
  for (int i = 0; i < 4; ++i) {
    if (kSwatches[i].index == index) return {p.left + 15 + 240 * i, p.top + 30, 255, 200};
  }
  return {p.left, p.top, 0, 0};
}

Area ReaderGeometry::pageIcon(int index) const {
  const Area p = page();
  // The strip is 340 twips high; its hot spots reach below it but are cut off.
  return {p.left + 10020 + 360 * (5 - std::clamp(index, 3, 5)), p.top, 315, 340};
}

Area ReaderGeometry::pageNumber() const {
  const Area p = page();
  return {p.left + 10680, p.top + buttonTop() + 50, 360, 300};
}

}  // namespace reader_e2e
