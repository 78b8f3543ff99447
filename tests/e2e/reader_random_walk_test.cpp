// A bounded random walk over the real reader: clicks on its hot spots and on
// random points, keys with and without modifiers, and close requests
// answered No, drawn from fixed seeds so that a failing walk can be replayed
// step by step. After every step the reader must still run, answer within a
// timeout, and stand either at its start place and size or over the whole
// screen. PELORIN_WALK_STEPS sets the steps per seed for a longer walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver.h"
#include "tests/e2e/reader/pixels.h"
#include "tests/e2e/reader/reader_geometry.h"
#include "tests/e2e/reader/reader_screens.h"
#include "tests/e2e/reader/reader_session.h"

namespace {

using namespace e2e;
using namespace reader_e2e;

constexpr int kDefaultStepsPerSeed = 100;
constexpr Duration kAnswerTimeout{5000};
constexpr size_t kTrailLength = 12;

int stepsPerSeed() {
  const std::wstring value = environmentVariable(L"PELORIN_WALK_STEPS");
  const int steps = value.empty() ? 0 : _wtoi(value.c_str());
  return steps > 0 ? steps : kDefaultStepsPerSeed;
}

struct Target {
  const char* name;
  Area area;
};

// Every hot spot of the start screen, or of the chapter screen and the reader.
std::vector<Target> hotSpots(const ReaderGeometry& g, bool startScreen) {
  if (startScreen) {
    return {{"introduction link", ReaderGeometry::introductionLink()},
            {"enter area", ReaderGeometry::enterArea()},
            {"exit link", ReaderGeometry::exitLink()}};
  }
  std::vector<Target> spots{
      {"help", g.helpSpot()},
      {"back", g.backSpot()},
      {"previous article", g.button(ReaderButton::PreviousArticle)},
      {"next article", g.button(ReaderButton::NextArticle)},
      {"close", g.button(ReaderButton::Close)},
      {"previous page", g.button(ReaderButton::PreviousPage)},
      {"next page", g.button(ReaderButton::NextPage)},
      {"page minimise", g.pageIcon(5)},
      {"page restore", g.pageIcon(4)},
      {"page close", g.pageIcon(3)},
      {"strip minimise", g.minimisedStripIcon(0)},
      {"strip restore", g.minimisedStripIcon(1)},
      {"strip close", g.minimisedStripIcon(2)},
      {"strip caption", g.minimisedStrip().offset(1080, 0)},
  };
  static const char* const kChapters[] = {
      "chapter 1",  "chapter 2",  "chapter 3",  "chapter 4",  "chapter 5",  "chapter 6",
      "chapter 7",  "chapter 8",  "chapter 9",  "chapter 10", "chapter 11", "chapter 12",
      "chapter 13", "chapter 14", "chapter 15", "chapter 16", "chapter 17"};
  for (int n = 1; n <= kChapterCount; ++n) spots.push_back({kChapters[n - 1], g.chapterButton(n)});
  static const char* const kEntries[] = {"entry 1", "entry 2", "entry 3", "entry 4",
                                         "entry 5", "entry 6", "entry 7", "entry 8"};
  for (int i = 1; i <= 8; ++i) spots.push_back({kEntries[i - 1], g.entry(i)});
  static const char* const kSwatchNames[] = {"swatch 0", "swatch 1", "swatch 2", "swatch 3"};
  for (int i = 0; i < 4; ++i) spots.push_back({kSwatchNames[i], g.swatch(i)});
  return spots;
}

struct KeyChoice {
  const char* name;
  UINT key;
};
constexpr KeyChoice kKeys[] = {
    {"Enter", VK_RETURN},
    {"Page Up", VK_PRIOR},
    {"Page Down", VK_NEXT},
    {"Left", VK_LEFT},
    {"Right", VK_RIGHT},
    {"Up", VK_UP},
    {"Down", VK_DOWN},
    {"Space", VK_SPACE},
    {"Escape", VK_ESCAPE},
    {"Home", VK_HOME},
    {"A", 'A'},
};

class RandomWalk : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  int pick(int count) { return static_cast<int>(random_() % static_cast<std::uint32_t>(count)); }

  void note(std::string step) {
    trail_.push_back(std::to_string(steps_) + ": " + std::move(step));
    if (trail_.size() > kTrailLength) trail_.pop_front();
  }

  std::string trail() const {
    std::string text = "seed " + std::to_string(GetParam()) + ", last steps:";
    for (const std::string& step : trail_) text += "\n  " + step;
    return text;
  }

  bool insideClient(const Area& area) const {
    const e2e::Pixel p = devicePixel(area.centre());
    const SIZE client = reader_.window().clientSize();
    return p.x >= 0 && p.y >= 0 && p.x < client.cx && p.y < client.cy;
  }

