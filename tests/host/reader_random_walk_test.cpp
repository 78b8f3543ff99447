// Random walks of user events through the reader: clicks at random points and
// on the middle of every control, shown or hidden; mouse moves; every routed key
// and others, alone and held down; close requests answered Yes or No. After each
// event the model must still hold together. Each walk runs program sessions one
// after the other (a Yes to the exit question ends one), cycling through the
// screens and two content tables: the real book and a table of hostile texts.
//
// PELORIN_WALK_STEPS and PELORIN_WALK_SEEDS in the environment set the length and
// the number of walks; the build sets their defaults (short in the regular build,
// 100,000 steps in the sanitizer build).
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "reader/core/reader_form.h"
#include "tests/host/reader_member_names.h"
#include "tests/host/reader_walk_support.h"

namespace pelorin::testing {
namespace {

using forms::Control;
using forms::Point;
using forms::TextOp;

// Reads a positive whole number from the environment. Unset, empty or non-numeric text, trailing
// characters, zero, negative values and values beyond int all give the fallback; for example "40x"
// and "0" both give it.
int environmentOr(const char* name, int fallback) {
  const char* value = std::getenv(name);
  if (!value) return fallback;
  int parsed = 0;
  const char* end = value + std::strlen(value);
  const auto [stop, error] = std::from_chars(value, end, parsed);
  return error == std::errc() && stop == end && parsed > 0 ? parsed : fallback;
}

// The default comes from the build through PELORIN_WALK_DEFAULT_STEPS.
int walkSteps() {
  return environmentOr("PELORIN_WALK_STEPS", PELORIN_WALK_DEFAULT_STEPS);
}

// Seeds come from a fixed list, so a given seed replays the same walk. Asking for more than eight
// still gives eight.
std::vector<std::uint32_t> walkSeeds() {
  static constexpr std::array<std::uint32_t, 8> kSeeds{1,     2024, 936,  65535,
                                                       31337, 7,    4242, 123456789};
  const int wanted = environmentOr("PELORIN_WALK_SEEDS", PELORIN_WALK_DEFAULT_SEEDS);
  // environmentOr returns only positive numbers here, so the cast to size_t cannot wrap.
  const auto count = std::min<std::size_t>(kSeeds.size(), static_cast<std::size_t>(wanted));
  return {kSeeds.begin(), kSeeds.begin() + static_cast<std::ptrdiff_t>(count)};
}

// The keys the walk treats as routed. event draws from them three times in four, and
// keyDoesNothing judges them screen by screen.
constexpr std::array<int, 7> kRoutedKeys{kKeyEnter, kKeyPageUp, kKeyPageDown, kKeyLeft,
                                         kKeyUp,    kKeyRight,  kKeyDown};

bool isRouted(int key) {
  return std::find(kRoutedKeys.begin(), kRoutedKeys.end(), key) != kRoutedKeys.end();
}

// Controls that carry a click command of their own.
std::set<const Control*> controlsWithCommands(const ReaderForm& ui) {
  // Controls that carry a click command. clickAt requires a click on any control outside this set
  // to leave the model unchanged.
  std::set<const Control*> commands{
      &ui.start.introductionLink,   &ui.start.enterArea,        &ui.start.exitLink,
      &ui.chapters.helpHotSpot,     &ui.chapters.backHotSpot,   &ui.chapters.stripRestoreIcon,
      &ui.chapters.stripCloseIcon,  &ui.chapters.answerCaption, &ui.chapters.findHotSpot,
      &ui.reader.minimiseIcon,      &ui.reader.closeIcon,       &ui.reader.previousArticleButton,
      &ui.reader.nextArticleButton, &ui.reader.closeButton,     &ui.reader.previousPageButton,
      &ui.reader.nextPageButton,    &ui.find.closeHotSpot};
  for (const forms::ControlArray* array :
       {&ui.chapters.buttons, &ui.chapters.entries, &ui.reader.colourSwatches}) {
    commands.insert(array->begin(), array->end());
  }
  // Only each find row's hot spot carries a command; the row's captions do not.
  for (const FindResultRow& row : ui.find.rows) commands.insert(&row.hotSpot);
  return commands;
}

// A named content table. The pointer is not owned: the test keeps each table alive for the whole
// walk.
struct ContentSet {
  std::string name;
  const ContentSource* content;
};

// How much of the reader a walk reached, so that a walk that never gets
// anywhere fails instead of passing.
struct Coverage {
  // Counted once per startSession, the first session included.
  int sessions = 0;
  int readerSteps = 0;  // steps that ended with the reader on show
  int pagesDrawn = 0;   // page drawings held against the reference
  int maxPage = 0;
  int introSteps = 0;     // steps in intro mode
  int minimised = 0;      // steps that ended with the reader minimised
  int hiddenTargets = 0;  // clicks aimed at the middle of a control that was not shown
  int exitsNo = 0;
  // Step counts keyed by content name and screen name, one key for each setting reached.
  std::map<std::string, int> stepsBySetting;
};

// One seeded walk. It owns the host and model of the current session and replaces both after each
// Yes to the exit question. failure_ keeps only the first violation, and once it is set, later
// checks are skipped.
class Walk {
 public:
  // The starting setting is the seed modulo contents times screens. With two tables and three
  // screens, for example, seed 2024 starts at 2024 % 6 = 2.
  Walk(std::uint32_t seed, std::vector<ContentSet> contents)
      : seed_(seed), rng_(seed), contents_(std::move(contents)), screens_(walkScreens()) {
    // Start each walk at a different point of the cycle of settings.
    setting_ = static_cast<int>(seed % (contents_.size() * screens_.size()));
  }

