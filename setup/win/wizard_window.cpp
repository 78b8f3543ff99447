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
  if (window_) DestroyWindow(window_);
}

bool WizardWindow::open(int showCommand) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(1));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&windowClass)) return false;

  // Centred on the screen, at the design's size in twips.
  const int width = forms::win::toPixels(kWindowSize.width, scale_.x);
  const int height = forms::win::toPixels(kWindowSize.height, scale_.y);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  // A borderless pop-up without a caption; a tool window keeps it off the taskbar.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP | WS_CLIPCHILDREN, left,
                            top, width, height, nullptr, nullptr, instance_, this);
  if (!window_) return false;
  setOwner(window_);
  renderer_.attach(window_);
  wizard_.load();
  refresh();
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  return true;
}

int WizardWindow::run() {
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) return kExitInstallFailed;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void WizardWindow::processPendingMessages() {
  // Show what the wizard changed before handling what waits.
  refresh();
  if (window_) UpdateWindow(window_);
  PlatformShell::processPendingMessages();
}

void WizardWindow::endProgram(int exitCode) {
  exitCode_ = exitCode;
  if (window_) {
    DestroyWindow(window_);  // WM_DESTROY posts the quit message
  } else {
    PostQuitMessage(exitCode);
  }
}

void WizardWindow::refresh() {
  if (window_ && !wizard_.ended()) renderer_.refresh();
}

LRESULT CALLBACK WizardWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<WizardWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self || !self->window_) return DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

forms::Control* WizardWindow::controlAt(LPARAM lParam) {
  const POINT pixel{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return renderer_.controlAt(pixel);
}

LRESULT WizardWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto handled = renderer_.handleMessage(message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_LBUTTONDOWN:
      // A click is a press and a release on the same control.
      pressed_ = controlAt(lParam);
      SetCapture(window_);
      return 0;
    case WM_LBUTTONUP: {
      ReleaseCapture();
      forms::Control* released = controlAt(lParam);
      if (released && released == pressed_) {
        pressed_ = nullptr;
        const POINT pixel{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        wizard_.clickAt(forms::win::toTwips(pixel, scale_));
        refresh();
      }
      pressed_ = nullptr;
      return 0;
    }
    case WM_COMMAND:
      command(wParam, lParam);
      return 0;
    case WM_CLOSE:
      // Alt+F4 and the system's close requests go the way of the close box.
      wizard_.closeBox();
      refresh();
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      setOwner(nullptr);
      PostQuitMessage(exitCode_);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void WizardWindow::command(WPARAM wParam, LPARAM lParam) {
  forms::Control* control = renderer_.commandReceived(wParam, lParam);
  if (!control || HIWORD(wParam) != BN_CLICKED) return;
  wizard_.nativeClicked(*control);
  refresh();
}

}  // namespace setup::win
