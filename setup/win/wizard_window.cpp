#include "setup/win/wizard_window.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "forms/core/display_scale.h"
#include "forms/win/display_dpi.h"
#include "forms/win/units.h"
#include "setup/core/wizard_accessible.h"
#include "setup/core/wizard_form.h"

namespace setup::win {

namespace {

constexpr wchar_t kWindowClass[] = L"PelorinSetupWizard";

// The wizard's design pixels (15 twips) as device pixels on a monitor at
// `dpi`: dpi / 96, less when the window would not fit in the work area.
forms::win::TwipsPerPixel scaleOn(const forms::win::MonitorArea& monitor, int dpi) {
  const forms::Size work{monitor.work.right - monitor.work.left,
                         monitor.work.bottom - monitor.work.top};
  const forms::Size needed{
      static_cast<std::int32_t>(std::lround(kWindowSize.width / forms::kDesignTwipsPerPixel)),
      static_cast<std::int32_t>(std::lround(kWindowSize.height / forms::kDesignTwipsPerPixel))};
  return forms::win::twipsPerPixelFor(forms::designScale(dpi, work, needed));
}

forms::win::MonitorArea primaryMonitor() {
  return forms::win::monitorAt(POINT{0, 0});
}

}  // namespace

WizardWindow::WizardWindow(HINSTANCE instance)
    : WizardWindow(instance, forms::win::monitorDpi(primaryMonitor().monitor)) {}

WizardWindow::WizardWindow(HINSTANCE instance, int dpi)
    : instance_(instance),
      scale_(scaleOn(primaryMonitor(), dpi)),
      measurer_(std::make_shared<forms::win::GdiTextMeasurer>(scale_)),
      wizard_(*this),
      renderer_(wizard_.form(), pictures_, scale_),
      accessibility_([this] { return describeWizard(wizard_); }, scale_, [this] { refresh(); }) {
  // The maker's name stands on the system's own button face.
  wizard_.controls().makerName.backColour = GetSysColor(COLOR_BTNFACE);
}

WizardWindow::~WizardWindow() {
  // While the wizard is still here to see its WM_DESTROY.
  if (handle()) DestroyWindow(handle());
}

bool WizardWindow::open(int showCommand) {
  // A borderless pop-up without a caption, kept off the taskbar by its
  // hidden owner and, where that window could not be made, by being a tool
  // window; centred on the primary monitor at the design's size in twips.
  hiddenOwner_.reset(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     instance_, nullptr));
  if (!createForForm(instance_, {.name = kWindowClass, .iconId = 1},
                     {.exStyle = WS_EX_TOOLWINDOW,
                      .style = WS_POPUP | WS_CLIPCHILDREN,
                      .title = L"",
                      .width = forms::win::toPixels(kWindowSize.width, scale_.x),
                      .height = forms::win::toPixels(kWindowSize.height, scale_.y),
                      .owner = hiddenOwner_.get()},
                     primaryMonitor().whole, renderer_, measurer_)) {
    return false;
  }
  setOwner(handle());
  wizard_.load();
  refresh();
  ShowWindow(handle(), showCommand);
  UpdateWindow(handle());
  return true;
}

int WizardWindow::run() {
  return forms::win::runMessageLoop(kExitInstallFailed,
                                    [this](const MSG& message) { return routeKey(message); });
}

bool WizardWindow::routeKey(const MSG& message) {
  if (!handle() || wizard_.ended()) return false;
  if (message.hwnd != handle() && !IsChild(handle(), message.hwnd)) return false;
  const std::optional<forms::KeyMessage> key =
      forms::win::keyMessage(message.message, message.wParam, message.lParam);
  if (!key) return false;
  bool pressed = false;
  const bool taken = keyRouting_.route(*key, [this, &pressed](WizardKey wizardKey) {
    pressed = true;
    return wizard_.press(wizardKey);
  });
  if (pressed) refresh();
  return taken;
}

void WizardWindow::processPendingMessages() {
  // Show what the wizard changed before handling what waits.
  refresh();
  if (handle()) UpdateWindow(handle());
  PlatformShell::processPendingMessages();
}

void WizardWindow::endProgram(int exitCode) {
  exitCode_ = exitCode;
  if (handle()) {
    DestroyWindow(handle());  // WM_DESTROY posts the quit message
  } else {
    PostQuitMessage(exitCode);
  }
}

void WizardWindow::focusControl(const forms::Control& control) {
  if (HWND native = renderer_.nativeWindow(control)) SetFocus(native);
}

