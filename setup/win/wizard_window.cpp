#include "setup/win/wizard_window.h"

#include "forms/win/units.h"
#include "setup/core/wizard_form.h"

namespace setup::win {

namespace {

constexpr wchar_t kWindowClass[] = L"PelorinSetupWizard";

}  // namespace

WizardWindow::WizardWindow(HINSTANCE instance)
    : instance_(instance),
      scale_(forms::win::screenTwipsPerPixel()),
      measurer_(scale_),
      wizard_(*this),
      renderer_(wizard_.form(), pictures_, scale_) {
  forms::Form& form = wizard_.form();
  form.setMeasurer([this](const forms::Font& font, std::u16string_view text) {
    return measurer_.measure(font, text);
  });
  // The maker's name stands on the system's own button face.
  form("Label17").backColour = GetSysColor(COLOR_BTNFACE);
}

WizardWindow::~WizardWindow() {
  // While the wizard is still here to see its WM_DESTROY.
  if (handle()) DestroyWindow(handle());
}

bool WizardWindow::open(int showCommand) {
  // Centred on the screen, at the design's size in twips.
  const int width = forms::win::toPixels(kWindowSize.width, scale_.x);
  const int height = forms::win::toPixels(kWindowSize.height, scale_.y);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  // A borderless pop-up without a caption; a tool window keeps it off the taskbar.
  if (!create(instance_, {.name = kWindowClass, .iconId = 1},
              {.exStyle = WS_EX_TOOLWINDOW,
               .style = WS_POPUP | WS_CLIPCHILDREN,
               .title = L"",
               .left = left,
               .top = top,
               .width = width,
               .height = height})) {
    return false;
  }
  setOwner(handle());
  renderer_.attach(handle());
  showForm(&renderer_);
  wizard_.load();
  refresh();
  ShowWindow(handle(), showCommand);
  UpdateWindow(handle());
  return true;
}

int WizardWindow::run() {
  return forms::win::runMessageLoop(kExitInstallFailed);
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
  if (handle() && !wizard_.ended()) renderer_.refresh();
}

forms::Control* WizardWindow::controlAt(LPARAM lParam) {
  return renderer_.controlAt(forms::win::mousePoint(lParam));
}

LRESULT WizardWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      // A click is a press and a release on the same control.
      pressed_ = controlAt(lParam);
      SetCapture(handle());
      return 0;
    case WM_LBUTTONUP: {
      ReleaseCapture();
      forms::Control* released = controlAt(lParam);
      if (released && released == pressed_) {
        pressed_ = nullptr;
        wizard_.clickAt(forms::win::toTwips(forms::win::mousePoint(lParam), scale_));
        refresh();
      }
      pressed_ = nullptr;
      return 0;
    }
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
  if (code != BN_CLICKED) return;
  wizard_.nativeClicked(control);
  refresh();
}

}  // namespace setup::win
