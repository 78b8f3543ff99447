// The native child windows of a form: one Win32 control for each text box,
// push button, option button, check box and scroll bar, so typing, IME,
// focus and accessibility work as Windows users expect. The form's controls
// stay the truth: sync() makes the windows show what the controls hold, and
// the program passes their notifications back through commandReceived(),
// which copies what the user changed into the controls.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "forms/core/form.h"
#include "forms/win/font_cache.h"
#include "forms/win/gdi.h"
#include "forms/win/handles.h"
#include "forms/win/units.h"

namespace forms::win {

class NativeControls {
 public:
  NativeControls(Form& form, FontCache& fonts, TwipsPerPixel scale);
  NativeControls(const NativeControls&) = delete;
  NativeControls& operator=(const NativeControls&) = delete;
  ~NativeControls();

  // The window whose client area shows the form; the child windows are made
  // in it by the next sync().
  void attach(HWND parent);

  // Makes the missing child windows (all of them, in the form's order, once
  // any native control shows; none before), and places, shows or hides,
  // labels and checks every one as its control says. A child window shows exactly while
  // its control is shown and some of it lies inside its parents. The
  // notifications the windows send meanwhile are not passed on.
  void sync();

  // For WM_COMMAND: the control whose window sent the notification, after
  // copying the window's state into it (the text on EN_CHANGE; on BN_CLICKED
  // the checked state of the button, and of every option button beside it).
  // nullptr when the sender is not one of these windows, or during sync().
  Control* commandReceived(WPARAM wParam, LPARAM lParam);

  // For WM_CTLCOLORSTATIC, WM_CTLCOLORBTN and WM_CTLCOLOREDIT: option
  // buttons, check boxes and text boxes in their control's back and fore
  // colours. nullptr for any other window: the default handling applies.
  HBRUSH controlColour(HDC dc, HWND child);

  HWND windowOf(const Control& control) const;

  // Places and fonts follow `scale` from the next sync() on. Call it after
  // the font cache has changed scale: every window gets its font again.
  void setScale(TwipsPerPixel scale);
  Control* controlOf(HWND window) const;

 private:
  struct Hosted {
    Control* control = nullptr;
    OwnedWindow window;
    bool shown = false;
    RECT rect{};
    RECT visible{};  // the part inside its parents, in the window's own pixels
    HFONT font = nullptr;
    std::u16string text;  // what the window was last given or last reported
    bool checked = false;
  };

  void create(Control& control, bool firstOfParent);
  void update(Hosted& hosted);
  void readText(Hosted& hosted);
  void readChecked(Hosted& hosted);
  HBRUSH brushFor(Colour colour);

  Form& form_;
  FontCache& fonts_;
  TwipsPerPixel scale_;
  HWND parent_ = nullptr;
  // Whether any native control of the form is shown now.
  bool anyShown() const;

  bool syncing_ = false;
  bool classesReady_ = false;
  int nextId_ = 0x4000;
  std::vector<Hosted> hosted_;
  std::map<Colour, GdiObject<HBRUSH>> brushes_;
};

}  // namespace forms::win
