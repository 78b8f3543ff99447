#include "reader/win/reader_window.h"

#include <algorithm>

#include "forms/win/new_text_painter.h"
#include "forms/win/units.h"
#include "reader/core/reader_keys.h"
#include "reader/core/reading_record.h"
#include "reader/win/reading_record_file.h"

namespace pelorin {

namespace {

constexpr wchar_t kWindowClass[] = L"PelorinReader";
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The modifiers of a key message are read only for a key they change:
// a page turn asks Windows nothing.
forms::win::Modifiers modifiersOf(WPARAM key) {
  return modifiersMatter(static_cast<int>(key)) ? forms::win::Modifiers::Read
                                                : forms::win::Modifiers::LeftOut;
}

}  // namespace

ReaderWindow::ReaderWindow(HINSTANCE instance) : ReaderWindow(instance, readPrimaryDisplay()) {}

ReaderWindow::ReaderWindow(HINSTANCE instance, const ReaderDisplay& display)
    : instance_(instance),
      display_(display),
      scale_(forms::win::twipsPerPixelFor(display_.scale)),
      measurer_(std::make_shared<forms::win::GdiTextMeasurer>(scale_)),
      content_(instance),
      pictures_(instance) {}

ReaderWindow::~ReaderWindow() {
  // While the model and the renderer are still here to answer its last
  // messages.
  if (handle()) DestroyWindow(handle());
}

bool ReaderWindow::create(int showCommand) {
  model_ = std::make_unique<ReaderModel>(*this, content_, classifier_, display_.screen);
  // The place of the last run; any file that is not a record of a place in
  // this book is passed over without a word.
  recordPath_ = readingRecordPath();
  if (const std::optional<std::string> bytes = readRecordFile(recordPath_)) {
    if (const std::optional<ReadingRecord> record = parseReadingRecord(*bytes)) {
      model_->restoreReadingRecord(*record);
    }
  }
  renderer_ = std::make_unique<forms::win::FormRenderer>(model_->form(), pictures_, scale_);
  // A turned page's new text goes straight onto the window, painted while
  // the key is answered.
  renderer_->setDirectPainter(std::make_unique<forms::win::NewTextPainter>());
  renderer_->setPaintAtOnce(true);

  // The start window, centred on the screen; a screen smaller than the window
  // keeps the title bar on screen.
  const forms::Size start = model_->layout().startWindow;
  const int width = forms::win::toPixels(start.width, scale_.x);
  const int height = forms::win::toPixels(start.height, scale_.y);
  if (!createForForm(instance_, {.name = kWindowClass, .iconId = 1},
                     {.style = kStyle, .title = L"Pelorin", .width = width, .height = height},
                     display_.monitor, *renderer_, measurer_)) {
    return false;
  }
  // Windows limits a new window to the screen's size before the window can
  // say otherwise (WM_GETMINMAXINFO); on a screen smaller than the start
  // window, size it again now that it can. Where Windows refuses, the
  // window keeps the size it has, and the model learns it from WM_SIZE.
  RECT created{};
  if (GetWindowRect(handle(), &created) &&
      (created.right - created.left != width || created.bottom - created.top != height)) {
    static_cast<void>(SetWindowPos(handle(), nullptr, created.left, created.top, width, height,
                                   SWP_NOZORDER | SWP_NOACTIVATE));
  }
  ShowWindow(handle(), showCommand);
  UpdateWindow(handle());
  return true;
}

LRESULT ReaderWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto handled = accessibility_.handleMessage(handle(), message, wParam, lParam)) {
    return *handled;
  }
  switch (message) {
    case WM_CREATE:
      reportClientSize();
      return 0;
    case WM_SIZE:
      reportClientSize();
      return 0;
    case WM_GETMINMAXINFO: {
      // The start window is 1024 x 768 pixels on every display, also on one
      // that is smaller: let the window grow past the screen's size.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      const forms::Size start = model_->layout().startWindow;
      limits->ptMaxTrackSize.x =
          std::max<LONG>(limits->ptMaxTrackSize.x, forms::win::toPixels(start.width, scale_.x));
      limits->ptMaxTrackSize.y =
          std::max<LONG>(limits->ptMaxTrackSize.y, forms::win::toPixels(start.height, scale_.y));
      return 0;
    }
    case WM_DPICHANGED:
      dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      model_->click(clientTwips(lParam));
      showChanges();
      followFind();
      return 0;
    case WM_MOUSEMOVE:
      if (model_->mouseMove(clientTwips(lParam))) renderer_->refresh();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Shift and Alt make no difference, Ctrl only to F (find); the key
      // goes on to Windows, so Alt+F4 and the system menu keep working. A
      // key held down acts on the start screen once: an Enter that closed
      // the introduction does not go on to enter the book.
      if (const std::optional<forms::KeyMessage> key =
              forms::win::keyMessage(message, wParam, lParam, modifiersOf(wParam))) {
        if (key->repeat && !model_->controls().chapters.screen.visible) break;
        if (const std::optional<ReaderKeyPress> press = readerKeyFor(*key, KeySource::Window)) {
          keyDown(*press);
        }
      }
      break;
    case WM_CLOSE:
      if (model_->queryClose()) {
        saveReadingRecord();
        DestroyWindow(handle());
      }
      return 0;
    case WM_QUERYENDSESSION:
      // Windows is shutting down or the user signs out: the reader agrees
      // and keeps its place when the session really ends.
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) saveReadingRecord();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return defaultHandling(message, wParam, lParam);
}

