/*
 * Exposes the window's client area to Windows accessibility clients through IAccessible. On
 * WM_GETOBJECT for the client area, ClientAccessibility starts COM on the window's thread, creates
 * one AccessibleClientObject and hands it out through LresultFromObject from oleacc.dll, loaded at
 * run time. Every query rebuilds the object list from the describe callback and maps child ids 1
 * to n onto its entries. A default action is posted back as kAccessibleActionMessage and runs on
 * the window's thread after a fresh check. announceChanges raises WinEvents for the differences
 * since its last call, and on WM_DESTROY or destruction the object is disconnected so clients
 * still holding it get CO_E_OBJNOTCONNECTED.
 */
#include "forms/win/accessible_client.h"

#include <oleacc.h>

#include <utility>

#include "forms/win/system_dlls.h"

namespace forms::win {

namespace {

// Defined here: the import library's IID_IAccessible is data of oleacc.dll,
// and read without dllimport it is not the interface's id.
constexpr IID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);

// oleacc.dll from the system folder, loaded once and kept: the objects it
// marshals for other processes live as long as the program. Set on first
// use from the window's thread; a static initialised by a call would bring
// the thread-safe guard, and with it the exception runtime, into the program.
HMODULE oleaccModule = nullptr;

HMODULE oleacc() {
  // A failed load leaves the module null, so every later call tries to load it again.
  if (!oleaccModule) oleaccModule = loadSystemDll(L"oleacc.dll");
  return oleaccModule;
}

// An enum value without a case here reaches the return after the switch and is reported as the
// client role.
LONG systemRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::Link:
      return ROLE_SYSTEM_LINK;
    case AccessibleRole::ListItem:
      return ROLE_SYSTEM_LISTITEM;
    case AccessibleRole::PageTab:
      return ROLE_SYSTEM_PAGETAB;
    case AccessibleRole::Text:
      return ROLE_SYSTEM_TEXT;
    case AccessibleRole::RadioButton:
      return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::CheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
  }
  return ROLE_SYSTEM_CLIENT;
}

// The focused bit here is the model's own; get_accState clears it when the keyboard is in another
// window.
LONG systemState(const AccessibleState& state) {
  LONG bits = 0;
  if (state.focused) bits |= STATE_SYSTEM_FOCUSED;
  if (state.focusable) bits |= STATE_SYSTEM_FOCUSABLE;
  if (state.selected) bits |= STATE_SYSTEM_SELECTED;
  if (state.selectable) bits |= STATE_SYSTEM_SELECTABLE;
  if (state.unavailable) bits |= STATE_SYSTEM_UNAVAILABLE;
  if (state.invisible) bits |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  if (state.readOnly) bits |= STATE_SYSTEM_READONLY;
  if (state.checked) bits |= STATE_SYSTEM_CHECKED;
  return bits;
}

// What the default action of an object of that role is called.
const wchar_t* actionName(AccessibleRole role) {
  // Every role without its own case, such as PushButton, StaticText or Text, gets the default
  // name.
  switch (role) {
    case AccessibleRole::Link:
      return L"跳转";
    case AccessibleRole::ListItem:
      return L"打开";
    case AccessibleRole::PageTab:
    case AccessibleRole::RadioButton:
      return L"选择";
    case AccessibleRole::CheckBox:
      return L"切换";
    default:
      return L"按下";
  }
}

// As with roles, a kind without a case is reported as a state change.
DWORD systemEvent(AccessibleEventKind kind) {
  switch (kind) {
    case AccessibleEventKind::Reordered:
      return EVENT_OBJECT_REORDER;
    case AccessibleEventKind::Focus:
      return EVENT_OBJECT_FOCUS;
    case AccessibleEventKind::Selection:
      return EVENT_OBJECT_SELECTION;
    case AccessibleEventKind::NameChanged:
      return EVENT_OBJECT_NAMECHANGE;
    case AccessibleEventKind::ValueChanged:
      return EVENT_OBJECT_VALUECHANGE;
    case AccessibleEventKind::StateChanged:
      return EVENT_OBJECT_STATECHANGE;
  }
  return EVENT_OBJECT_STATECHANGE;
}

// The length is passed explicitly, so the whole string is copied, embedded zeros included; a null
// result means allocation failed, which text() reports as E_OUTOFMEMORY.
BSTR copyString(const std::u16string& text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                           static_cast<UINT>(text.size()));
}

// Child ids, roles and state bits are all returned as VT_I4 longs, so one helper fills them all.
void setChild(VARIANT* out, LONG child) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = child;
}

}  // namespace

