#include "tests/e2e/driver/window.h"

namespace e2e {

namespace {

// After the window has painted, the screen shows it a moment later: Wine
// copies a window's image to the display when its thread next waits for
// messages (see waitIdle). Measured under a load of 9 on two cores: with the
// pause between two round trips, no screenshot of 400 was stale even without
// the settle time.
constexpr Duration kPaintPause{10};
constexpr Duration kSettleTime{30};

// Built by appending: GCC 12 warns wrongly (-Wrestrict) about "literal" + std::string&&.
std::string pointText(POINT p) {
  std::string text = "(";
  text += std::to_string(p.x);
  text += ",";
  text += std::to_string(p.y);
  text += ")";
  return text;
}

// Floor division, so that negative twips map to the pixel left of the origin.
int floorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && ((value < 0) != (divisor < 0))) ? quotient - 1 : quotient;
}

// Where a top-level window is and whether it shows. Wine gives each
// top-level window an X window and copies the window's image into it; when
// the X window is mapped, moved or resized, or uncovered, the copy can go
// astray (the X server may map the window after the image arrives) and the
// program puts it right only when it handles the expose event, later. So
// after such a change the driver has the window repaint once more.
struct Placement {
  RECT rect{};
  bool visible = false;
};

Placement placementOf(HWND window) {
  Placement placement;
  const HWND root = GetAncestor(window, GA_ROOT);
  if (root) {
    GetWindowRect(root, &placement.rect);
    placement.visible = IsWindowVisible(root);
  }
  return placement;
}

bool samePlacement(const Placement& a, const Placement& b) {
  return EqualRect(&a.rect, &b.rect) && a.visible == b.visible;
}

// Waits until the window has handled input that may have moved, resized,
// shown or hidden its top-level window, which then repaints.
void settleAfterInput(const Window& window, const Placement& before) {
  window.waitIdle();
  if (!window.exists() || samePlacement(placementOf(window.handle()), before)) return;
  Window(GetAncestor(window.handle(), GA_ROOT)).repaint();
}

bool hasUpdateRegion(HWND window) {
  return GetUpdateRect(window, nullptr, FALSE) != FALSE;
}

BOOL CALLBACK collectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<Window>*>(list)->emplace_back(child);
  return TRUE;
}

}  // namespace

Pixel toPixel(Twips twips, TwipsPerPixel scale) {
  if (scale.x <= 0 || scale.y <= 0) throw Failure("twips per pixel must be positive");
  return {floorDiv(twips.x, scale.x), floorDiv(twips.y, scale.y)};
}

bool Window::exists() const {
  return handle_ && IsWindow(handle_);
}
bool Window::visible() const {
  return exists() && IsWindowVisible(handle_);
}
bool Window::enabled() const {
  return exists() && IsWindowEnabled(handle_);
}

DWORD Window::processId() const {
  DWORD process = 0;
  GetWindowThreadProcessId(handle_, &process);
  return process;
}

DWORD Window::threadId() const {
  return GetWindowThreadProcessId(handle_, nullptr);
}

std::wstring Window::title() const {
  // WM_GETTEXT works across processes; GetWindowText would not ask a child
  // control of another process for its text.
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(handle_, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
    throw Failure("window " + describe() + " did not answer WM_GETTEXTLENGTH");
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(handle_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 2000, &copied)) {
    throw Failure("window " + describe() + " did not answer WM_GETTEXT");
  }
  text.resize(std::min<size_t>(copied, length));
  return text;
}