forms::Point ReaderWindow::clientTwips(LPARAM lParam) const {
  return forms::win::toTwips(forms::win::mousePoint(lParam), scale_);
}

void ReaderWindow::dpiChanged(int dpi, const RECT& suggested) {
  // Everything a start on that display does: its display record, the scale,
  // the model's layout and captions, fonts, pictures; the window takes the
  // size the screen on show has there, from where Windows suggests.
  const double oldScale = display_.scale;
  display_ = readDisplay(forms::win::monitorOf(suggested), dpi);
  scale_ = forms::win::twipsPerPixelFor(display_.scale);
  measurer_->setScale(scale_);
  // Where Windows refuses the suggested place, the window keeps its own, and
  // the model is laid out for the client area it has (reportClientSize).
  static_cast<void>(SetWindowPos(handle(), nullptr, suggested.left, suggested.top,
                                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE));
  model_->displayChanged(display_.screen, oldScale / display_.scale);
  renderer_->setScale(scale_);
  reportClientSize();
  showChanges();
}

void ReaderWindow::keyDown(const ReaderKeyPress& press) {
  model_->keyDown(press.key, press.ctrl, press.shift);
  showChanges();
  followFind();
}

void ReaderWindow::showChanges() {
  renderer_->setFocusMark(model_->focusMarkRect());
  renderer_->refresh();
  accessibility_.announceChanges();
}

bool ReaderWindow::routeFindKey(const MSG& message) {
  if (!model_ || !model_->findOpen()) return false;
  const HWND box = renderer_->nativeWindow(model_->controls().find.box);
  if (!box || message.hwnd != box) return false;
  const std::optional<forms::KeyMessage> key = forms::win::keyMessage(
      message.message, message.wParam, message.lParam, modifiersOf(message.wParam));
  const std::optional<ReaderKeyPress> press =
      key ? readerKeyFor(*key, KeySource::FindBox) : std::nullopt;
  if (!press) return false;
  keyDown(*press);
  // Ctrl+F again offers the query to be typed over, as on opening.
  if (message.wParam == 'F' && model_->findOpen()) SendMessageW(box, EM_SETSEL, 0, -1);
  return true;
}

void ReaderWindow::nativeControlNotified(forms::Control& control, WORD code) {
  if (&control != &model_->controls().find.box || code != EN_CHANGE) return;
  model_->findTextChanged(control.text);
  showChanges();
}

void ReaderWindow::followFind() {
  const bool open = model_->findOpen();
  const HWND box = renderer_->nativeWindow(model_->controls().find.box);
  if (open && box) {
    if (!findWasOpen_) SendMessageW(box, EM_SETSEL, 0, -1);
    if (GetFocus() != box) SetFocus(box);
  } else if (!open && findWasOpen_) {
    SetFocus(handle());
  }
  findWasOpen_ = open;
}

void ReaderWindow::saveReadingRecord() {
  // A record that cannot be written costs the next run its place, nothing
  // more: the reader ends all the same.
  static_cast<void>(writeRecordFile(recordPath_, formatReadingRecord(model_->readingRecord())));
}

std::optional<forms::Size> ReaderWindow::clientSize() const {
  RECT client{};
  if (!GetClientRect(handle(), &client)) return std::nullopt;
  const forms::Point size = forms::win::toTwips(POINT{client.right, client.bottom}, scale_);
  return forms::Size{size.x, size.y};
}

void ReaderWindow::reportClientSize() {
  if (const std::optional<forms::Size> size = clientSize()) model_->clientResized(*size);
}

bool ReaderWindow::confirmExit() {
  return MessageBoxW(handle(), L"你确定退出程序吗?", L"提示",
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
}

void ReaderWindow::requestClose() {
  PostMessageW(handle(), WM_CLOSE, 0, 0);
}

forms::Point ReaderWindow::windowPosition() {
  RECT outer{};
  if (!GetWindowRect(handle(), &outer)) return {};
  return forms::win::toTwips(POINT{outer.left, outer.top}, scale_);
}

forms::Size ReaderWindow::setWindowBounds(const forms::Rect& outer) {
  const POINT topLeft = forms::win::toPixels(forms::Point{outer.left, outer.top}, scale_);
  const POINT size = forms::win::toPixels(forms::Point{outer.width, outer.height}, scale_);
  // Where Windows refuses the bounds, the model gets the client area the
  // window still has; where it cannot say even that, the one it had.
  static_cast<void>(SetWindowPos(handle(), nullptr, topLeft.x, topLeft.y, size.x, size.y,
                                 SWP_NOZORDER | SWP_NOACTIVATE));
  return clientSize().value_or(model_->clientSize());
}

}  // namespace pelorin
