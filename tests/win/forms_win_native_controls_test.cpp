// The native controls in a real window: child windows showing the form's
// state, text and clicks flowing back, and repainting where the form changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "forms/win/window.h"
#include "tests/win/forms_win_fixture.h"

namespace {

using namespace testing_win;

// A real top-level window showing a form; the controls whose native
// windows told it something are noted.
class FormTestWindow : public Window {
 public:
  bool open() {
    return create(GetModuleHandleW(nullptr), {.name = L"FormsWinTest"},
                  {.style = WS_POPUP | WS_CLIPCHILDREN,
                   .title = L"forms",
                   .left = 0,
                   .top = 0,
                   .width = kWidth,
                   .height = kHeight});
  }
  using Window::showForm;
  std::vector<Control*> notified;

 private:
  void nativeControlNotified(Control& control, WORD) override { notified.push_back(&control); }
};

// The window with the renderer attached.
class NativeControlsTest : public FormsWin {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testWindow.open());
    window = testWindow.handle();

    panel = &add(ControlKind::Panel, "panel", pixels(10, 10, 300, 200));
    edit = &add(*panel, ControlKind::TextBox, "edit", pixels(20, 20, 200, 24));
    edit->text = u"C:\\Program Files\\Pelorin";
    accept = &add(*panel, ControlKind::OptionButton, "accept", pixels(20, 60, 200, 20));
    accept->caption = u"我同意";
    decline = &add(*panel, ControlKind::OptionButton, "decline", pixels(20, 84, 200, 20));
    decline->caption = u"我不同意";
    decline->checked = true;
    decline->backColour = rgb(0xAF, 0xCF, 0xA6);
    launch = &add(*panel, ControlKind::CheckBox, "launch", pixels(20, 110, 200, 20));
    launch->caption = u"运行";
    launch->checked = true;
    agreement = &add(*panel, ControlKind::TextBox, "agreement", pixels(20, 140, 200, 50));
    agreement->multiLine = true;
    agreement->readOnly = true;
    agreement->verticalScroll = true;
    agreement->text = u"第一行\r\n第二行";
    go = &add(ControlKind::Button, "go", pixels(220, 212, 90, 24));
    go->caption = u"安装";

    renderer().attach(window);
    testWindow.showForm(&renderer());
    ShowWindow(window, SW_SHOWNOACTIVATE);
    renderer().refresh();
    pump();
  }

  void TearDown() override {
    testWindow.showForm(nullptr);
    if (window) DestroyWindow(window);
  }

  static void pump() { processPendingMessages(); }

  static bool hasStyle(HWND w, DWORD style) {
    return (static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE)) & style) == style;
  }

  static std::wstring textOf(HWND w) {
    wchar_t buffer[256] = {};
    GetWindowTextW(w, buffer, 256);
    return buffer;
  }

  HWND window = nullptr;
  Control* panel = nullptr;
  Control* edit = nullptr;
  Control* accept = nullptr;
  Control* decline = nullptr;
  Control* launch = nullptr;
  Control* agreement = nullptr;
  Control* go = nullptr;
  FormTestWindow testWindow;
  std::vector<Control*>& notified = testWindow.notified;
};

// A form that starts with every native control hidden (the reader's start
// screen, its find box in a closed panel) makes no child window, and loads
// no common controls, until one shows; then it makes them all at once, in
// the order it always makes them, so the tab order stays the form's.
class HiddenNativeControlsTest : public FormsWin {
 protected:
  void TearDown() override {
    testWindow.showForm(nullptr);
    if (testWindow.handle()) DestroyWindow(testWindow.handle());
  }
  FormTestWindow testWindow;
};

TEST_F(HiddenNativeControlsTest, ChildWindowsWaitUntilANativeControlShows) {
  Control& panel = add(ControlKind::Panel, "panel", pixels(10, 10, 300, 200));
  panel.visible = false;
  Control& box = add(panel, ControlKind::TextBox, "box", pixels(20, 20, 200, 24));
  Control& button = add(ControlKind::Button, "button", pixels(20, 220, 90, 24));
  button.visible = false;
  ASSERT_TRUE(testWindow.open());
  const HWND window = testWindow.handle();
  renderer().attach(window);
  testWindow.showForm(&renderer());
  ShowWindow(window, SW_SHOWNOACTIVATE);
  renderer().refresh();
  EXPECT_EQ(GetWindow(window, GW_CHILD), nullptr);
  EXPECT_EQ(renderer().nativeWindow(box), nullptr);

  panel.visible = true;
  renderer().refresh();
  const HWND boxWindow = renderer().nativeWindow(box);
  ASSERT_NE(boxWindow, nullptr);
  EXPECT_TRUE(IsWindowVisible(boxWindow));
  // The hidden button's window is made with it, and stays hidden.
  const HWND buttonWindow = renderer().nativeWindow(button);
  ASSERT_NE(buttonWindow, nullptr);
  EXPECT_FALSE(IsWindowVisible(buttonWindow));
}