  // Runs `steps` events; the first violation found, with its context, or "".
  std::string run(int steps) {
    // The first session's state is checked before any event.
    startSession();
    // The loop ends at the first failure. record still runs for that step, so the coverage
    // includes it.
    for (step_ = 1; step_ <= steps && failure_.empty(); ++step_) {
      event();
      // State checks run only after an event whose own checks passed.
      if (failure_.empty()) checkState();
      record();
    }
    return failure_;
  }

  const Coverage& coverage() const { return coverage_; }

 private:
  ReaderModel& model() { return *model_; }
  const ReaderForm& controls() const { return model_->controls(); }
  std::string describe(const Control& control) const { return memberName(controls(), &control); }
  // Pointer identity against the set built from the current session's model.
  bool hasCommand(const Control& control) const { return commands_.count(&control) > 0; }

  void startSession() {
    const std::size_t combinations = contents_.size() * screens_.size();
    // setting_ advances on each session and picks the content table first, then the screen. With
    // three screens, setting 4 gives table 4 / 3 = 1 and screen 4 % 3 = 1.
    const std::size_t at = static_cast<std::size_t>(setting_++) % combinations;
    content_ = &contents_[at / screens_.size()];
    screen_ = &screens_[at % screens_.size()];
    // The old model is destroyed before the host it was built on is replaced.
    model_.reset();
    host_ = std::make_unique<FakeHost>();
    const ScreenMetrics& s = screen_->metrics;
    // Screen pixels times 15 gives the units of the window bounds. A 1920-pixel screen is 28800
    // wide, so the 15360-wide window starts at (28800 − 15360) / 2 = 6720.
    const std::int32_t fullWidth = s.widthPx * 15;
    const std::int32_t fullHeight = s.heightPx * 15;
    // The window starts centred on the screen.
    host_->bounds = {(fullWidth - 15360) / 2, (fullHeight - 11520) / 2, 15360, 11520};
    model_ = std::make_unique<ReaderModel>(*host_, *content_->content, sharedClassifier(), s);
    // The control list and the command set hold pointers into one model, so they are rebuilt for
    // each new model.
    everyControl_ = allControls(model_->form());
    commands_ = controlsWithCommands(model_->controls());
    // The extra line spacing expected on every reader page, derived from the client height of a
    // window that fills the screen.
    expectedExtra_ = expectedExtraSpacing(clientFor({0, 0, fullWidth, fullHeight}).height);
    entered_ = false;
    // Clearing the record of the last checked page makes the first page drawn in the new session
    // be checked in full.
    checkedPage_ = {};
    ++coverage_.sessions;
    log("session " + std::to_string(coverage_.sessions) + ": " + content_->name + ", " +
        screen_->name);
    checkState();
  }

