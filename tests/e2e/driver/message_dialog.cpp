/*
 * Reads a message box shown by the program under test and answers it. find and waitFor take the
 * first visible "#32770" top-level window of the process. Text, buttons and the default button
 * come from its child controls and from dialog messages. icon() tells the standard icon apart by
 * rendering each system icon itself and comparing those pixels with a screenshot of the box's icon
 * control. Every answering method ends in waitClosed, which waits for the box to go and then has
 * its owner repaint the area the box covered.
 */
#include "tests/e2e/driver/message_dialog.h"

#include "tests/e2e/driver/screenshot.h"

namespace e2e {

namespace {

constexpr int kMessageTextId = 0xFFFF;  // the static control that holds a message box's text

// Compared without regard to case, so "static" and "Static" both match.
bool isClass(const Window& window, const wchar_t* name) {
  return _wcsicmp(window.className().c_str(), name) == 0;
}

LONG styleOf(const Window& window) {
  return GetWindowLongW(window.handle(), GWL_STYLE);
}

// The visible SS_ICON static of a dialog, if it has one.
std::optional<Window> iconStatic(const Window& dialog) {
  // The first visible SS_ICON static among the children wins; hidden ones are skipped.
  for (const Window& control : dialog.children()) {
    if (control.visible() && isClass(control, L"Static") &&
        (styleOf(control) & SS_TYPEMASK) == SS_ICON) {
      return control;
    }
  }
  return std::nullopt;
}

struct StandardIcon {
  MessageIcon kind;
  const wchar_t* resource;
};
// These are the candidates icon() tries in this order; when two match equally the earlier entry
// wins, because icon() replaces its best only on a strictly greater share.
const StandardIcon kStandardIcons[] = {
    {MessageIcon::Question, IDI_QUESTION},
    {MessageIcon::Warning, IDI_WARNING},
    {MessageIcon::Error, IDI_ERROR},
    {MessageIcon::Information, IDI_INFORMATION},
};

// Draws a system icon at the given size onto a background colour and
// returns the pixels, rows top to bottom.
std::vector<COLORREF> renderIcon(const wchar_t* resource, int size, COLORREF background) {
  // Stays empty when the icon cannot be loaded, a DC or bitmap cannot be made, or drawing fails;
  // iconMatch then reports 0.
  std::vector<COLORREF> pixels;
  const HICON icon = LoadIconW(nullptr, resource);  // shared: not to be destroyed
  const HDC screen = GetDC(nullptr);
  const HDC memory = screen ? CreateCompatibleDC(screen) : nullptr;
  const HBITMAP bitmap = screen ? CreateCompatibleBitmap(screen, size, size) : nullptr;
  if (icon && memory && bitmap) {
    // The previous object is selected back in before the bitmap is deleted, since GDI does not
    // delete a bitmap still selected into a DC.
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, size, size};
    if (brush) {
      // Filling first gives transparent pixels the background colour, which is how iconMatch tells
      // them from opaque ones.
      FillRect(memory, &all, brush);
      DeleteObject(brush);
    }
    if (DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL)) {
      pixels.reserve(static_cast<size_t>(size) * size);
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(memory, x, y));
      }
    }
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  if (screen) ReleaseDC(nullptr, screen);
  return pixels;
}

// The share of the icon's opaque pixels (those the same on black and on
// white) that the screen shows in the same colour.
double iconMatch(const Screenshot& shot, const wchar_t* resource, int size) {
  const std::vector<COLORREF> onBlack = renderIcon(resource, size, RGB(0, 0, 0));
  const std::vector<COLORREF> onWhite = renderIcon(resource, size, RGB(255, 255, 255));
  // If either render failed there is nothing to compare, so the icon counts as not matching at
  // all.
  if (onBlack.empty() || onWhite.size() != onBlack.size()) return 0;
  int opaque = 0;
  int same = 0;
  // The loops stop at the smaller of icon and screenshot, so a control smaller than the icon
  // compares only the overlapping part; the icon is compared at the control's top-left corner.
  for (int y = 0; y < size && y < shot.height(); ++y) {
    for (int x = 0; x < size && x < shot.width(); ++x) {
      const size_t i = static_cast<size_t>(y) * size + x;
      // A pixel that differs between the black and white renders is transparent or blended, so its
      // screen colour depends on the box's background and it is left out.
      if (onBlack[i] != onWhite[i]) continue;
      ++opaque;
      same += shot.pixel(Pixel{x, y}) == onBlack[i];
    }
  }
  // Example: a 32-pixel icon with 700 opaque pixels, 665 of them matching, gives 0.95. No opaque
  // pixels gives 0.
  return opaque ? static_cast<double>(same) / opaque : 0;
}

}  // namespace

const char* iconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return "none";
    case MessageIcon::Question:
      return "question";
    case MessageIcon::Warning:
      return "warning";
    case MessageIcon::Error:
      return "error";
    case MessageIcon::Information:
      return "information";
  }
  return "?";
}

