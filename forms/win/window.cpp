/*
 * Links each Win32 window to its C++ object through the window's user data. procedure stores the
 * object on WM_NCCREATE from the creation parameter and passes each message to dispatch. The link
 * is cleared on WM_NCDESTROY and in the destructor. dispatch offers a message first to the form's
 * renderer, if one is set, and then to the overridable handleMessage. createForForm installs the
 * measurer and renderer before create, so the renderer sees WM_CREATE. The free functions decode
 * mouse and key messages and run or drain the thread's message queue.
 */
#include "forms/win/window.h"

#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "forms/win/form_renderer.h"
#include "forms/win/text_measurer.h"

namespace forms::win {

Window::~Window() {
  if (!window_) return;
  // The user data is cleared first, so messages sent during destruction go to DefWindowProcW and
  // not to a partly destroyed object.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(std::exchange(window_, nullptr));
}

bool Window::create(HINSTANCE instance, const WindowClass& windowClass,
                    const WindowPlacement& placement) {
  WNDCLASSEXW description{};
  description.cbSize = sizeof description;
  description.style = windowClass.style;
  description.lpfnWndProc = procedure;
  description.hInstance = instance;
  if (windowClass.iconId != 0) {
    // Shared: the system keeps the icons for as long as the module is loaded.
    const UINT flags = LR_DEFAULTCOLOR | LR_SHARED;
    description.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(windowClass.iconId), IMAGE_ICON,
                   GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), flags));
    description.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(windowClass.iconId), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), flags));
  }
  description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  description.lpszClassName = windowClass.name;
  // A class that an earlier window registered fails with ERROR_CLASS_ALREADY_EXISTS, which counts
  // as success; the earlier registration's procedure and icons stay.
  if (!RegisterClassExW(&description) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  // The object is passed as the creation parameter, which procedure takes up on WM_NCCREATE.
  return CreateWindowExW(placement.exStyle, windowClass.name, placement.title, placement.style,
                         placement.left, placement.top, placement.width, placement.height,
                         placement.owner, nullptr, instance, this) != nullptr;
}

bool Window::createForForm(HINSTANCE instance, const WindowClass& windowClass,
                           WindowPlacement placement, const RECT& area, FormRenderer& renderer,
                           const std::shared_ptr<GdiTextMeasurer>& measurer) {
  renderer.form().setMeasurer(makeTextMeasurer(measurer));
  showForm(&renderer);
  const LONG width = placement.width;
  const LONG height = placement.height;
  // For example, a 1920-wide area at left 0 and an 800-wide window give left 560, while a
  // 2000-wide window gives max(0, -40) = 0.
  placement.left = area.left + std::max(0L, (area.right - area.left - width) / 2);
  placement.top = area.top + std::max(0L, (area.bottom - area.top - height) / 2);
  return create(instance, windowClass, placement);
}

LRESULT CALLBACK Window::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // Messages that arrive before WM_NCCREATE find no user data and go to DefWindowProcW.
    if (auto* self = static_cast<Window*>(creation->lpCreateParams)) {
      self->window_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // The object gets the message before the link is cleared on WM_NCDESTROY, so a derived window
  // still sees that last message.
  const LRESULT result = self->dispatch(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window's last message: the object hears nothing more of it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
  }
  return result;
}

LRESULT Window::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto handled = formMessage(message, wParam, lParam)) return *handled;
  return handleMessage(message, wParam, lParam);
}

std::optional<LRESULT> Window::formMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!renderer_) return std::nullopt;
  // Before the window's own handling of it: the renderer has the window
  // when anything in it is made or drawn.
  if (message == WM_CREATE) renderer_->attach(window_);
  // A message the renderer handles goes no further. Otherwise WM_COMMAND is answered here with 0,
  // whether or not it came from a known control.
  if (auto handled = renderer_->handleMessage(message, wParam, lParam)) return handled;
  if (message != WM_COMMAND) return std::nullopt;
  if (Control* control = renderer_->commandReceived(wParam, lParam)) {
    nativeControlNotified(*control, HIWORD(wParam));
  }
  return 0;
}

LRESULT Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return defaultHandling(message, wParam, lParam);
}

void Window::nativeControlNotified(Control&, WORD) {}

POINT mousePoint(LPARAM lParam) {
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

std::optional<KeyMessage> keyMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     Modifiers modifiers) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool system = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
  // Only WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN and WM_SYSKEYUP pass, and the two flags tell these
  // four apart.
  if (!down && !system && message != WM_KEYUP) return std::nullopt;
  // The modifiers as of this message, read in one call: each GetKeyState is
  // a round trip to the window manager where GetKeyboardState reads them
  // all at once. A state that cannot be read counts as none held.
  BYTE keys[256]{};
  // With Modifiers::LeftOut the array stays zero, so no modifier reads as held.
  if (modifiers == Modifiers::Read && !GetKeyboardState(keys))
    std::fill(std::begin(keys), std::end(keys), BYTE{0});
  // The high bit of a key's state byte is set while that key is down.
  auto held = [&keys](int key) { return (keys[key] & 0x80) != 0; };
  // Bit 30 of lParam: the key was down before this message.
  return KeyMessage{.down = down,
                    .system = system,
                    .key = static_cast<int>(wParam),
                    .repeat = down && (lParam & (1 << 30)) != 0,
                    .ctrl = held(VK_CONTROL),
                    .shift = held(VK_SHIFT),
                    .alt = held(VK_MENU)};
}

int runMessageLoop(int failureCode) {
  return runMessageLoop(failureCode, {});
}

int runMessageLoop(int failureCode, const MessagePreview& preview) {
  MSG message;
  BOOL got;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure, so -1 has to be tested inside the loop.
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return failureCode;
    if (preview && preview(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam carries the code given to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

void processPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Posting the quit again lets runMessageLoop still end with the same code; any messages left
      // stay queued for that loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace forms::win