  // One user event, with the checks of what that event alone may do.
  void event() {
    // While a key is held down, each event presses it again without drawing a new random number.
    if (burstLeft_ > 0) {
      --burstLeft_;
      pressKey(burstKey_);
      return;
    }
    // Out of 1000 rolls: 350 click a control's middle, 100 click a random point, 100 move the
    // mouse, 445 press a key, and 5 send a close request.
    const int roll = uniform(0, 999);
    if (roll < 350) {
      clickOnControl();
    } else if (roll < 450) {
      clickAt(randomPoint(), "click at random point");
    } else if (roll < 550) {
      moveMouse();
    } else if (roll < 995) {
      // uniform(0, 3) is non-zero three times in four, which picks a routed key; otherwise any key
      // code from 0 to 255 is used.
      const int key = uniform(0, 3) ? kRoutedKeys[pick(kRoutedKeys.size())] : uniform(0, 255);
      // One key in ten starts a hold of 1 to 40 further presses of the same key.
      if (uniform(0, 9) == 0) {  // held down: the same key again and again
        burstKey_ = key;
        burstLeft_ = uniform(1, 40);
      }
      pressKey(key);
    } else {
      log("close request of the system");
      exitQuestion();
    }
  }

  Point randomPoint() {
    const forms::Size client = clientFor(host_->bounds);
    // Points reach up to 300 units beyond the client area on each side, so clicks outside the
    // window are tried too.
    return {uniform(-300, client.width + 300), uniform(-300, client.height + 300)};
  }

  // The control's middle in form coordinates, from its origin in the form and its size.
  Point middleOf(const Control& control) {
    const Point o = model().form().origin(control);
    return {o.x + control.rect.width / 2, o.y + control.rect.height / 2};
  }

  void clickOnControl() {
    // Any control, shown or hidden. For a hidden target, hitTest must pass the click to something
    // that is shown.
    const Control& target = *everyControl_[pick(everyControl_.size())];
    const bool shown = model().form().isShown(target);
    if (!shown) ++coverage_.hiddenTargets;
    clickAt(middleOf(target),
            "click on the middle of " + describe(target) + (shown ? "" : " (not shown)"));
  }

  void clickAt(Point at, const std::string& what) {
    Control& hit = *model().form().hitTest(at);
    log(what + " at " + std::to_string(at.x) + "," + std::to_string(at.y) + " -> " + describe(hit));
    checkHit(hit, at);
    // The close count is taken before the click, so a click that asks to close, such as on the
    // exit link, can be detected.
    const int closeRequests = host_->closeRequests;
    // A click that lands on a control without a command must change nothing.
    if (hasCommand(hit)) {
      model().click(at);
    } else {
      expectUnchanged([&] { model().click(at); }, "a click on " + describe(hit));
    }
    // A click that asked to close must have asked exactly once, and then the exit question is
    // answered as for a close request from the system.
    if (host_->closeRequests != closeRequests) {
      expect(host_->closeRequests == closeRequests + 1, "one click asked once to close");
      exitQuestion();
    }
  }

