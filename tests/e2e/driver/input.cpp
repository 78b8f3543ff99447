#include "tests/e2e/driver/input.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/e2e/driver/wait.h"

namespace e2e {

namespace {

void send(std::vector<INPUT>& inputs, const char* what) {
  const UINT count = static_cast<UINT>(inputs.size());
  if (SendInput(count, inputs.data(), sizeof(INPUT)) != count) {
    throw Failure(std::string("SendInput could not send ") + what + " (" + lastErrorText() + ")");
  }
}

INPUT mouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  return input;
}

// Absolute mouse coordinates run from 0 to 65535 over the virtual screen; the
// system maps them back with x * width / 65536, so round up to land on the
// pixel itself. In 64 bits, so that no screen size can overflow the product.
LONG normalised(LONG value, LONG origin, LONG extent) {
  if (extent <= 0) return 0;
  const long long offset = static_cast<long long>(value) - origin;
  return static_cast<LONG>((offset * 65536 + extent - 1) / extent);
}

bool isExtendedKey(UINT vk) {
  switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
      return true;
    default:
      return false;
  }
}

INPUT keyboard(UINT vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (isExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// While a test drives the mouse, only its own (injected) mouse input counts.
// Each time Wine moves the X pointer for injected input it grabs the pointer
// briefly, and the crossing events of that grab, which Wine's desktop process
// handles a moment later, carry the pointer position from before the move:
// handled, they put the cursor back where it was, and a click sent next lands
// there. A low-level mouse hook on a thread of its own drops every mouse
// event that did not come from SendInput (on a headless display there is no
// other mouse; on a real one, the user's mouse stays out of the test).
class MouseGuard {
 public:
  MouseGuard() = default;
  ~MouseGuard() { stop(); }
  MouseGuard(const MouseGuard&) = delete;
  MouseGuard& operator=(const MouseGuard&) = delete;

  bool active() const { return hooked_; }

  // Starts the hook's thread unless it runs.
  void start() {
    if (thread_) return;
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!ready_) return;
    thread_ = CreateThread(nullptr, 0, run, this, 0, &threadId_);
    if (thread_) WaitForSingleObject(ready_, 5000);
  }

  // Ends the hook's thread, which leaves the desktop with it.
  void stop() {
    if (thread_) {
      PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
      WaitForSingleObject(thread_, 5000);
      CloseHandle(thread_);
      thread_ = nullptr;
    }
    if (ready_) {
      CloseHandle(ready_);
      ready_ = nullptr;
    }
    hooked_ = false;
  }

 private:
  static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
      const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
      if (!(event->flags & LLMHF_INJECTED)) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static DWORD WINAPI run(void* self) {
    auto* guard = static_cast<MouseGuard*>(self);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // a message queue for WM_QUIT
    const HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, filter, GetModuleHandleW(nullptr), 0);
    guard->hooked_ = hook != nullptr;
    SetEvent(guard->ready_);  // also publishes hooked_
    if (!hook) return 1;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnhookWindowsHookEx(hook);
    return 0;
  }

  HANDLE ready_ = nullptr;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  bool hooked_ = false;
};

MouseGuard& theMouseGuard() {
  static MouseGuard guard;
  return guard;
}

void guardTheMouse() {
  MouseGuard& guard = theMouseGuard();
  guard.start();
  if (!guard.active()) throw Failure("could not install the low-level mouse hook");
}

// Wine's GetCursorPos reads the X pointer once the cursor has not moved for
// 100 ms. Checked once: if the X pointer did not follow, programs that ask
// for the cursor position get a wrong one, and the test should say why.
void checkThePointerFollowsOnce(POINT screen) {
  static bool checked = false;
  if (checked) return;
  checked = true;
  pause(Duration{120});
  POINT at{};
  if (GetCursorPos(&at) && (at.x != screen.x || at.y != screen.y)) {
    std::fprintf(stderr,
                 "e2e: the X pointer stays outside Wine's desktop window, so Wine cannot move it;"
                 " GetCursorPos gives (%ld,%ld) instead of (%ld,%ld). Run the test with"
                 " tools/wine-run.sh --desktop, which puts the pointer inside.\n",
                 at.x, at.y, screen.x, screen.y);
  }
}