// The client area's IAccessible. Its children are simple elements, child id
// i + 1 for object i of the description of the screen on show, read afresh
// at every call. Once the window is gone it answers CO_E_OBJNOTCONNECTED:
// clients in other processes may hold it for longer.
class AccessibleClientObject final : public IAccessible {
 public:
  // The owner is held by pointer, not owned, so that disconnect can clear it while clients keep
  // the object alive.
  explicit AccessibleClientObject(ClientAccessibility& owner) : owner_(&owner) {}

  // After this, every method that reaches lookUp or checks owner_ answers CO_E_OBJNOTCONNECTED;
  // ClientAccessibility::disconnect calls it before dropping its own reference.
  void disconnect() { owner_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // IUnknown and IDispatch are answered with the same pointer, since IAccessible derives from
    // IDispatch.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  // The object deletes itself when the last reference goes, whether the owner's or a client's.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: the interface is reached through its vtable only.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    // The parent is the system's standard accessible object for the whole window (OBJID_WINDOW);
    // without that oleacc function, S_FALSE reports no parent.
    if (!owner_) return CO_E_OBJNOTCONNECTED;
    const auto create =
        procedure<CreateStdAccessibleObjectFunction>(oleacc(), "CreateStdAccessibleObject");
    if (!create) return S_FALSE;
    return create(owner_->window(), OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    if (!owner_) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(owner_->describe().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    const HRESULT found = lookUp(child, tree, o);
    return FAILED(found) ? found : S_FALSE;  // a simple element: the client asks this object
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return text(child, name, [this](const AccessibleObject* o) {
      if (o) return o->name;
      // For the client area itself the name is the window title, at most 255 characters; a failed
      // read gives length 0, an empty name, and text() then answers S_FALSE.
      wchar_t title[256] = {};
      const int length = GetWindowTextW(owner_->window(), title, 256);
      return std::u16string(reinterpret_cast<const char16_t*>(title),
                            static_cast<std::size_t>(length > 0 ? length : 0));
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return text(child, value, [](const AccessibleObject* o) {
      // Only Text objects have a value; an empty one becomes S_FALSE with a null string.
      return o && o->role == AccessibleRole::Text ? o->value : std::u16string();
    });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return noText(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return noText(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return noText(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    if (const HRESULT found = lookUp(child, tree, o); FAILED(found)) return found;
    // Objects without an action callback, and the client area, have no default action.
    if (!o || !o->action) return S_FALSE;
    *action = SysAllocString(actionName(o->role));
    return *action ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    // The child argument is ignored: nothing here has a help topic.
    return owner_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    if (const HRESULT found = lookUp(child, tree, o); FAILED(found)) return found;
    // A null object means the client area itself, reported with the client role.
    setChild(role, o ? systemRole(o->role) : ROLE_SYSTEM_CLIENT);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    if (const HRESULT found = lookUp(child, tree, o); FAILED(found)) return found;
    // The model's focus is the keyboard's while the window (or its text
    // box) has the keyboard.
    const HWND focus = GetFocus();
    // IsChild covers a child window such as the text box; GetFocus returns null when the keyboard
    // is in another thread's window, so keysHere is then false.
    const bool keysHere = focus == owner_->window() || IsChild(owner_->window(), focus);
    // The client area is always focusable and is focused only while the window itself, not a
    // child, holds the keyboard.
    LONG bits = STATE_SYSTEM_FOCUSABLE;
    if (o) {
      bits = systemState(o->state);
      if (!keysHere) bits &= ~STATE_SYSTEM_FOCUSED;
    } else if (focus == owner_->window()) {
      bits |= STATE_SYSTEM_FOCUSED;
    }
    setChild(state, bits);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!owner_) return CO_E_OBJNOTCONNECTED;
    const HWND focused = GetFocus();
    // Outside this window no focus is reported; inside it, with no object focused, the client area
    // itself (CHILDID_SELF) has it.
    if (focused != owner_->window() && !IsChild(owner_->window(), focused)) return S_FALSE;
    const AccessibleTree tree = owner_->describe();
    for (std::size_t i = 0; i < tree.size(); ++i) {
      if (tree[i].state.focused) {
        setChild(focus, static_cast<LONG>(i + 1));
        return S_OK;
      }
    }
    setChild(focus, CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    if (!owner_) return CO_E_OBJNOTCONNECTED;
    // The focused selected object, else the first selected one.
    const AccessibleTree tree = owner_->describe();
    LONG chosen = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
      if (!tree[i].state.selected) continue;
      // Example: objects 2 and 5 selected, 5 focused: chosen goes 2 then 5. If 2 were focused
      // instead, 5 would not replace it.
      if (chosen == 0 || tree[i].state.focused) chosen = static_cast<LONG>(i + 1);
    }
    if (chosen == 0) return S_FALSE;
    setChild(selection, chosen);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override {
    // Clients cannot change the selection or focus through this object.
    return owner_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    if (const HRESULT found = lookUp(child, tree, o); FAILED(found)) return found;
    RECT place{};
    if (o) {
      // Objects are placed from their twips rectangle through screenRect; the client area from its
      // client rectangle mapped to screen coordinates.
      place = owner_->screenRect(o->rect);
    } else {
      if (!GetClientRect(owner_->window(), &place)) return E_FAIL;
      MapWindowPoints(owner_->window(), nullptr, reinterpret_cast<POINT*>(&place), 2);
    }
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    if (const HRESULT found = lookUp(start, tree, o); FAILED(found)) return found;
    const LONG count = static_cast<LONG>(tree.size());
    // lookUp has already checked that start is VT_I4 and from 0 to count, so lVal is safe to use.
    const LONG from = start.lVal;
    LONG to = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        // First and last child are only reached from the client area; next and previous only
        // between siblings. Example with 3 objects: next from 3 and previous from 1 both give 0,
        // S_FALSE.
        to = from == CHILDID_SELF && count > 0 ? 1 : 0;
        break;
      case NAVDIR_LASTCHILD:
        to = from == CHILDID_SELF ? count : 0;
        break;
      case NAVDIR_NEXT:
        to = from != CHILDID_SELF && from < count ? from + 1 : 0;
        break;
      case NAVDIR_PREVIOUS:
        to = from > 1 ? from - 1 : 0;
        break;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
    if (to == 0) return S_FALSE;
    setChild(end, to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    if (!hit) return E_POINTER;
    VariantInit(hit);
    if (!owner_) return CO_E_OBJNOTCONNECTED;
    POINT screen{x, y};
    POINT client = screen;
    RECT area{};
    // A point outside the client area is not in this object at all: S_FALSE rather than
    // CHILDID_SELF.
    if (!ScreenToClient(owner_->window(), &client) || !GetClientRect(owner_->window(), &area) ||
        !PtInRect(&area, client)) {
      return S_FALSE;
    }
    // The smallest shown object there: a button on the page before the page.
    const AccessibleTree tree = owner_->describe();
    LONG found = CHILDID_SELF;
    long long foundArea = 0;
    for (std::size_t i = 0; i < tree.size(); ++i) {
      if (tree[i].state.invisible) continue;
      const RECT r = owner_->screenRect(tree[i].rect);
      if (!PtInRect(&r, screen)) continue;
      const long long size = static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
      // The smaller area wins and a tie keeps the earlier object. Example: a page of 800 by 600
      // and a button of 80 by 24 both hold the point, so the button is chosen; a point in no shown
      // object gives the client area.
      if (found == CHILDID_SELF || size < foundArea) {
        found = static_cast<LONG>(i + 1);
        foundArea = size;
      }
    }
    setChild(hit, found);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    if (const HRESULT found = lookUp(child, tree, o); FAILED(found)) return found;
    // The client area, and objects that are hidden, unavailable or without an action, have no
    // action to do.
    if (!o || !o->action || o->state.invisible || o->state.unavailable) {
      return DISP_E_MEMBERNOTFOUND;
    }
    // Posted, not run here: the control pointer, not the child id, names the object, and
    // handleMessage finds it again in a fresh description before running it.
    owner_->postAction(o->control);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so only Release can delete the object.
  ~AccessibleClientObject() = default;

  // Reads the screen on show into `tree` and finds the object a child id
  // names (nullptr for the client area itself); an error once the window is
  // gone, or for a child id the screen lacks.
  HRESULT lookUp(const VARIANT& child, AccessibleTree& tree, const AccessibleObject*& object) {
    if (!owner_) return CO_E_OBJNOTCONNECTED;
    tree = owner_->describe();
    // Valid ids run from 0 (CHILDID_SELF) to the tree's size; with 3 objects, 0 to 3, and 4 gives
    // E_INVALIDARG.
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > static_cast<LONG>(tree.size())) {
      return E_INVALIDARG;
    }
    // The pointer points into the caller's `tree`, so it stays valid only as long as that local
    // tree does.
    object = child.lVal == CHILDID_SELF ? nullptr : &tree[static_cast<std::size_t>(child.lVal - 1)];
    return S_OK;
  }
  // Descriptions, help and shortcuts: the objects have none.
  HRESULT noText(const VARIANT& child, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    const HRESULT found = lookUp(child, tree, o);
    return FAILED(found) ? found : S_FALSE;
  }
  template <typename Read>
  HRESULT text(const VARIANT& child, BSTR* out, Read read) {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleTree tree;
    const AccessibleObject* o = nullptr;
    if (const HRESULT found = lookUp(child, tree, o); FAILED(found)) return found;
    const std::u16string value = read(o);
    // An empty text is reported as S_FALSE with a null string, not as an empty string.
    if (value.empty()) return S_FALSE;
    *out = copyString(value);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  ClientAccessibility* owner_;
  // Starts at 1 for the reference ClientAccessibility keeps in object_.
  LONG refs_ = 1;
};

ClientAccessibility::ClientAccessibility(Describe describe, const TwipsPerPixel& scale,
                                         std::function<void()> actionDone)
    : describe_(std::move(describe)), scale_(scale), actionDone_(std::move(actionDone)) {}

ClientAccessibility::~ClientAccessibility() {
  // Disconnecting first makes clients that still hold the object see CO_E_OBJNOTCONNECTED; COM is
  // left only if handleMessage started it.
  disconnect();
  if (comStarted_) CoUninitialize();
}

void ClientAccessibility::disconnect() {
  if (!object_) return;
  object_->disconnect();
  // exchange clears object_ before the release, so object_ never points at a freed object.
  std::exchange(object_, nullptr)->Release();
}

std::optional<LRESULT> ClientAccessibility::handleMessage(HWND window, UINT message, WPARAM wParam,
                                                          LPARAM lParam) {
  switch (message) {
    case WM_GETOBJECT: {
      // Only requests for the client area are answered here; all others return nullopt.
      if (static_cast<LONG>(lParam) != OBJID_CLIENT) return std::nullopt;
      const auto lresultFromObject =
          procedure<LresultFromObjectFunction>(oleacc(), "LresultFromObject");
      if (!lresultFromObject) return std::nullopt;
      // Calls from other processes come in through this thread's apartment.
      if (!comStarted_) {
        // S_FALSE means COM was already started on this thread; both count as started and are
        // balanced by CoUninitialize in the destructor. Any other result leaves comStarted_ false,
        // so the next request tries again.
        const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (started != S_OK && started != S_FALSE) return std::nullopt;
        comStarted_ = true;
      }
      window_ = window;
      // Created once and reused; it lives until disconnect releases it.
      if (!object_) object_ = new AccessibleClientObject(*this);
      const LRESULT result = lresultFromObject(kIidAccessible, wParam, object_);
      if (FAILED(static_cast<HRESULT>(result))) return std::nullopt;
      return result;
    }
    case kAccessibleActionMessage: {
      // The pointer is the one postAction sent; it is only used to look the control up in a fresh
      // description.
      const auto* control = reinterpret_cast<const Control*>(lParam);
      const AccessibleTree tree = describe_();
      const AccessibleObject* object = findObject(tree, control);
      // The screen may have changed since the action was asked for.
      if (object && object->action && !object->state.invisible && !object->state.unavailable) {
        object->action();
        // actionDone_ runs only after an action actually ran.
        if (actionDone_) actionDone_();
      }
      return 0;
    }
    case WM_DESTROY:
    case WM_NCDESTROY:
      // Both messages lead here; the second disconnect does nothing, since object_ is already
      // null.
      disconnect();
      window_ = nullptr;
      return std::nullopt;
    default:
      // Every other message records the window, so window_ is set before announceChanges,
      // screenRect or postAction need it.
      window_ = window;
      return std::nullopt;
  }
}

void ClientAccessibility::announceChanges() {
  // announced_ takes the new description even without a window, so changes made before then are
  // never announced.
  AccessibleTree now = describe_();
  if (window_) {
    for (const AccessibleEvent& event : accessibleChanges(announced_, now)) {
      // A negative index means the client area itself; object i is child i + 1, the same numbering
      // lookUp uses.
      NotifyWinEvent(systemEvent(event.kind), window_, OBJID_CLIENT,
                     event.index < 0 ? CHILDID_SELF : event.index + 1);
    }
  }
  announced_ = std::move(now);
}

RECT ClientAccessibility::screenRect(const Rect& twips) const {
  // The far corner comes from right() and bottom(); both corners are converted to pixels, then
  // mapped from client to screen coordinates.
  const POINT topLeft = toPixels(Point{twips.left, twips.top}, scale_);
  const POINT bottomRight = toPixels(Point{twips.right(), twips.bottom()}, scale_);
  RECT r{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ClientAccessibility::postAction(const Control* control) const {
  // Returns at once; the action runs later, when the window's thread handles
  // kAccessibleActionMessage.
  PostMessageW(window_, kAccessibleActionMessage, 0, reinterpret_cast<LPARAM>(control));
}

}  // namespace forms::win