  // The control that takes a click is shown, takes the mouse and lies, with
  // every parent, under the point.
  void checkHit(const Control& hit, Point at) {
    const forms::Form& form = model().form();
    expect(form.isShown(hit), "the click went to " + describe(hit) + ", which is not shown");
    expect(hit.takesMouse(), "the click went to " + describe(hit) + ", which takes no mouse");
    // Walks from the hit control up to, but not including, the root, whose parent is null; the hit
    // control and each parent must contain the point.
    for (const Control* c = &hit; c && c->parent; c = c->parent) {
      const Point o = form.origin(*c);
      const forms::Rect r{o.x, o.y, c->rect.width, c->rect.height};
      expect(r.contains(at), "the click went to " + describe(hit) + " outside " + describe(*c));
    }
  }

  void moveMouse() {
    // Half the moves go to random points and half to the middles of controls.
    const Point at =
        uniform(0, 1) ? randomPoint() : middleOf(*everyControl_[pick(everyControl_.size())]);
    const Control& hit = *model().form().hitTest(at);
    log("mouse move to " + std::to_string(at.x) + "," + std::to_string(at.y) + " -> " +
        describe(hit));
    const ModelState before = snapshot(model(), *host_);
    const bool changed = model().mouseMove(at);
    ModelState after = snapshot(model(), *host_);
    // mouseMove's result must say exactly whether the snapshot changed.
    expect(changed == (before != after), "mouseMove reports whether anything changed");
    // Hovering an entry turns only that entry red, hovering the list turns all entries blue, and a
    // move elsewhere keeps the colours.
    for (int i = 1; i <= kEntryCount; ++i) {
      const forms::Colour was = entryColour(before, i);
      const forms::Colour now = entryColour(after, i);
      if (const int hovered = controls().chapters.entries.indexOf(&hit); hovered >= 0) {
        expect(now == (hovered == i ? kRed : was), "hovering an entry turns only it red");
      } else if (&hit == &controls().chapters.list) {
        expect(now == kBlue, "hovering the list turns every entry blue");
      } else {
        expect(now == was, "a move outside the list keeps the entry colours");
      }
      // Each entry's colour is put back to its value before the move, so the comparison below sees
      // only changes other than entry colours.
      setEntryColour(after, i, was);
    }
    const std::string changes = difference(before, after, controls());
    expect(changes.empty(), "a mouse move changed more than entry colours: " + changes);
  }

  // The foreground colour recorded for entry i, or 0 when the snapshot has no state for that
  // control.
  forms::Colour entryColour(const ModelState& state, int i) const {
    for (const ControlState& c : state.controls)
      if (c.control == &controls().chapters.entries[i]) return c.fore;
    return 0;
  }
  void setEntryColour(ModelState& state, int i, forms::Colour colour) const {
    for (ControlState& c : state.controls)
      if (c.control == &controls().chapters.entries[i]) c.fore = colour;
  }

  void pressKey(int key) {
    log("key " + std::to_string(key));
    // A key judged to do nothing must leave the snapshot unchanged. Other keys are pressed
    // unchecked here, and checkState judges their result.
    if (keyDoesNothing(key)) {
      expectUnchanged([&] { model().keyDown(key); }, "key " + std::to_string(key));
    } else {
      model().keyDown(key);
    }
  }

  // Whether the routing, as the screen stands, gives this key nothing to do.
  bool keyDoesNothing(int key) {
    // The find panel takes the arrows, Enter and Escape, and no other key.
    if (model().findOpen()) {
      // While find is open, no key outside these four is expected to change anything, even a
      // routed key such as PageDown.
      return key != kKeyUp && key != kKeyDown && key != kKeyEnter && key != kKeyEscape;
    }
    if (!isRouted(key)) return true;
    // Start-screen keys are pressed without this check.
    if (!controls().chapters.screen.visible) return false;  // the start screen: not judged here
    const int entry = model().selectedEntry();
    const Control* following = controls().chapters.entries.find(entry + 1);
    // An entry with no control after it, or an empty caption after it, is the chapter's last.
    const bool lastEntry = !following || following->caption.empty();
    // In the reader, the page keys do nothing when the page in that direction does not exist, and
    // Up and Down do nothing at the first and the last entry.
    if (controls().reader.panel.visible) {
      switch (key) {
        case kKeyPageUp:
        case kKeyLeft:
          return !controls().reader.previousPageButton.visible;
        case kKeyPageDown:
        case kKeyRight:
          return !controls().reader.nextPageButton.visible;
        case kKeyUp:
          return entry == 1;  // no entry before the first
        case kKeyDown:
          return lastEntry;
        default:
          return false;
      }
    }
    // On the chapter screen, PageUp and PageDown do nothing, Left and Right do nothing at the
    // first and the last chapter, and Up does nothing at entry 1. Down and Enter are never judged
    // to do nothing here.
    switch (key) {
      case kKeyPageUp:
      case kKeyPageDown:
        return true;
      case kKeyLeft:
        return model().selectedChapter() == kFirstChapter;
      case kKeyRight:
        return model().selectedChapter() == kLastChapter;
      case kKeyUp:
        return entry == 1;
      default:
        return false;
    }
  }

