// Both programs as a screen reader sees them from another process: the
// objects of each screen with their names, roles, states and places on the
// screen, the book and the wizard driven by default actions alone, and the
// reader's start screen by the keyboard alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/accessible_view.h"
#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_session.h"
#include "tests/e2e/setup_wizard_driving.h"

namespace {

using namespace e2e;
using reader_e2e::Area;
using reader_e2e::ReaderButton;
using reader_e2e::ReaderGeometry;
using reader_e2e::ReaderSession;

// Where a design area of the reader's client area is on the screen.
RECT readerPlace(const Window& window, const Area& area) {
  // Area::pixels gives the area in client pixels; onScreen shifts it by the client area's left and
  // top, so the result can be compared with what accLocation reports.
  return onScreen(window, area.pixels());
}

// Each test starts its own reader session and ends with it.
class ReaderAccessibility : public ::testing::Test {
 protected:
  // Declared before the session, so COM is initialised before the reader starts and uninitialised
  // only after the session is destroyed.
  ComApartment com;
  ReaderSession reader{L"accessibility"};
};

TEST_F(ReaderAccessibility, StartScreenNamesItsThreeCommandsWhereTheyAre) {
  const AccessibleView view(reader.window());
  struct Expected {
    const wchar_t* name;
    LONG role;
    Area area;
  };
  // In the order the client area numbers its children: child 1, 2 and 3 are checked against these
  // three in turn.
  const Expected expected[] = {
      {L"软件介绍", ROLE_SYSTEM_LINK, ReaderGeometry::introductionLink()},
      {L"点击进入", ROLE_SYSTEM_PUSHBUTTON, ReaderGeometry::enterArea()},
      {L"退出", ROLE_SYSTEM_LINK, ReaderGeometry::exitLink()},
  };
  const std::vector<SeenObject> objects = view.objects();
  // ASSERT rather than EXPECT, because the loop and the lines after it index the first three
  // objects.
  ASSERT_EQ(objects.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const SeenObject& o = objects[i];
    const Expected& k = expected[i];
    EXPECT_EQ(o.name, k.name);
    EXPECT_EQ(o.role, k.role) << utf8(o.name);
    const RECT place = readerPlace(reader.window(), k.area);
    EXPECT_TRUE(samePlace(o.place, place))
        << utf8(o.name) << " at " << placeText(o.place) << ", drawn at " << placeText(place);
    EXPECT_TRUE(o.has(STATE_SYSTEM_FOCUSABLE)) << utf8(o.name);
    EXPECT_FALSE(o.has(STATE_SYSTEM_INVISIBLE)) << utf8(o.name);
    EXPECT_FALSE(o.defaultAction.empty()) << utf8(o.name);
  }
  // Only 点击进入 is checked for the focus, so Enter at start goes to it.
  EXPECT_TRUE(objects[1].has(STATE_SYSTEM_FOCUSED)) << "Enter alone enters the book";

  // The client area itself, and what lies under a point of it.
  const SeenObject client = view.read(CHILDID_SELF);
  EXPECT_EQ(client.role, ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(client.name, L"Pelorin");
  const RECT exit = objects[2].place;
  VARIANT hit;
  VariantInit(&hit);
  // The hit test takes screen pixels; the middle of 退出's reported place must name 退出's child id as
  // a VT_I4, not the client itself.
  ASSERT_EQ(
      view.get()->accHitTest((exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2, &hit),
      S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, objects[2].child);
}

// Start screen → 睡眠作息 → 睡前程序 → 下一页 → 关闭 → 返回 → 退出 → the exit
// question, by default actions alone; the places of what each screen shows.
TEST_F(ReaderAccessibility, TheBookIsDrivenByDefaultActionsAlone) {
  const Window& window = reader.window();
  const AccessibleView view(window);
  ASSERT_EQ(view.doDefault(L"点击进入"), S_OK);
  const SeenObject sleep = view.waitFor(L"睡眠作息", ROLE_SYSTEM_PAGETAB);
  waitUntil([&] { return reader.fullScreen(); }, "the chapter screen fills the screen");
  const ReaderGeometry g = reader.geometry();
  // The tab's place is compared only once the chapter screen fills the screen.
  EXPECT_TRUE(samePlace(sleep.place, readerPlace(window, g.chapterButton(4))))
      << placeText(sleep.place);
  EXPECT_TRUE(view.one(L"成长地图", ROLE_SYSTEM_PAGETAB).has(STATE_SYSTEM_SELECTED));
  EXPECT_FALSE(sleep.has(STATE_SYSTEM_SELECTED));
  EXPECT_TRUE(samePlace(view.one(L"返回").place, readerPlace(window, g.backSpot())));
  reader.saveStep(L"chapter-screen");

  ASSERT_EQ(view.doDefault(L"睡眠作息", ROLE_SYSTEM_PAGETAB), S_OK);
  waitUntil([&] { return view.one(L"睡眠作息", ROLE_SYSTEM_PAGETAB).has(STATE_SYSTEM_SELECTED); },
            "睡眠作息 selected");
  const SeenObject entry = view.one(L"2. 睡前程序：安稳入睡", ROLE_SYSTEM_LISTITEM);
  const RECT caption = readerPlace(window, g.entry(2));
  // The list item need not match the caption exactly; it only has to contain a point 2 pixels into
  // the caption, halfway down.
  const POINT captionStart{caption.left + 2, (caption.top + caption.bottom) / 2};
  EXPECT_TRUE(PtInRect(&entry.place, captionStart)) << placeText(entry.place);
  EXPECT_TRUE(view.one(L"1. 睡多久，作息怎么排").has(STATE_SYSTEM_SELECTED));

  ASSERT_EQ(view.doDefault(L"2. 睡前程序：安稳入睡", ROLE_SYSTEM_LISTITEM), S_OK);
  const SeenObject page = view.waitFor(L"正文");
  reader.saveStep(L"page-1");
  EXPECT_EQ(page.role, ROLE_SYSTEM_TEXT);
  EXPECT_TRUE(page.has(STATE_SYSTEM_READONLY));
  EXPECT_GT(page.value.size(), 300u);
  // In the page layout 【 and 】 only switch the pen to red and back and take no place, so the text
  // read out must not contain them either.
  EXPECT_EQ(page.value.find(L'【'), std::wstring::npos);
  EXPECT_EQ(page.value.find(L'】'), std::wstring::npos);
  EXPECT_TRUE(samePlace(page.place, readerPlace(window, g.page()))) << placeText(page.place);
  EXPECT_EQ(view.one(L"2. 睡前程序：安稳入睡").role, ROLE_SYSTEM_STATICTEXT);  // the title
  // Called only for its check: one throws Failure unless exactly one object has that name.
  view.one(L"第 1 页");
  const SeenObject next = view.one(L"下一页");
  EXPECT_TRUE(samePlace(next.place, readerPlace(window, g.button(ReaderButton::NextPage))))
      << placeText(next.place);
  EXPECT_TRUE(view.one(L"上一页").has(STATE_SYSTEM_INVISIBLE));
  // On the first page 上一页 is invisible, and its default action must fail with
  // DISP_E_MEMBERNOTFOUND rather than turn back.
  EXPECT_EQ(view.doDefault(L"上一页"), DISP_E_MEMBERNOTFOUND) << "a hidden button takes no action";

  ASSERT_EQ(view.doDefault(L"下一页"), S_OK);
  view.waitFor(L"第 2 页");
  EXPECT_NE(view.one(L"正文").value, page.value);
  EXPECT_FALSE(view.one(L"上一页").has(STATE_SYSTEM_INVISIBLE));
  reader.saveStep(L"page-2");

  ASSERT_EQ(view.doDefault(L"关闭"), S_OK);
  view.waitFor(L"2. 睡前程序：安稳入睡", ROLE_SYSTEM_LISTITEM);
  ASSERT_EQ(view.doDefault(L"返回"), S_OK);
  view.waitFor(L"退出");
  waitUntil([&] { return reader.atRect(ReaderGeometry::startWindow(screenSize())); },
            "the start window again");

  ASSERT_EQ(view.doDefault(L"退出"), S_OK);
  const MessageDialog question = reader.waitForQuestion();
  EXPECT_EQ(question.text(), L"你确定退出程序吗?");
  question.press(IDYES);
  EXPECT_EQ(reader.process().waitForExit(), 0u);
  // The reader is gone: the object a client still holds answers an error.
  LONG count = 0;
  // The view still holds the client's IAccessible after the process exits; a call through it must
  // fail instead of returning a count.
  EXPECT_TRUE(FAILED(view.childCount(count)));
}

TEST_F(ReaderAccessibility, StartScreenByKeyboardAlone) {
  // The start window's rectangle, so that after entering and going back by the back spot the
  // window must stand exactly where it began.
  const RECT start = reader.window().outerRect();
  reader.key(VK_RETURN);
  waitUntil([&] { return reader.fullScreen(); }, "Enter enters the book");
  reader.click(reader.geometry().backSpot());
  ASSERT_TRUE(reader.atRect(start));

  // The keys were used: the mark rings 点击进入, and Tab takes it to 退出.
  const Screenshot before = reader.clientShot();
  reader.key(VK_TAB);
  const Screenshot marked = reader.saveStep(L"focus-on-exit");
  const RECT exitRing = ReaderGeometry::exitLink().pixels(-4);
  EXPECT_GT(reader_e2e::differingPixels(before, marked, exitRing), 20) << "the mark on 退出";
  const RECT enterRing = Area{8020, 6360, 1020, 240}.pixels(-4);  // around "点击进入"
  EXPECT_GT(reader_e2e::differingPixels(before, marked, enterRing), 20) << "the mark left";
  const RECT introduction = ReaderGeometry::introductionLink().pixels(-4);
  // 软件介绍 was never focused, so not a single pixel of its ring may change.
  EXPECT_EQ(reader_e2e::differingPixels(before, marked, introduction), 0);

  reader.key(VK_RETURN);
  MessageDialog question = reader.waitForQuestion();
  EXPECT_EQ(question.text(), L"你确定退出程序吗?");
  question.press(IDNO);
  // Waits for the reader to settle after No, so the next key reaches the start window and not the
  // closing dialog.
  reader.window().waitIdle();

  // Escape must ask the same question as Enter on 退出.
  reader.key(VK_ESCAPE);
  question = reader.waitForQuestion();
  question.press(IDNO);
  reader.window().waitIdle();

  // After Tab and Shift+Tab the focus is on 点击进入 again, so Space must enter the book.
  reader.key(VK_TAB, kShift);  // back to 点击进入
  reader.key(VK_SPACE);
  waitUntil([&] { return reader.fullScreen(); }, "Space on 点击进入 enters");
}

// What a screen reader listening to the reader's events hears, through an
// out-of-context hook of this process: its messages bring the events.
class HeardEvents {
 public:
  // The callback gets no pointer of its own, so the instance is kept in heard_; a second
  // HeardEvents would take over from the first. The hooked range runs from REORDER to VALUECHANGE
  // and so covers the focus, selection and name change events the test waits for. The thread id 0
  // takes every thread of the process.
  HeardEvents(DWORD processId, HWND window) : window_(window) {
    heard_ = this;
    hook_ = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr,
                            &HeardEvents::hear, processId, 0, WINEVENT_OUTOFCONTEXT);
  }
  ~HeardEvents() {
    if (hook_) UnhookWinEvent(hook_);
    heard_ = nullptr;
  }
  HeardEvents(const HeardEvents&) = delete;
  HeardEvents& operator=(const HeardEvents&) = delete;

  bool hooked() const { return hook_ != nullptr; }
  void clear() { events_.clear(); }
  // Waits until the window's client area has told `event` for that child.
  void waitFor(DWORD event, LONG child, const std::string& what) {
    waitUntil(
        [&] {
          MSG message;
          while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
          for (const auto& [e, c] : events_) {
            if (e == event && c == child) return true;
          }
          return false;
        },
        what);
  }

 private:
  static void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                            DWORD) {
    // Only the reader's window and its client object count; events of other windows or objects are
    // dropped.
    if (heard_ && window == heard_->window_ && object == OBJID_CLIENT) {
      heard_->events_.emplace_back(event, child);
    }
  }

  static inline HeardEvents* heard_ = nullptr;
  HWND window_;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<std::pair<DWORD, LONG>> events_;
};

TEST_F(ReaderAccessibility, ScreenReadersHearTheFocusTheScreensAndThePages) {
  const Window& window = reader.window();
  const AccessibleView view(window);
  HeardEvents events(window.processId(), window.handle());
  ASSERT_TRUE(events.hooked());
  reader.key(VK_TAB);
  events.waitFor(EVENT_OBJECT_FOCUS, view.one(L"退出").child, "the focus on 退出");
  reader.key(VK_TAB, kShift);
  reader.key(VK_RETURN);
  // A new screen shows as a reorder of the client itself, not of a child.
  events.waitFor(EVENT_OBJECT_REORDER, CHILDID_SELF, "a new screen");
  const LONG first = view.one(L"1. 三到六岁：一张成长地图").child;
  events.waitFor(EVENT_OBJECT_FOCUS, first, "the focus on the first entry");
  reader.key(VK_DOWN);
  const LONG second = view.one(L"2. 大脑发育的黄金时期").child;
  events.waitFor(EVENT_OBJECT_SELECTION, second, "the next entry selected");
  events.waitFor(EVENT_OBJECT_FOCUS, second, "the focus on it");
  reader.key(VK_RETURN);
  const LONG page = view.waitFor(L"正文").child;
  events.waitFor(EVENT_OBJECT_FOCUS, page, "the focus on the page");
  // Drops the events of opening the page, so the value and name changes below can come only from
  // turning it.
  events.clear();
  reader.key(VK_NEXT);
  events.waitFor(EVENT_OBJECT_VALUECHANGE, page, "the page turned");
  events.waitFor(EVENT_OBJECT_NAMECHANGE, view.one(L"第 2 页").child, "the page number");
}

// The installer: its drawn buttons, links and texts, and step 2 reached by
// default actions alone.
TEST(SetupAccessibility, StepTwoIsReachedByDefaultActionsAlone) {
  using namespace setup_e2e;
  ComApartment com;
  Process setup = Process::start(windowsBuildPath(kSetup));
  // The installer's wizard window, found by its class name.
  const Window wizard = setup.waitForWindow({L"PelorinSetupWizard", L""});
  const AccessibleView view(wizard);

  const SeenObject back = view.one(L"上一步", ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_TRUE(back.has(STATE_SYSTEM_UNAVAILABLE));
  const SeenObject next = view.one(L"下一步", ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_FALSE(next.has(STATE_SYSTEM_UNAVAILABLE));
  EXPECT_TRUE(next.has(STATE_SYSTEM_FOCUSED));
  // 下一步's drawn rectangle in twips, top-left (4400, 5240) and size 1455 by 495, scaled to this
  // screen's pixels.
  const Pixel topLeft = scaled({4400, 5240});
  const Pixel bottomRight = scaled({4400 + 1455, 5240 + 495});
  const RECT nextPlace = onScreen(wizard, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
  EXPECT_TRUE(samePlace(next.place, nextPlace))
      << placeText(next.place) << ", drawn at " << placeText(nextPlace);
  // 完成 is already a child on step 0, only invisible.
  EXPECT_TRUE(view.one(L"完成").has(STATE_SYSTEM_INVISIBLE));
  view.one(L"取消", ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_FALSE(view.named(L"欢迎使用", ROLE_SYSTEM_STATICTEXT).empty());
  int links = 0;
  for (const SeenObject& o : view.objects()) links += o.role == ROLE_SYSTEM_LINK;
  // The objects are counted by role: exactly three links on the first step.
  EXPECT_EQ(links, 3);
  // 上一步 is unavailable on step 0, and its default action must fail rather than go back.
  EXPECT_EQ(view.doDefault(L"上一步"), DISP_E_MEMBERNOTFOUND) << "a masked button";

  ASSERT_EQ(view.doDefault(L"下一步"), S_OK);
  view.waitFor(L"我同意该许可协议的条款", ROLE_SYSTEM_RADIOBUTTON);
  // On the licence step 下一步 stays unavailable until the agreement is accepted.
  EXPECT_TRUE(view.one(L"下一步").has(STATE_SYSTEM_UNAVAILABLE));
  ASSERT_EQ(view.doDefault(L"我同意该许可协议的条款"), S_OK);
  waitUntil([&] { return !view.one(L"下一步").has(STATE_SYSTEM_UNAVAILABLE); },
            "下一步 available once the agreement is accepted");
  // The option is a native button; its own checked state must follow the default action taken
  // through the client object.
  const std::optional<Window> accept = childWithText(wizard, L"Button", L"我同意该许可协议的条款");
  ASSERT_TRUE(accept);
  EXPECT_TRUE(isChecked(*accept)) << "the native option shows the choice";

  ASSERT_EQ(view.doDefault(L"下一步"), S_OK);
  const SeenObject change = view.waitFor(L"更改", ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_FALSE(change.has(STATE_SYSTEM_INVISIBLE));
  bool folderBox = false;
  for (const SeenObject& o : view.objects()) {
    // The folder box is found by comparing each text object's value with what the native path box
    // holds.
    if (o.role == ROLE_SYSTEM_TEXT && o.value == textOf(pathBox(wizard))) folderBox = true;
  }
  EXPECT_TRUE(folderBox) << "the folder box with the folder in it";
  Screenshot::ofScreen().save(shotName(L"accessibility-setup-step-2"));
  // The installer is left on step 2 and does not end by itself, so it is killed.
  setup.kill();
}

}  // namespace
