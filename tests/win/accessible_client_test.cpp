// The client area's IAccessible in the window's own process: places on the
// screen at the window's scale, default actions run later as posted clicks,
// refused for hidden and unavailable objects, and an object that outlives
// its window answers an error instead of touching it.
#include <gtest/gtest.h>

#include <windows.h>
// after windows.h
#include <oleacc.h>

#include "forms/win/accessible_client.h"
#include "forms/win/window.h"

namespace {

// Interface id handed to AccessibleObjectFromWindow in SetUp; the result is kept and used as an
// IAccessible pointer.
constexpr IID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

using forms::AccessibleObject;
using forms::AccessibleRole;

// A popup window at 100,50, 400 by 300 pixels, whose messages go first to a ClientAccessibility
// built over the test's tree and scale.
class DescribedWindow : public forms::win::Window {
 public:
  bool open() {
    return create(
        GetModuleHandleW(nullptr), {.name = L"PelorinAccessibleTest"},
        {.style = WS_POPUP | WS_VISIBLE, .left = 100, .top = 50, .width = 400, .height = 300});
  }
  void destroy() { DestroyWindow(handle()); }

  forms::win::TwipsPerPixel scale;
  forms::AccessibleTree tree;
  int actionsDone = 0;
  // The tree is read through a callback and the tests change scale after creation, so later edits
  // to tree or scale show in the answers; actionsDone counts each action that actually ran.
  forms::win::ClientAccessibility accessibility{[this] { return tree; }, scale,
                                                [this] { ++actionsDone; }};

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Messages the accessibility object answers return its result; all others get the window's
    // default handling.
    if (auto handled = accessibility.handleMessage(handle(), message, wParam, lParam)) {
      return *handled;
    }
    return defaultHandling(message, wParam, lParam);
  }
};

// Child ids are 1-based: child(1) names tree[0], as the tests' rects and click counts show.
VARIANT child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// Runs every message waiting in this thread's queue, which is where posted default actions are
// carried out.
void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

class AccessibleClient : public ::testing::Test {
 protected:
  void SetUp() override {
    // AccessibleObjectFromWindow needs COM on this thread; TearDown undoes it last.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (const char* name : {"shown", "hidden", "masked"}) {
      AccessibleObject o;
      o.name = std::u16string(name, name + std::char_traits<char>::length(name));
      o.role = AccessibleRole::PushButton;
      // The index is taken before push_back, so the control and the action's captured i both match
      // the object's position.
      o.control = &controls[window.tree.size()];
      o.action = [this, i = window.tree.size()] { ++clicks[i]; };
      window.tree.push_back(o);
    }
    // Rect in twips as left, top, width, height; at 15 twips per pixel this is 10, 20, 30 wide and
    // 40 high.
    window.tree[0].rect = {150, 300, 450, 600};
    window.tree[1].state.invisible = true;
    window.tree[2].state.unavailable = true;
    ASSERT_TRUE(window.open());
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(window.handle(), OBJID_CLIENT, kIidAccessible,
                                                     reinterpret_cast<void**>(&object))));
  }
  void TearDown() override {
    if (object) object->Release();
    window.destroy();
    CoUninitialize();
  }
  RECT location(LONG id) {
    LONG x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(object->accLocation(&x, &y, &w, &h, child(id)), S_OK);
    return {x, y, x + w, y + h};
  }

  forms::Control controls[3];
  int clicks[3] = {};
  DescribedWindow window;
  IAccessible* object = nullptr;
};

TEST_F(AccessibleClient, PlacesObjectsOnTheScreenAtTheWindowsScale) {
  POINT origin{0, 0};
  ClientToScreen(window.handle(), &origin);
  // 150 / 15 = 10 and 300 / 15 = 20 from the client origin; right is 10 + 450 / 15 = 40, bottom 20
  // + 600 / 15 = 60.
  RECT place = location(1);
  EXPECT_EQ(place.left, origin.x + 10);
  EXPECT_EQ(place.top, origin.y + 20);
  EXPECT_EQ(place.right, origin.x + 40);
  EXPECT_EQ(place.bottom, origin.y + 60);

  // The same twips now map to twice the pixels: 150 twips become 20.
  window.scale = forms::win::twipsPerPixelFor(2.0);  // 192 dpi
  place = location(1);
  EXPECT_EQ(place.left, origin.x + 20);
  EXPECT_EQ(place.top, origin.y + 40);
  EXPECT_EQ(place.right, origin.x + 80);
  EXPECT_EQ(place.bottom, origin.y + 120);
}

TEST_F(AccessibleClient, DefaultActionsRunLaterAsPostedClicks) {
  EXPECT_EQ(object->accDoDefaultAction(child(1)), S_OK);
  EXPECT_EQ(clicks[0], 0) << "not inside the caller's call";
  // Dispatching the queued message runs the action and the actionsDone callback once each.
  pumpMessages();
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(window.actionsDone, 1);

  // Hidden and unavailable objects refuse the action; id 4 is past the three objects and is an
  // invalid argument.
  EXPECT_EQ(object->accDoDefaultAction(child(2)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object->accDoDefaultAction(child(3)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(object->accDoDefaultAction(child(4)), E_INVALIDARG);
  // The screen changed before the posted action came: it is dropped.
  EXPECT_EQ(object->accDoDefaultAction(child(1)), S_OK);
  // Hidden after posting and before the pump, so the object's state when the message runs decides.
  window.tree[0].state.invisible = true;
  pumpMessages();
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1] + clicks[2], 0);
}

TEST_F(AccessibleClient, AnObjectThatOutlivesItsWindowAnswersAnError) {
  // The extra reference keeps the object alive after its window goes; the Release at the end
  // balances it and TearDown releases the original.
  object->AddRef();  // as a client elsewhere still holds it
  window.destroy();
  LONG count = -1;
  EXPECT_EQ(object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(child(1), &name), CO_E_OBJNOTCONNECTED);
  // On failure the out name stays null.
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(object->accDoDefaultAction(child(1)), CO_E_OBJNOTCONNECTED);
  object->Release();
}

}  // namespace