  // The exit question, answered Yes or No: No keeps everything as it was, Yes
  // ends the program (and the walk starts it again).
  void exitQuestion() {
    // Yes comes four times in ten.
    const bool yes = uniform(0, 9) < 4;
    host_->answerYes = yes;
    const int questions = host_->exitQuestions;
    const ModelState before = snapshot(model(), *host_);
    const bool ends = model().queryClose();
    expect(host_->exitQuestions == questions + 1, "every close request asks the question once");
    expect(ends == yes, "the program ends exactly on Yes");
    if (!ends) {
      ++coverage_.exitsNo;
      const std::string changes = difference(before, snapshot(model(), *host_), controls());
      expect(changes.empty(), "No to the exit question changed " + changes);
      return;
    }
    log("answered Yes: the program ends");
    // A new session starts only when the walk has not failed, so a failure message keeps the
    // context of the session it happened in.
    if (failure_.empty()) startSession();
  }

  void expectUnchanged(const std::function<void()>& action, const std::string& what) {
    const ModelState before = snapshot(model(), *host_);
    action();
    const std::string changes = difference(before, snapshot(model(), *host_), controls());
    expect(changes.empty(), what + " should do nothing, but changed " + changes);
  }

  // What must hold after every event.
  void checkState() {
    if (!failure_.empty()) return;
    // entered_ stays true for the rest of the session once the chapter screen has shown, even
    // after a return to the start screen.
    if (controls().chapters.screen.visible) entered_ = true;
    checkSelection();
    checkHighlight();
    if (controls().reader.panel.visible) checkReader();
  }

  void checkSelection() {
    const int chapter = model().selectedChapter();
    const int entry = model().selectedEntry();
    if (!entered_) {
      // Until the chapter screen has first shown, both the selected chapter and the selected entry
      // must be 0.
      expect(chapter == 0 && entry == 0, "before the chapter screen, chapter and entry are 0");
      return;
    }
    expect(chapter >= kFirstChapter && chapter <= kLastChapter,
           "selected chapter " + std::to_string(chapter) + " is not 2..17");
    const Control* label = controls().chapters.entries.find(entry);
    expect(label && !label->caption.empty(),
           "selected entry " + std::to_string(entry) + " has no caption");
    if (label) {
      // The marker's top must stand exactly 220 above the selected entry's top.
      expect(controls().chapters.entryMarker.rect.top == label->rect.top - 220,
             "the entry marker stands beside the selected entry");
    }
  }

  void checkHighlight() {
    const int highlighted = model().highlightedChapter();
    // Only the highlighted chapter's button shows its highlight picture; every other button has no
    // picture.
    for (int n = 1; n <= kChapterCount; ++n) {
      const Control& button = controls().chapters.buttons[n];
      expect(n == highlighted ? button.picture == highlightPicture(n) : button.picture.empty(),
             "chapter button " + std::to_string(n) + " shows its picture exactly while selected");
    }
    if (controls().chapters.screen.visible) {
      expect(highlighted == model().selectedChapter(),
             "the chapter screen highlights the selected chapter's button");
    } else {
      expect(highlighted == 0, "no chapter button highlighted off the chapter screen");
    }
  }