// A mouse input at `screen`, a point on the virtual screen. Under a busy
// X server Wine may set its pointer back to where the X pointer still was
// after a move; a button carrying its own place lands there all the same.
INPUT mouseAt(DWORD flags, POINT screen) {
  const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const LONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return mouse(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK,
               normalised(screen.x, left, GetSystemMetrics(SM_CXVIRTUALSCREEN)),
               normalised(screen.y, top, GetSystemMetrics(SM_CYVIRTUALSCREEN)));
}

}  // namespace

void moveMouseTo(POINT screen) {
  guardTheMouse();
  const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const LONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const LONG width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const LONG height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (screen.x < left || screen.y < top || screen.x >= left + width || screen.y >= top + height) {
    throw Failure("point (" + std::to_string(screen.x) + "," + std::to_string(screen.y) +
                  ") lies outside the screen");
  }
  // With the low-level hook in place Wine leaves the X pointer where it is
  // for injected moves, and a GetCursorPos 100 ms after the last move reads
  // the X pointer: SetCursorPos moves it along (inside Wine's desktop window).
  if (!SetCursorPos(screen.x, screen.y)) {
    throw Failure("SetCursorPos failed (" + lastErrorText() + ")");
  }
  std::vector<INPUT> move{mouseAt(MOUSEEVENTF_MOVE, screen)};
  send(move, "a mouse move");
  waitUntil(
      [&] {
        POINT at{};
        return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
      },
      "the mouse pointer to reach (" + std::to_string(screen.x) + "," + std::to_string(screen.y) +
          ")");
  checkThePointerFollowsOnce(screen);
}

void leftButtonDown() {
  guardTheMouse();
  std::vector<INPUT> down{mouse(MOUSEEVENTF_LEFTDOWN)};
  send(down, "a left button press");
}

void leftButtonUp() {
  guardTheMouse();
  std::vector<INPUT> up{mouse(MOUSEEVENTF_LEFTUP)};
  send(up, "a left button release");
}

void leftClickAt(POINT screen) {
  // Two clicks on the same spot within the double-click time make a double
  // click (WM_LBUTTONDBLCLK in a CS_DBLCLKS window); a test that clicks twice
  // means two clicks, so the second one waits until it cannot pair up.
  static POINT lastClick{-100000, -100000};
  static DWORD lastClickTime = 0;
  const bool nearby = std::abs(screen.x - lastClick.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(screen.y - lastClick.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  const DWORD since = GetTickCount() - lastClickTime;
  const DWORD doubleClickTime = GetDoubleClickTime();
  if (nearby && since <= doubleClickTime) pause(Duration{doubleClickTime - since + 10});

  moveMouseTo(screen);
  std::vector<INPUT> click{mouseAt(MOUSEEVENTF_LEFTDOWN, screen),
                           mouseAt(MOUSEEVENTF_LEFTUP, screen)};
  send(click, "a left click");
  lastClick = screen;
  lastClickTime = GetTickCount();
}

void leftDoubleClickAt(POINT screen) {
  moveMouseTo(screen);
  std::vector<INPUT> clicks{
      mouseAt(MOUSEEVENTF_LEFTDOWN, screen), mouseAt(MOUSEEVENTF_LEFTUP, screen),
      mouseAt(MOUSEEVENTF_LEFTDOWN, screen), mouseAt(MOUSEEVENTF_LEFTUP, screen)};
  send(clicks, "a double click");
}

void pressKey(UINT virtualKey, Modifiers modifiers) {
  std::vector<INPUT> inputs;
  const std::pair<Modifiers, UINT> held[] = {
      {kCtrl, VK_CONTROL}, {kShift, VK_SHIFT}, {kAlt, VK_MENU}};
  for (const auto& [flag, vk] : held) {
    if (modifiers & flag) inputs.push_back(keyboard(vk, false));
  }
  inputs.push_back(keyboard(virtualKey, false));
  inputs.push_back(keyboard(virtualKey, true));
  for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
    if (modifiers & it->first) inputs.push_back(keyboard(it->second, true));
  }
  send(inputs, "a key stroke");
}

void typeText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (const wchar_t c : text) {
    for (const bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  if (!inputs.empty()) send(inputs, "typed text");
}

void releaseTheMouse() {
  theMouseGuard().stop();
}

}  // namespace e2e
