// The base of the programs' windows: registers the window class, finds the
// C++ object behind each message, and hands a form's painting and its native
// controls' notifications to the form's renderer. With it, the thread's
// message loop and the pump of waiting messages.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "forms/core/key_message.h"

namespace forms {
struct Control;
}

namespace forms::win {

class FormRenderer;
class GdiTextMeasurer;

// What a window class is made of. The cursor is the arrow.
struct WindowClass {
  const wchar_t* name = nullptr;
  UINT style = 0;  // CS_DBLCLKS for windows that take double clicks
  // The icon resource of the module, in its large and small sizes; 0 for
  // the system's default icon.
  WORD iconId = 0;
};

// Where and how a window is made.
struct WindowPlacement {
  DWORD exStyle = 0;
  DWORD style = WS_OVERLAPPEDWINDOW;
  const wchar_t* title = L"";
  // The outer rectangle, in screen pixels.
  int left = CW_USEDEFAULT;
  int top = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;
  // The owner of a pop-up: Windows keeps owned windows off the taskbar.
  HWND owner = nullptr;
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window; nullptr before create() and once it is destroyed.
  HWND handle() const { return window_; }

 protected:
  Window() = default;
  // A window still there is destroyed, without reaching the object any more:
  // the derived object is gone by now. A derived window that wants to see
  // its own WM_DESTROY destroys the window in its own destructor.
  virtual ~Window();

  // Registers the class (once per process: a second window of the class
  // takes the registration there is) and makes the window, with this object
  // receiving its messages from WM_NCCREATE on. False when Windows refused.
  bool create(HINSTANCE instance, const WindowClass& windowClass, const WindowPlacement& placement);

  // Makes the window of a program's form, the same way in every program:
  // the form measures its captions with `measurer`, the renderer shows it
  // from the window's first message on (showForm) and takes the window on
  // WM_CREATE, and the window is centred on `area` (screen pixels) at the
  // size `placement` gives; one larger than the area keeps its top-left
  // corner on it. False when Windows refused.
  bool createForForm(HINSTANCE instance, const WindowClass& windowClass, WindowPlacement placement,
                     const RECT& area, FormRenderer& renderer,
                     const std::shared_ptr<GdiTextMeasurer>& measurer);

  // From now on the window's painting, background erasing and native
  // controls' colours are the renderer's, and a native control's
  // WM_COMMAND reaches nativeControlNotified(). Called before create(), the
  // renderer sees every message and takes the window on WM_CREATE; nullptr
  // stops it.
  void showForm(FormRenderer* renderer) { renderer_ = renderer; }

  // Every message not handled by the form's renderer; the default hands it
  // to DefWindowProcW.
  virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A native control of the form told the window something (the WM_COMMAND
  // notification code, BN_CLICKED for a click).
  virtual void nativeControlNotified(Control& control, WORD code);

  LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> formMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  FormRenderer* renderer_ = nullptr;
};

// The client pixel a mouse message's lParam names. Signed: with the mouse
// captured, a point left of or above the client area is negative.
POINT mousePoint(LPARAM lParam);

// Whether keyMessage reads the modifiers held. Reading them is a round trip
// to the window manager, under Wine the costliest step of a key press (0.1 to
// 0.4 ms): a program leaves them out for a key they make no difference to.
enum class Modifiers { Read, LeftOut };

// A key message as the models take it, with the modifiers held as of it
// (none held when they are left out); nothing for a message that is no key
// press or release.
std::optional<KeyMessage> keyMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     Modifiers modifiers = Modifiers::Read);

// Runs this thread's message loop until WM_QUIT and returns the quit
// message's code; `failureCode` when the loop cannot get a message.
int runMessageLoop(int failureCode);

// A look at each message before it is translated and dispatched; true when
// it took the message, which then goes no further (a key a window handles
// for its focused child, the way a dialog does).
using MessagePreview = std::function<bool(const MSG&)>;

// The message loop with a look at each message first.
int runMessageLoop(int failureCode, const MessagePreview& preview);

// Handles every message waiting for this thread's windows and returns. A
// WM_QUIT among them ends the pump and is posted again, for the message loop
// to end on.
void processPendingMessages();

}  // namespace forms::win