  void checkReader() {
    const std::u16string& text = model().articleText();
    // The reference pagination of the text on show, against which the page count and each
    // character are held.
    const std::vector<reference::Page>& pages = references_.of(text);
    const int page = model().currentPage();
    const auto pageCount = static_cast<int>(pages.size());
    expect(page >= 1 && page <= pageCount, "page " + std::to_string(page) + " of an article of " +
                                               std::to_string(pageCount) + " pages on show");
    // Stops before the page is used as an index into the reference when it lies out of range.
    if (!failure_.empty()) return;
    expect(controls().reader.nextPageButton.visible == (page < pageCount),
           "next-page button visible exactly when text remains (page " + std::to_string(page) +
               " of " + std::to_string(pageCount) + ")");
    expect(controls().reader.previousPageButton.visible == (page != 1),
           "previous-page button hidden exactly on page 1 (page " + std::to_string(page) + ")");
    expect(controls().reader.pageNumber.caption == decimal(page),
           "the page number shows the current page");
    expect(model().pageLayout().extraLineSpacing() == expectedExtra_, "extra line spacing");

    // The page on show is the reference page, wherever it was drawn from.
    const Control& panel = controls().reader.page;
    const CheckedPage now{panel.drawing.generation(), page, &text, text.size()};
    // Skips the full check when the drawing generation, the page, the text object, its length and
    // its content are all unchanged since the last check.
    if (now == checkedPage_ && text == checkedText_) return;
    checkedPage_ = now;
    checkedText_ = text;
    ++coverage_.pagesDrawn;
    const auto& ops = panel.drawing.ops();
    const std::vector<reference::Char>& chars = pages[static_cast<std::size_t>(page - 1)].chars;
    expect(ops.size() == chars.size(), "page " + std::to_string(page) + " shows " +
                                           std::to_string(ops.size()) + " characters, not " +
                                           std::to_string(chars.size()));
    // The line pitch: 440 plus the expected extra spacing.
    const std::int64_t pitch = 440 + expectedExtra_;
    // Stops at the first differing character, so one failure is reported rather than a cascade.
    for (std::size_t i = 0; i < ops.size() && i < chars.size() && failure_.empty(); ++i) {
      const TextOp* op = std::get_if<TextOp>(&ops[i]);
      const reference::Char& want = chars[i];
      const bool same = op && op->text.size() == 1 && op->text[0] == want.glyph &&
                        op->colour == want.colour &&
                        op->at.x == reference::cellX(want.halfColumn) &&
                        op->at.y == reference::cellY(want.line, pitch);
      expect(same, "character " + std::to_string(i) + " of page " + std::to_string(page) +
                       " differs from the reference (text position " +
                       std::to_string(want.position) + ")");
      // Device contexts take 16-bit coordinates on some systems: a 4K page must fit.
      if (op) expect(op->at.y >= 0 && op->at.y <= 32767, "a character lies beyond 32767 twips");
    }
  }

  void record() {
    auto& cov = coverage_;
    ++cov.stepsBySetting[content_->name + ", " + screen_->name];
    if (controls().reader.panel.visible) {
      ++cov.readerSteps;
      cov.maxPage = std::max(cov.maxPage, model().currentPage());
    }
    if (model().introMode()) ++cov.introSteps;
    // Counted as minimised only while the strip shows and the reader is hidden.
    if (controls().chapters.minimisedStrip.visible && !controls().reader.panel.visible)
      ++cov.minimised;
  }

  // Keeps only the first failure, together with the seed, step, session, setting and last logged
  // events needed to replay it.
  void expect(bool ok, const std::string& what) {
    if (ok || !failure_.empty()) return;
    std::ostringstream out;
    out << what << "\n  seed " << seed_ << ", step " << step_ << ", session " << coverage_.sessions
        << " (" << content_->name << ", " << screen_->name << ")\n  last events:\n";
    for (const std::string& line : log_) out << "    " << line << "\n";
    failure_ = out.str();
  }