std::wstring Window::className() const {
  wchar_t name[256] = {};
  const int length = GetClassNameW(handle_, name, 256);
  return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

RECT Window::outerRect() const {
  RECT rect{};
  if (!GetWindowRect(handle_, &rect)) {
    throw Failure("no window rectangle for " + describe() + " (" + lastErrorText() + ")");
  }
  return rect;
}

RECT Window::clientRect() const {
  RECT rect{};
  POINT origin{0, 0};
  if (!GetClientRect(handle_, &rect) || !ClientToScreen(handle_, &origin)) {
    throw Failure("no client area for " + describe() + " (" + lastErrorText() + ")");
  }
  OffsetRect(&rect, origin.x, origin.y);
  return rect;
}

SIZE Window::clientSize() const {
  const RECT rect = clientRect();
  return {rect.right - rect.left, rect.bottom - rect.top};
}

POINT Window::toScreen(Pixel pixel) const {
  const RECT client = clientRect();
  return {client.left + pixel.x, client.top + pixel.y};
}

POINT Window::toScreen(Twips twips, TwipsPerPixel scale) const {
  return toScreen(toPixel(twips, scale));
}

void Window::click(Pixel pixel) const {
  clickAtScreen(toScreen(pixel), "client pixel " + pointText({pixel.x, pixel.y}), false);
}

void Window::click(Twips twips, TwipsPerPixel scale) const {
  clickAtScreen(toScreen(twips, scale), "twips " + pointText({twips.x, twips.y}), false);
}

void Window::doubleClick(Pixel pixel) const {
  clickAtScreen(toScreen(pixel), "client pixel " + pointText({pixel.x, pixel.y}), true);
}

void Window::doubleClick(Twips twips, TwipsPerPixel scale) const {
  clickAtScreen(toScreen(twips, scale), "twips " + pointText({twips.x, twips.y}), true);
}

void Window::clickAtScreen(POINT screen, const std::string& where, bool twice) const {
  const RECT client = clientRect();
  if (!PtInRect(&client, screen)) {
    throw Failure("cannot click " + where + ": screen point " + pointText(screen) +
                  " lies outside the client area of " + describe());
  }
  const HWND hit = WindowFromPoint(screen);
  if (hit != handle_ && !IsChild(handle_, hit)) {
    throw Failure("cannot click " + where + " of " + describe() + ": " + Window(hit).describe() +
                  " covers screen point " + pointText(screen));
  }
  const Placement before = placementOf(handle_);
  if (twice) {
    leftDoubleClickAt(screen);
  } else {
    leftClickAt(screen);
  }
  settleAfterInput(*this, before);
}

void Window::key(UINT virtualKey, Modifiers modifiers) const {
  if (!threadHasForeground()) bringToForeground();
  const Placement before = placementOf(handle_);
  pressKey(virtualKey, modifiers);
  settleAfterInput(*this, before);
}

void Window::type(const std::wstring& text) const {
  if (!threadHasForeground()) bringToForeground();
  const Placement before = placementOf(handle_);
  typeText(text);
  settleAfterInput(*this, before);
}

void Window::close() const {
  const Placement before = placementOf(handle_);
  if (!PostMessageW(handle_, WM_SYSCOMMAND, SC_CLOSE, 0)) {
    throw Failure("could not post SC_CLOSE to " + describe() + " (" + lastErrorText() + ")");
  }
  settleAfterInput(*this, before);
}

void Window::repaint() const {
  if (!RedrawWindow(handle_, nullptr, nullptr,
                    RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN)) {
    if (!exists()) return;
    throw Failure("could not have " + describe() + " repaint (" + lastErrorText() + ")");
  }
  waitIdle();
}

void Window::closeWithAltF4() const {
  key(VK_F4, kAlt);
}

void Window::bringToForeground() const {
  const HWND root = GetAncestor(handle_, GA_ROOT);
  SetForegroundWindow(root);
  waitUntil([&] { return GetForegroundWindow() == root; },
            "window " + describe() + " to come to the foreground");
  waitIdle();
}

bool Window::threadHasForeground() const {
  const HWND foreground = GetForegroundWindow();
  return foreground && GetWindowThreadProcessId(foreground, nullptr) == threadId();
}

std::vector<Window> Window::children() const {
  std::vector<Window> list;
  EnumChildWindows(handle_, collectChild, reinterpret_cast<LPARAM>(&list));
  return list;
}

Window Window::child(int controlId) const {
  for (const Window& control : children()) {
    if (GetDlgCtrlID(control.handle()) == controlId) return control;
  }
  throw Failure("no control with id " + std::to_string(controlId) + " in " + describe());
}

void Window::waitIdle(Duration timeout) const {
  // A thread answers sent messages before it takes queued input, so round
  // trips alone may come back while a click's press or release still waits
  // in the queue (more likely the busier the machine). Painting comes after
  // both: a thread is given WM_PAINT only once no sent, posted or input
  // message waits. So one pixel of the window is marked for repainting, and
  // once the window has no update region left, every input sent before has
  // been taken and its handler has returned (or entered a modal loop, which
  // paints too). The pixel is repainted from what the window shows; a hidden
  // window paints nothing and is not marked.
  if (!roundTrip(timeout)) return;
  const RECT marker{0, 0, 1, 1};
  if (visible() && !RedrawWindow(handle_, &marker, nullptr, RDW_INVALIDATE) && !exists()) return;
  waitUntil(
      [&] {
        if (!exists()) return true;
        if (hasUpdateRegion(handle_)) return false;
        for (const Window& control : children()) {
          if (control.visible() && hasUpdateRegion(control.handle())) return false;
        }
        return true;
      },
      "window " + describe() + " to repaint", timeout);
  // The update region empties when painting begins; the next round trip
  // returns once the paint handler has finished. Wine then copies the
  // window's image to the display as the thread goes back to waiting for
  // messages: a thread that answers once more after a pause has been there
  // (unless the machine is so busy that it was preempted just then), and
  // the settle time covers the copy itself.
  if (!roundTrip(timeout)) return;
  pause(kPaintPause);
  if (!roundTrip(timeout)) return;
  pause(kSettleTime);
}

bool Window::roundTrip(Duration timeout) const {
  DWORD_PTR ignored = 0;
  if (SendMessageTimeoutW(handle_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                          static_cast<UINT>(timeout.count()), &ignored)) {
    return true;
  }
  if (!exists()) return false;
  throw Failure("window " + describe() + " did not answer within " +
                std::to_string(timeout.count()) + " ms (busy or hung)");
}

void Window::waitUntilGone(Duration timeout) const {
  waitUntil([&] { return !exists(); }, "window " + describe() + " to close", timeout);
}

std::string Window::describe() const {
  if (!handle_) return "(no window)";
  if (!IsWindow(handle_)) return "(a closed window)";
  wchar_t title[256] = {};
  InternalGetWindowText(handle_, title, 256);
  std::string text = "'";
  text += utf8(title);
  text += "' (";
  text += utf8(className());
  text += ")";
  return text;
}

}  // namespace e2e
