// The window base: the messages its object hears, its lifetime, mouse points
// and the message pump.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "forms/win/window.h"
#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

// A window that notes every message it is given, with its handle as the
// object saw it then.
class RecordingWindow : public Window {
 public:
  struct Seen {
    UINT message;
    HWND handle;
  };
  bool open() {
    return create(GetModuleHandleW(nullptr), {.name = L"FormsWinRecording"},
                  {.style = WS_POPUP, .left = 0, .top = 0, .width = 40, .height = 30});
  }
  bool saw(UINT message) const {
    return std::any_of(seen.begin(), seen.end(),
                       [&](const Seen& s) { return s.message == message; });
  }
  std::vector<Seen> seen;

 private:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back({message, handle()});
    return Window::handleMessage(message, wParam, lParam);
  }
};

TEST(WindowBase, TheObjectHearsEveryMessageFromCreationToTheLast) {
  RecordingWindow window;
  ASSERT_TRUE(window.open());
  const HWND handle = window.handle();
  ASSERT_NE(handle, nullptr);
  ASSERT_FALSE(window.seen.empty());
  EXPECT_EQ(window.seen.front().message, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(window.seen.front().handle, handle) << "the handle is known from the first message";
  EXPECT_TRUE(window.saw(WM_CREATE));
  EXPECT_EQ(SendMessageW(handle, WM_NULL, 0, 0), 0);
  EXPECT_EQ(window.seen.back().message, static_cast<UINT>(WM_NULL));

  // A second window of the same class: the class is registered once.
  RecordingWindow second;
  ASSERT_TRUE(second.open());
  EXPECT_NE(second.handle(), handle);

  ASSERT_TRUE(DestroyWindow(handle));
  EXPECT_TRUE(window.saw(WM_DESTROY));
  EXPECT_EQ(window.seen.back().message, static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(window.handle(), nullptr);
  EXPECT_NE(second.handle(), nullptr);
}

TEST(WindowBase, AnObjectThatGoesTakesItsWindowWithIt) {
  HWND handle = nullptr;
  {
    RecordingWindow window;
    ASSERT_TRUE(window.open());
    handle = window.handle();
  }
  EXPECT_FALSE(IsWindow(handle));
}

TEST(WindowBase, MousePointIsSignedClientPixels) {
  const struct {
    int x, y;
  } points[] = {{0, 0}, {17, 230}, {-1, -1}, {-300, 45}, {1023, -767}, {32767, -32768}};
  for (const auto& p : points) {
    const POINT got = mousePoint(MAKELPARAM(p.x, p.y));
    EXPECT_EQ(got.x, p.x) << p.x << "," << p.y;
    EXPECT_EQ(got.y, p.y) << p.x << "," << p.y;
  }
}

// The modifiers come from the thread's keyboard state as of the message:
// the high bit says held, the low bit (toggled) says nothing about it.
TEST(WindowBase, KeyMessageReadsTheModifiersHeld) {
  BYTE saved[256]{};
  ASSERT_TRUE(GetKeyboardState(saved));
  const struct {
    const char* what;
    BYTE ctrl, shift, alt;
  } cases[] = {{"none", 0, 0, 0},
               {"ctrl", 0x80, 0, 0},
               {"shift", 0, 0x80, 0},
               {"alt", 0, 0, 0x80},
               {"ctrl and shift", 0x80, 0x81, 0},
               {"only toggled", 0x01, 0x01, 0x01}};
  for (const auto& c : cases) {
    BYTE state[256]{};
    state[VK_CONTROL] = c.ctrl;
    state[VK_SHIFT] = c.shift;
    state[VK_MENU] = c.alt;
    ASSERT_TRUE(SetKeyboardState(state)) << c.what;
    const std::optional<forms::KeyMessage> key = keyMessage(WM_KEYDOWN, 'F', 1);
    ASSERT_TRUE(key.has_value()) << c.what;
    EXPECT_EQ(key->ctrl, (c.ctrl & 0x80) != 0) << c.what;
    EXPECT_EQ(key->shift, (c.shift & 0x80) != 0) << c.what;
    EXPECT_EQ(key->alt, (c.alt & 0x80) != 0) << c.what;
    EXPECT_EQ(key->key, 'F') << c.what;
  }
  SetKeyboardState(saved);
}

// Left out, the modifiers read as not held, whatever is held; the rest of the
// message is read as ever.
TEST(WindowBase, KeyMessageWithTheModifiersLeftOutSeesNoneHeld) {
  BYTE saved[256]{};
  ASSERT_TRUE(GetKeyboardState(saved));
  BYTE state[256]{};
  state[VK_CONTROL] = state[VK_SHIFT] = state[VK_MENU] = 0x80;
  ASSERT_TRUE(SetKeyboardState(state));
  const std::optional<forms::KeyMessage> key =
      keyMessage(WM_SYSKEYDOWN, VK_NEXT, 1 | (1 << 30), Modifiers::LeftOut);
  const std::optional<forms::KeyMessage> read = keyMessage(WM_SYSKEYDOWN, VK_NEXT, 1 | (1 << 30));
  SetKeyboardState(saved);
  ASSERT_TRUE(key.has_value());
  EXPECT_FALSE(key->ctrl || key->shift || key->alt);
  EXPECT_TRUE(key->down && key->system && key->repeat);
  EXPECT_EQ(key->key, VK_NEXT);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->ctrl && read->shift && read->alt) << "read, they are held";
}

// The pump handles what waits and leaves a quit among it for the message
// loop, which ends on it with its code.
TEST(WindowBase, ThePumpLeavesTheQuitToTheLoop) {
  RecordingWindow window;
  ASSERT_TRUE(window.open());
  PostMessageW(window.handle(), WM_APP, 0, 0);
  PostQuitMessage(7);
  processPendingMessages();
  EXPECT_TRUE(window.saw(WM_APP));
  MSG waiting;
  ASSERT_TRUE(PeekMessageW(&waiting, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
      << "the quit is posted again";
  PostMessageW(window.handle(), WM_APP + 1, 0, 0);
  EXPECT_EQ(runMessageLoop(-1), 7);
  EXPECT_TRUE(window.saw(WM_APP + 1)) << "what waits before the quit is handled";
  MSG left;
  EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is taken";
}

}  // namespace
