/*
 * Mirrors the form's native controls as Win32 child windows of one parent. sync() walks the
 * control tree depth first and makes the missing windows. update() then pushes each control's
 * place, clip region, font, text, check and scroll range into its window, skipping steps whose
 * values match the cached Hosted fields. commandReceived() works the other way, copying edited
 * text or check states back into the controls. It is ignored while syncing_ is set, so the
 * windows' echoes of our own changes are dropped. Brushes for control colours are cached per
 * colour in brushes_.
 */
#include "forms/win/native_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "forms/win/common_controls.h"
#include "forms/win/painters.h"

namespace forms::win {

namespace {

struct WindowClassAndStyle {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

// Maps a control kind to a window class and styles; a null className means the kind gets no
// window, and create() skips it. A read-only or vertically scrolling text box is always made
// multi-line, since ES_READONLY and WS_VSCROLL are added only on that branch.
WindowClassAndStyle classAndStyle(const Control& control) {
  const DWORD child = WS_CHILD | WS_TABSTOP;
  switch (control.kind) {
    case ControlKind::TextBox: {
      DWORD style = child;
      if (control.multiLine || control.readOnly || control.verticalScroll) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
        if (control.readOnly) style |= ES_READONLY;
        if (control.verticalScroll) style |= WS_VSCROLL;
      } else {
        style |= ES_AUTOHSCROLL;
      }
      return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case ControlKind::Button:
      return {L"BUTTON", child | BS_PUSHBUTTON, 0};
    case ControlKind::OptionButton:
      return {L"BUTTON", child | BS_AUTORADIOBUTTON, 0};
    case ControlKind::CheckBox:
      return {L"BUTTON", child | BS_AUTOCHECKBOX, 0};
    case ControlKind::ScrollBar:
      return {L"SCROLLBAR", child | SBS_VERT, 0};
    default:
      return {nullptr, 0, 0};
  }
}

bool showsCheck(const Control& control) {
  return control.kind == ControlKind::OptionButton || control.kind == ControlKind::CheckBox;
}

const std::u16string& shownText(const Control& control) {
  return control.kind == ControlKind::TextBox ? control.text : control.caption;
}

// The buffer holds the length plus a terminator, then shrinks to the count actually copied, so
// text that got shorter between the two calls is not padded with nulls; a failed copy gives an
// empty string.
std::u16string windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

bool sameRect(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

}  // namespace

NativeControls::NativeControls(Form& form, FontCache& fonts, TwipsPerPixel scale)
    : form_(form), fonts_(fonts), scale_(scale) {}

NativeControls::~NativeControls() {
  // The windows go before the fonts and brushes they use.
  hosted_.clear();
}

// Attaching the same parent again keeps the windows. A new parent destroys the old children (any
// that died with their old parent are left be), and the next sync() makes them again under the new
// one.
void NativeControls::attach(HWND parent) {
  if (parent == parent_) return;
  hosted_.clear();
  parent_ = parent;
}

HWND NativeControls::windowOf(const Control& control) const {
  for (const Hosted& hosted : hosted_) {
    if (hosted.control == &control) return hosted.window.get();
  }
  return nullptr;
}

Control* NativeControls::controlOf(HWND window) const {
  if (!window) return nullptr;
  for (const Hosted& hosted : hosted_) {
    if (hosted.window.get() == window) return hosted.control;
  }
  return nullptr;
}

// Iterative depth-first walk that stops at the first native control the form shows; it also looks
// into the children of hidden controls, leaving visibility to form_.isShown.
bool NativeControls::anyShown() const {
  std::vector<const Control*> pending{&form_.root()};
  while (!pending.empty()) {
    const Control* parent = pending.back();
    pending.pop_back();
    for (const Control* child : parent->children) {
      if (child->isNative() && form_.isShown(*child)) return true;
      if (!child->children.empty()) pending.push_back(child);
    }
  }
  return false;
}

void NativeControls::sync() {
  // Nothing happens until attach() has given a parent that still exists.
  if (!parent_ || !IsWindow(parent_)) return;
  // The windows, and the common controls library behind them, wait until a
  // native control first shows: a form that starts without one (the
  // reader's start screen) shows that much sooner.
  if (hosted_.empty()) {
    if (!anyShown()) return;
    // The common-controls 6 classes, themed as the program's manifest asks.
    if (!classesReady_) classesReady_ = initCommonControls(ICC_STANDARD_CLASSES);
  }
  // While set, commandReceived() ignores the notifications that SetWindowTextW and BM_SETCHECK
  // send back during this pass.
  syncing_ = true;
  // Windows are made in stacking order, depth first, so the tab order and the
  // option button groups follow the form; the first native control of each
  // parent starts a group.
  std::vector<Control*> pending{&form_.root()};
  while (!pending.empty()) {
    Control* parent = pending.back();
    pending.pop_back();
    bool first = true;
    for (Control* child : parent->children) {
      if (!child->isNative()) continue;
      if (!windowOf(*child)) create(*child, first);
      // first clears after the first native child even when that child already had a window or got
      // none, so WS_GROUP only goes to the first in order.
      first = false;
    }
    // Children are pushed in reverse so the stack pops them in their own order: for children A and
    // B that both have children, A's whole subtree is handled before B's.
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
      if (!(*it)->children.empty()) pending.push_back(*it);
    }
  }
  // Runs after all windows are made, and covers windows made in earlier passes too.
  for (Hosted& hosted : hosted_) update(hosted);
  syncing_ = false;
}

void NativeControls::create(Control& control, bool firstOfParent) {
  const WindowClassAndStyle kind = classAndStyle(control);
  if (!kind.className) return;
  const DWORD style = kind.style | (firstOfParent ? WS_GROUP : 0);
  // Ids count up from 0x4000, one per window made; nothing here gives an id back.
  const int id = nextId_++;
  HWND window = CreateWindowExW(kind.exStyle, kind.className, L"", style, 0, 0, 0, 0, parent_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) return;  // the control then shows nothing; the form still works
  Hosted hosted;
  hosted.control = &control;
  hosted.window.reset(window);
  hosted.text = u"\x1";  // differs from any text, so the first update sets it
  // Starting with the opposite of the control's check forces the first update() to send
  // BM_SETCHECK.
  hosted.checked = !control.checked;
  hosted_.push_back(std::move(hosted));
}

// Clearing the cached rect and visible area makes update() place and clip each window again,
// unless the new values equal the zeroed ones.
void NativeControls::setScale(TwipsPerPixel scale) {
  scale_ = scale;
  for (Hosted& hosted : hosted_) {
    hosted.font = nullptr;  // deleted with the cache's old fonts
    hosted.rect = {};
    hosted.visible = {};
  }
  sync();
}

void NativeControls::update(Hosted& hosted) {
  Control& control = *hosted.control;
  HWND window = hosted.window.get();
  // The window may already have gone with its parent.
  if (!IsWindow(window)) return;

  // Where it is, and how much of it its parents leave uncovered.
  const RECT rect = pixelRect(form_, control, scale_);
  RECT visible = insideParents(form_, control, scale_, rect);
  const bool show = form_.isShown(control) && !isEmpty(visible);
  // Moves the visible part into the window's own pixels, as SetWindowRgn expects: with rect
  // {100,50,200,80} and visible {120,50,200,80}, the region becomes {20,0,100,30}.
  OffsetRect(&visible, -rect.left, -rect.top);

  if (!sameRect(rect, hosted.rect) || show != hosted.shown) {
    if (!show && GetFocus() == window) SetFocus(parent_);  // keys go on to the window
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    hosted.rect = rect;
    hosted.shown = show;
  }
  const RECT whole{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  if (!sameRect(visible, hosted.visible)) {
    // A region is set only on a shown window that is partly covered; a hidden or fully uncovered
    // window has its region removed.
    if (show && !sameRect(visible, whole)) {
      HRGN region = CreateRectRgnIndirect(&visible);
      // The window owns the region once it is set; it is ours to delete otherwise.
      if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
    } else {
      SetWindowRgn(window, nullptr, TRUE);
    }
    hosted.visible = visible;
  }

  // A font the cache cannot give leaves the window's last font in place.
  HFONT font = fonts_.get(control.font);
  if (font && font != hosted.font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    hosted.font = font;
  }

  if (control.kind == ControlKind::ScrollBar) {
    // The maximum is raised to the minimum when smaller, so a range of 10..5 becomes 10..10. Range
    // and position are sent on every update.
    SCROLLINFO info{sizeof(info),
                    SIF_RANGE | SIF_POS,
                    control.minimum,
                    std::max(control.minimum, control.maximum),
                    0,
                    control.value,
                    0};
    SetScrollInfo(window, SB_CTL, &info, TRUE);
    // Scroll bars carry no text or check.
    return;
  }

  const std::u16string& text = shownText(control);
  // hosted.text also holds what readText() last read, so text the user typed is not written back
  // into the window.
  if (text != hosted.text) {
    SetWindowTextW(window, reinterpret_cast<const wchar_t*>(text.c_str()));
    hosted.text = text;
  }
  if (showsCheck(control) && control.checked != hosted.checked) {
    SendMessageW(window, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    hosted.checked = control.checked;
  }
}

// Copies into both the cache and the control, so the next update() finds them equal and leaves the
// window alone.
void NativeControls::readText(Hosted& hosted) {
  hosted.text = windowText(hosted.window.get());
  hosted.control->text = hosted.text;
}

void NativeControls::readChecked(Hosted& hosted) {
  hosted.checked = SendMessageW(hosted.window.get(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  hosted.control->checked = hosted.checked;
}

// The sender comes in lParam and the notification code in the high word of wParam. A known window
// with another code still returns its control, with nothing copied.
Control* NativeControls::commandReceived(WPARAM wParam, LPARAM lParam) {
  if (syncing_) return nullptr;
  HWND sender = reinterpret_cast<HWND>(lParam);
  auto it = std::find_if(hosted_.begin(), hosted_.end(),
                         [sender](const Hosted& h) { return h.window.get() == sender; });
  if (!sender || it == hosted_.end()) return nullptr;
  Control& control = *it->control;
  const UINT code = HIWORD(wParam);
  if (control.kind == ControlKind::TextBox && code == EN_CHANGE) {
    readText(*it);
  } else if (showsCheck(control) && code == BN_CLICKED) {
    readChecked(*it);
    if (control.kind == ControlKind::OptionButton) {
      // An automatic option button clears the others of its group itself.
      for (Hosted& other : hosted_) {
        // Only option buttons under the same form parent whose windows still exist are read again;
        // the others keep their last state.
        if (&other != &*it && other.control->kind == ControlKind::OptionButton &&
            other.control->parent == control.parent && IsWindow(other.window.get())) {
          readChecked(other);
        }
      }
    }
  }
  return &control;
}

// One brush per colour, made on first use. A failed CreateSolidBrush is cached as none, so that
// colour keeps giving nullptr.
HBRUSH NativeControls::brushFor(Colour colour) {
  auto it = brushes_.find(colour);
  if (it == brushes_.end()) {
    it = brushes_.emplace(colour, GdiObject<HBRUSH>(CreateSolidBrush(colour))).first;
  }
  return it->second.get();
}

// Setting the text and back colours on dc and returning the brush makes the child paint in its
// control's colours. Push buttons and scroll bars get nullptr.
HBRUSH NativeControls::controlColour(HDC dc, HWND child) {
  const Control* control = controlOf(child);
  if (!control || !(showsCheck(*control) || control->kind == ControlKind::TextBox)) return nullptr;
  HBRUSH brush = brushFor(control->backColour);
  if (!brush) return nullptr;
  SetTextColor(dc, control->foreColour);
  SetBkColor(dc, control->backColour);
  return brush;
}

}  // namespace forms::win