  void log(std::string line) {
    log_.push_back(std::to_string(step_) + ": " + std::move(line));
    // Only the last 40 events are kept for the failure message.
    if (log_.size() > 40) log_.pop_front();
  }

  // Both ends are included.
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  // An index below `count`.
  std::size_t pick(std::size_t count) {
    // count must be at least 1.
    return static_cast<std::size_t>(uniform(0, static_cast<int>(count) - 1));
  }

  struct CheckedPage {
    // The reset value. Together with a null text, it makes a reset record differ from any record
    // of a real page, which holds a text pointer.
    std::uint64_t generation = ~std::uint64_t{0};
    int page = 0;
    // The text's address and length tell a new article from the one last checked; checkedText_
    // compares the content as well.
    const std::u16string* text = nullptr;
    std::size_t length = 0;
    bool operator==(const CheckedPage&) const = default;
  };

  std::uint32_t seed_;
  std::mt19937 rng_;
  std::vector<ContentSet> contents_;
  std::vector<Screen> screens_;
  int setting_ = 0;
  const ContentSet* content_ = nullptr;
  const Screen* screen_ = nullptr;
  std::unique_ptr<FakeHost> host_;
  std::unique_ptr<ReaderModel> model_;
  std::vector<Control*> everyControl_;
  std::set<const Control*> commands_;
  std::int32_t expectedExtra_ = 0;
  bool entered_ = false;
  int step_ = 0;
  int burstKey_ = 0;
  int burstLeft_ = 0;
  CheckedPage checkedPage_;
  std::u16string checkedText_;
  // Reference pages for each text, looked up through of() for the text on show.
  ReferencePages references_;
  std::deque<std::string> log_;
  std::string failure_;
  Coverage coverage_;
};

class ReaderRandomWalk : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ReaderRandomWalk, EveryEventKeepsTheReaderConsistent) {
  // The real book from the texts directory and the table of hostile texts, both kept alive for the
  // whole walk.
  const TextFilesContent book(PELORIN_TEXTS_DIR);
  const std::unique_ptr<FakeContent> hostile = hostileContent();
  Walk walk(GetParam(), {{"the book", &book}, {"hostile texts", hostile.get()}});
  const int steps = walkSteps();
  const std::string failure = walk.run(steps);
  ASSERT_TRUE(failure.empty()) << failure;

  const Coverage& cov = walk.coverage();
  std::cout << "seed " << GetParam() << ": " << steps << " steps in " << cov.sessions
            << " sessions over " << cov.stepsBySetting.size() << " settings; reader on show after "
            << cov.readerSteps << " steps, " << cov.pagesDrawn << " pages checked, deepest page "
            << cov.maxPage << "; intro mode " << cov.introSteps << " steps, minimised "
            << cov.minimised << " steps; " << cov.hiddenTargets
            << " clicks aimed at hidden controls; " << cov.exitsNo
            << " exit questions answered No\n";
  // A walk that never reaches the reader proves nothing. (Walks shortened
  // through the environment for a quick look are not held to this.)
  if (steps < 20000) return;
  // Both content tables, each with every screen, must have been reached.
  EXPECT_EQ(cov.stepsBySetting.size(), 2 * walkScreens().size());
  // The reader must be on show after more than one step in twenty.
  EXPECT_GT(cov.readerSteps, steps / 20);
  EXPECT_GT(cov.maxPage, 2);
  EXPECT_GT(cov.introSteps, 0);
  EXPECT_GT(cov.minimised, 0);
  EXPECT_GT(cov.hiddenTargets, 0);
  EXPECT_GT(cov.exitsNo, 0);
}

// One test per seed, named seed followed by its value.
INSTANTIATE_TEST_SUITE_P(Seeds, ReaderRandomWalk, ::testing::ValuesIn(walkSeeds()),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
}  // namespace pelorin::testing