// A refresh has the window repaint the places, before and after, of what
// changed, and nothing when nothing did.
TEST_F(NativeControlsTest, RefreshRepaintsWhereTheFormChanged) {
  Control& label = add(*panel, ControlKind::Label, "label", pixels(230, 20, 60, 30));
  renderer().refresh();
  pump();
  RECT dirty{};
  EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));

  label.caption = u"新";
  renderer().refresh();
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  EXPECT_EQ(dirty.left, 240);
  EXPECT_EQ(dirty.top, 30);
  EXPECT_EQ(dirty.right, 300);
  EXPECT_EQ(dirty.bottom, 60);
  pump();

  label.rect.top += 60 * 15;  // moved: its old place and its new one
  renderer().refresh();
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  EXPECT_EQ(dirty.top, 30);
  EXPECT_EQ(dirty.bottom, 120);
  pump();

  panel->drawing.add(forms::PolygonOp{{{0, 0}, {5, 0}, {0, 5}}, kRed, kRed});
  renderer().refresh();
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  EXPECT_EQ(dirty.left, 10);
  EXPECT_EQ(dirty.right, 310);
  pump();

  renderer().refresh();
  EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));
}

// A control reaching past its panel's edges is painted only inside the panel,
// and only there does its change need repainting: the panel's neighbours are
// left alone.
TEST_F(NativeControlsTest, RefreshKeepsToWhatTheParentsShow) {
  Control& bleeding = add(*panel, ControlKind::Label, "bleeding", pixels(-40, 150, 400, 80));
  renderer().refresh();
  pump();
  bleeding.backColour = kRed;
  renderer().refresh();
  RECT dirty{};
  ASSERT_TRUE(GetUpdateRect(window, &dirty, FALSE));
  const RECT insidePanel{10, 160, 310, 210};
  EXPECT_TRUE(EqualRect(&dirty, &insidePanel))
      << dirty.left << "," << dirty.top << "," << dirty.right << "," << dirty.bottom;
  pump();

  bleeding.rect.top = 300 * 15;  // wholly below the panel: nothing of it shows
  renderer().refresh();
  pump();
  bleeding.backColour = kWhite;
  renderer().refresh();
  EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));
}