std::optional<MessageDialog> MessageDialog::find(const Process& process) {
  // The empty title matches any title; front() is the first window EnumWindows reported, the one
  // highest in Z order.
  const std::vector<Window> dialogs = process.windows({L"#32770", L""});
  if (dialogs.empty()) return std::nullopt;
  return MessageDialog(dialogs.front());
}

MessageDialog MessageDialog::waitFor(const Process& process, Duration timeout) {
  return MessageDialog(process.waitForWindow({L"#32770", L""}, timeout));
}

std::wstring MessageDialog::title() const {
  return window_.title();
}

std::wstring MessageDialog::text() const {
  return window_.child(kMessageTextId).title();
}

std::vector<DialogButton> MessageDialog::buttons() const {
  std::vector<DialogButton> list;
  for (const Window& control : window_.children()) {
    // Hidden buttons are left out, so callers see only what the user could click.
    if (!control.visible() || !isClass(control, L"Button")) continue;
    // Only the type bits of the style are compared, so a button counts as default only while it is
    // drawn as the default push button.
    const bool isDefault = (styleOf(control) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // The control id is what press, click and button(id) look a button up by.
    list.push_back({GetDlgCtrlID(control.handle()), control.title(), isDefault, control});
  }
  return list;
}

std::vector<std::wstring> MessageDialog::buttonCaptions() const {
  std::vector<std::wstring> captions;
  for (const DialogButton& button : buttons()) captions.push_back(button.caption);
  return captions;
}

std::optional<int> MessageDialog::defaultButton() const {
  // The buttons' styles decide first; the dialog itself is asked with DM_GETDEFID only when no
  // button is drawn as default.
  for (const DialogButton& button : buttons()) {
    if (button.isDefault) return button.id;
  }
  DWORD_PTR answer = 0;
  // SMTO_ABORTIFHUNG with a 2000 ms limit keeps a hung program from blocking the test; DC_HASDEFID
  // in the high word marks a valid id in the low word.
  if (SendMessageTimeoutW(window_.handle(), DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) &&
      HIWORD(answer) == DC_HASDEFID) {
    return LOWORD(answer);
  }
  return std::nullopt;
}

bool MessageDialog::hasIcon() const {
  const std::optional<Window> icon = iconStatic(window_);
  if (!icon) return false;
  DWORD_PTR handle = 0;
  // A static can have the SS_ICON style with no icon set, which STM_GETICON reports as a null
  // handle.
  return SendMessageTimeoutW(icon->handle(), STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &handle) &&
         handle != 0;
}

MessageIcon MessageDialog::icon() const {
  if (!hasIcon()) return MessageIcon::None;
  // Only the icon control's client area is captured, so pixel (0,0) of the shot is its top-left
  // corner.
  const RECT area = iconStatic(window_)->clientRect();
  // The system's large-icon width is used as both width and height of each render.
  const int size = GetSystemMetrics(SM_CXICON);
  const Screenshot shot = Screenshot::ofRect(area);
  // None remains unless some icon matches on more than 90 percent of its opaque pixels.
  MessageIcon best = MessageIcon::None;
  double bestMatch = 0.9;  // anti-aliased edges may differ; the body must match
  for (const StandardIcon& candidate : kStandardIcons) {
    const double match = iconMatch(shot, candidate.resource, size);
    if (match > bestMatch) {
      bestMatch = match;
      best = candidate.kind;
    }
  }
  return best;
}

DialogButton MessageDialog::button(int id) const {
  for (const DialogButton& candidate : buttons()) {
    if (candidate.id == id) return candidate;
  }
  // An id not among the visible buttons fails the test, naming the box.
  throw Failure("message box " + window_.describe() + " has no button with id " +
                std::to_string(id));
}

void MessageDialog::press(int buttonId) const {
  const DialogButton target = button(buttonId);
  DWORD_PTR ignored = 0;
  // BM_CLICK makes the button act as if clicked, without moving the pointer.
  if (!SendMessageTimeoutW(target.window.handle(), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000,
                           &ignored) &&
      window_.exists()) {
    throw Failure("message box " + window_.describe() + " did not take BM_CLICK");
  }
  waitClosed();
}

void MessageDialog::click(int buttonId) const {
  const DialogButton target = button(buttonId);
  const SIZE size = target.window.clientSize();
  // Client coordinates of the button's middle, e.g. (40,11) for an 80x23 button.
  target.window.click(Pixel{size.cx / 2, size.cy / 2});
  waitClosed();
}

void MessageDialog::pressReturn() const {
  window_.key(VK_RETURN);
  waitClosed();
}

void MessageDialog::pressEscape() const {
  window_.key(VK_ESCAPE);
  waitClosed();
}

void MessageDialog::waitClosed(Duration timeout) const {
  // The owner was read in the constructor, while the box still existed and GetWindow could still
  // find it.
  window_.waitUntilGone(timeout);
  // The box uncovered part of the program's window, which the display shows
  // again only once the program has painted it anew.
  if (owner_) Window(owner_).repaint();
}

}  // namespace e2e