void WizardWindow::refresh() {
  if (!handle() || wizard_.ended()) return;
  const WizardKeyboard::Focus focus = wizard_.focus();
  renderer_.setFocusMark(focus.markRect);
  renderer_.refresh();
  followFocus(focus.control);
  accessibility_.announceChanges();
}

void WizardWindow::followFocus(const forms::Control* focused) {
  // While a message box or the folder picker is up, the keyboard is theirs;
  // the window's own focus is set again when it is active once more.
  if (GetActiveWindow() != handle()) return;
  HWND wanted = handle();
  if (focused) {
    HWND native = renderer_.nativeWindow(*focused);
    if (native && IsWindowVisible(native)) wanted = native;
  }
  if (GetFocus() != wanted) SetFocus(wanted);
}

void WizardWindow::dpiChanged(int dpi, const RECT& suggested) {
  // Everything a start on that monitor does: the scale (less where the work
  // area is too small), the captions measured at it, fonts, pictures and
  // native controls. The window takes the design's size at that scale, at
  // the place Windows suggests; the size Windows suggests follows the dpi
  // alone and is too large where the work area limits the scale. Where
  // Windows refuses the new size, the form stays at the scale that fits the
  // window as it is.
  const forms::win::TwipsPerPixel scale = scaleOn(forms::win::monitorOf(suggested), dpi);
  if (!SetWindowPos(handle(), nullptr, suggested.left, suggested.top,
                    forms::win::toPixels(kWindowSize.width, scale.x),
                    forms::win::toPixels(kWindowSize.height, scale.y),
                    SWP_NOZORDER | SWP_NOACTIVATE)) {
    return;
  }
  scale_ = scale;
  measurer_->setScale(scale_);
  wizard_.displayChanged();
  renderer_.setScale(scale_);
  refresh();
}

forms::Point WizardWindow::twipsAt(LPARAM lParam) const {
  return forms::win::toTwips(forms::win::mousePoint(lParam), scale_);
}

LRESULT WizardWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto handled = accessibility_.handleMessage(handle(), message, wParam, lParam)) {
    return *handled;
  }
  switch (message) {
    case WM_LBUTTONDOWN:
      wizard_.mouseDown(twipsAt(lParam));
      SetCapture(handle());
      refresh();
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == handle()) {
        wizard_.mouseMove(twipsAt(lParam));
        refresh();
      }
      return 0;
    case WM_LBUTTONUP: {
      const forms::Point point = twipsAt(lParam);
      const bool click = wizard_.mouseUp(point);
      ReleaseCapture();  // before the command, which may show a message box
      if (click) wizard_.clickAt(point);
      refresh();
      return 0;
    }
    case WM_DPICHANGED:
      dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      wizard_.pressLost();
      refresh();
      return 0;
    case WM_NCHITTEST: {
      // The drawn title bar moves the window, as a real one would.
      const LRESULT hit = defaultHandling(message, wParam, lParam);
      POINT point = forms::win::mousePoint(lParam);
      if (hit == HTCLIENT && ScreenToClient(handle(), &point) &&
          wizard_.isTitleBar(forms::win::toTwips(point, scale_))) {
        return HTCAPTION;
      }
      return hit;
    }
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONUP:
      // Neither maximising nor a system menu: dragging is all the bar does.
      if (wParam == HTCAPTION) return 0;
      return defaultHandling(message, wParam, lParam);
    case WM_SETFOCUS:
      // Back from a message box or the folder picker: the focus returns to
      // the wizard's control.
      followFocus(wizard_.focus().control);
      return 0;
    case WM_CLOSE:
      // Alt+F4 and the system's close requests go the way of the close box.
      wizard_.closeBox();
      refresh();
      return 0;
    case WM_DESTROY:
      setOwner(nullptr);
      PostQuitMessage(exitCode_);
      return 0;
    default:
      return defaultHandling(message, wParam, lParam);
  }
}

void WizardWindow::nativeControlNotified(forms::Control& control, WORD code) {
  HWND native = renderer_.nativeWindow(control);
  if (code == EN_SETFOCUS) {
    // A click into the folder box.
    wizard_.nativeFocused(control);
  } else if (code == BN_CLICKED) {
    // A button takes the focus when it is clicked: the wizard's focus goes
    // with it once its command has run.
    wizard_.nativeClicked(control, native && GetFocus() == native);
  } else {
    return;
  }
  refresh();
}

}  // namespace setup::win
