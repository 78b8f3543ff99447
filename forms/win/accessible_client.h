// A window's client area for screen readers: answers WM_GETOBJECT with an
// IAccessible whose children are the objects the program's model describes
// for the screen on show, runs their default actions as clicks, and tells
// listeners what changed (NotifyWinEvent). One implementation for both
// programs' windows.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "forms/core/accessible.h"
#include "forms/win/units.h"

namespace forms::win {

class AccessibleClientObject;

// The message a default action is posted as: lParam names the control. A
// default action runs after the screen reader's call has returned, so that a
// command that asks a question (a message box) does not hold that call up.
inline constexpr UINT kAccessibleActionMessage = WM_APP + 0x0A11;

class ClientAccessibility {
 public:
  using Describe = std::function<AccessibleTree()>;
  // `describe` gives the objects of the screen on show; `scale` is the
  // window's (read at each call: it changes with the display);
  // `actionDone` shows what a default action changed.
  ClientAccessibility(Describe describe, const TwipsPerPixel& scale,
                      std::function<void()> actionDone);
  ~ClientAccessibility();
  ClientAccessibility(const ClientAccessibility&) = delete;
  ClientAccessibility& operator=(const ClientAccessibility&) = delete;

  // WM_GETOBJECT for the client area, the posted default actions, and
  // WM_DESTROY (the object given out stops answering; the window handles the
  // message as well). Nothing for any other message.
  std::optional<LRESULT> handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // After the window showed a change: tells listeners of new screens,
  // focus, selection, names, values and states.
  void announceChanges();

  // For the object given out.
  AccessibleTree describe() const { return describe_(); }
  HWND window() const { return window_; }
  // The rectangle of window twips on the screen, in device pixels.
  RECT screenRect(const Rect& twips) const;
  void postAction(const Control* control) const;

 private:
  void disconnect();

  Describe describe_;
  const TwipsPerPixel& scale_;
  std::function<void()> actionDone_;
  HWND window_ = nullptr;
  AccessibleClientObject* object_ = nullptr;  // one reference held, until disconnected
  bool comStarted_ = false;
  AccessibleTree announced_;
};

}  // namespace forms::win