TEST_F(NativeControlsTest, EachNativeControlIsAChildWindowShowingItsState) {
  HWND editWindow = renderer().nativeWindow(*edit);
  ASSERT_NE(editWindow, nullptr);
  EXPECT_EQ(GetParent(editWindow), window);
  wchar_t className[32] = {};
  GetClassNameW(editWindow, className, 32);
  EXPECT_EQ(_wcsicmp(className, L"Edit"), 0);
  EXPECT_TRUE(hasStyle(editWindow, WS_VISIBLE));
  EXPECT_TRUE(hasStyle(editWindow, ES_AUTOHSCROLL));
  EXPECT_EQ(textOf(editWindow), L"C:\\Program Files\\Pelorin");
  RECT r{};
  GetWindowRect(editWindow, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right, 230);
  EXPECT_EQ(r.bottom, 54);

  HWND agreementWindow = renderer().nativeWindow(*agreement);
  EXPECT_TRUE(hasStyle(agreementWindow, ES_MULTILINE | ES_READONLY | WS_VSCROLL));
  EXPECT_EQ(textOf(agreementWindow), L"第一行\r\n第二行");

  HWND declineWindow = renderer().nativeWindow(*decline);
  EXPECT_EQ(GetWindowLongW(declineWindow, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
  EXPECT_EQ(SendMessageW(declineWindow, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(renderer().nativeWindow(*accept), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(GetWindowLongW(renderer().nativeWindow(*launch), GWL_STYLE) & BS_TYPEMASK,
            BS_AUTOCHECKBOX);
  EXPECT_EQ(textOf(renderer().nativeWindow(*go)), L"安装");
  // Nothing the renderer did itself came back as the user's doing.
  EXPECT_TRUE(notified.empty());
}

TEST_F(NativeControlsTest, ChildWindowHidesAndShowsWithItsParent) {
  HWND editWindow = renderer().nativeWindow(*edit);
  panel->visible = false;
  renderer().refresh();
  EXPECT_FALSE(hasStyle(editWindow, WS_VISIBLE));
  EXPECT_FALSE(hasStyle(renderer().nativeWindow(*decline), WS_VISIBLE));
  EXPECT_TRUE(hasStyle(renderer().nativeWindow(*go), WS_VISIBLE));
  panel->visible = true;
  edit->visible = false;
  renderer().refresh();
  EXPECT_FALSE(hasStyle(editWindow, WS_VISIBLE));
  EXPECT_TRUE(hasStyle(renderer().nativeWindow(*decline), WS_VISIBLE));
  edit->visible = true;
  renderer().refresh();
  EXPECT_TRUE(hasStyle(editWindow, WS_VISIBLE));
}

TEST_F(NativeControlsTest, TypedTextFlowsBackToTheControl) {
  HWND editWindow = renderer().nativeWindow(*edit);
  SetWindowTextW(editWindow, L"D:\\书");  // as typing would: EN_CHANGE follows
  pump();
  EXPECT_EQ(edit->text, u"D:\\书");
  ASSERT_FALSE(notified.empty());
  EXPECT_EQ(notified.back(), edit);
  // And the model's own change reaches the window, without a notification.
  notified.clear();
  edit->text = u"E:\\";
  renderer().refresh();
  EXPECT_EQ(textOf(editWindow), L"E:\\");
  EXPECT_TRUE(notified.empty());
}

TEST_F(NativeControlsTest, ClickedOptionButtonChecksItselfAndClearsItsNeighbour) {
  SendMessageW(renderer().nativeWindow(*accept), BM_CLICK, 0, 0);
  pump();
  EXPECT_TRUE(accept->checked);
  EXPECT_FALSE(decline->checked);
  EXPECT_TRUE(launch->checked);  // another kind of control is no neighbour
  ASSERT_FALSE(notified.empty());
  EXPECT_EQ(notified.back(), accept);

  SendMessageW(renderer().nativeWindow(*launch), BM_CLICK, 0, 0);
  pump();
  EXPECT_FALSE(launch->checked);
}

TEST_F(NativeControlsTest, OptionButtonsAndCheckBoxesGetTheirBackColour) {
  Canvas canvas(4, 4);
  HBRUSH brush = renderer().controlColour(canvas.dc(), renderer().nativeWindow(*decline));
  ASSERT_NE(brush, nullptr);
  LOGBRUSH described{};
  GetObjectW(brush, sizeof(described), &described);
  EXPECT_EQ(described.lbColor, decline->backColour);
  EXPECT_EQ(GetBkColor(canvas.dc()), decline->backColour);
  EXPECT_EQ(renderer().controlColour(canvas.dc(), renderer().nativeWindow(*go)), nullptr);
  EXPECT_EQ(renderer().controlColour(canvas.dc(), window), nullptr);
}

TEST_F(NativeControlsTest, WindowPaintsTheFormAroundItsChildWindows) {
  panel->backColour = kPanel;
  edit->text.clear();  // the two points inside the box show its ground, not its text
  renderer().refresh();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  pump();
  // What the screen shows of the window, through the screen's device context.
  Canvas screen(kWidth, kHeight);
  HDC screenDc = GetDC(nullptr);
  ASSERT_NE(screenDc, nullptr);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  BitBlt(screen.dc(), 0, 0, kWidth, kHeight, screenDc, origin.x, origin.y, SRCCOPY);
  ReleaseDC(nullptr, screenDc);
  screen.saveIfAsked("native_window");
  EXPECT_EQ(screen.at(5, 5), kGround);
  EXPECT_EQ(screen.at(300, 100), kPanel);
  EXPECT_EQ(screen.at(250, 35), kPanel);  // right of the text box
  EXPECT_NE(screen.at(120, 40), kPanel);  // inside the text box: the box's own ground
  EXPECT_EQ(screen.at(120, 40), screen.at(200, 40));
}

TEST_F(NativeControlsTest, ChildWindowIsCutToThePartInsideItsParents) {
  edit->rect.left = pixels(250, 0, 0, 0).left;  // 250..450 in a panel 300 wide
  renderer().refresh();
  HWND editWindow = renderer().nativeWindow(*edit);
  RECT region{};
  ASSERT_EQ(GetWindowRgnBox(editWindow, &region), SIMPLEREGION);
  EXPECT_EQ(region.right - region.left, 50);
  edit->rect.left = pixels(400, 0, 0, 0).left;  // wholly outside: hidden
  renderer().refresh();
  EXPECT_FALSE(hasStyle(editWindow, WS_VISIBLE));
}

}  // namespace