  // One random step: mostly hot spots and the keys the reader knows.
  void step(bool startScreen) {
    const Window& window = reader_.window();
    const int kind = pick(100);
    if (kind < 45) {
      const std::vector<Target> spots = hotSpots(reader_.geometry(), startScreen);
      const Target& target = spots[pick(static_cast<int>(spots.size()))];
      if (!insideClient(target.area)) return note(std::string("skipped ") + target.name);
      note(std::string("click ") + target.name);
      reader_.click(target.area);
    } else if (kind < 60) {
      const SIZE client = window.clientSize();
      const e2e::Pixel p{pick(client.cx), pick(client.cy)};
      note("click pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
      window.click(p);
    } else if (kind < 97) {
      const KeyChoice& key = kKeys[pick(static_cast<int>(std::size(kKeys)))];
      const Modifiers modifiers = pick(4) == 0 ? (pick(2) ? kShift : kCtrl) : kNoModifiers;
      note(std::string(key.name) + (modifiers == kShift  ? " with Shift"
                                    : modifiers == kCtrl ? " with Ctrl"
                                                         : ""));
      reader_.key(key.key, modifiers);
    } else if (kind < 99) {
      note("close box");
      window.close();
    } else {
      note("Alt+F4");
      window.closeWithAltF4();
    }
  }

  // A close request asks the exit question; No keeps the reader.
  void answerAQuestion() {
    const std::optional<MessageDialog> box = MessageDialog::find(reader_.process());
    if (!box) return;
    ASSERT_EQ(box->text(), L"你确定退出程序吗?") << trail();
    note("answer No");
    box->press(IDNO);
  }

  void checkTheReaderIsWell() {
    ASSERT_TRUE(reader_.process().running()) << "the reader ended\n" << trail();
    DWORD_PTR ignored = 0;
    ASSERT_NE(SendMessageTimeoutW(reader_.window().handle(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                  static_cast<UINT>(kAnswerTimeout.count()), &ignored),
              0)
        << "the reader did not answer within " << kAnswerTimeout.count() << " ms\n"
        << trail();
    ASSERT_FALSE(MessageDialog::find(reader_.process()).has_value()) << "a message box stays open\n"
                                                                     << trail();
    const RECT outer = reader_.window().outerRect();
    ASSERT_TRUE(reader_.atRect(startRect_) || reader_.fullScreen())
        << "the window stands at " << rectText(outer) << "\n"
        << trail();
  }

  // Which screen shows: the start screen when its two-pass title shows;
  // otherwise the reader when a page shows on one of the swatch colours, else
  // the chapter screen. (On a desktop of 1024 x 768 pixels the start window
  // and the full-screen window stand at the same place.)
  enum Screen { kStart, kChapters, kReader, kScreens };
  Screen screenShown() const {
    const Screenshot shot = reader_.clientShot();
    const TitlePasses title = titlePasses(shot, ReaderGeometry::title().pixels());
    if (title.red > 1000 && title.blueOverRed > 200) return kStart;
    const ReaderGeometry g = reader_.geometry();
    for (const Swatch& swatch : kSwatches) {
      if (pageOn(shot, g, swatch.colour)) return kReader;
    }
    return kChapters;
  }

  ReaderSession reader_{L"random-walk"};
  RECT startRect_ = reader_.window().outerRect();
  std::mt19937 random_{GetParam()};
  std::deque<std::string> trail_;
  int steps_ = 0;
};

TEST_P(RandomWalk, NeverCrashesNorHangs) {
  const int steps = stepsPerSeed();
  int visits[kScreens] = {};
  for (steps_ = 1; steps_ <= steps; ++steps_) {
    const Screen screen = screenShown();
    ++visits[screen];
    try {
      step(screen == kStart);
    } catch (const Failure& failure) {
      FAIL() << failure.what() << "\n" << trail();
    }
    answerAQuestion();
    checkTheReaderIsWell();
    if (HasFatalFailure()) {
      Screenshot::ofScreen().save(L"random-walk-" + std::to_wstring(GetParam()) + L"-failed");
      return;
    }
  }
  std::printf("seed %u: %d steps on the start screen, %d on the chapter screen, %d in the reader\n",
              GetParam(), visits[kStart], visits[kChapters], visits[kReader]);
  // A walk that never left a screen would have tested little.
  EXPECT_GT(visits[kStart], 0);
  EXPECT_GT(visits[kChapters], 0);
  EXPECT_GT(visits[kReader], 0);
  Screenshot::ofScreen().save(L"random-walk-" + desktopName() + L"-seed-" +
                              std::to_wstring(GetParam()) + L"-end");
  reader_.window().close();
  reader_.waitForQuestion().press(IDYES);
  EXPECT_EQ(reader_.process().waitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::Values(11u, 2024u, 31337u));

}  // namespace
