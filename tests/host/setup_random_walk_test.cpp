// Random walks of user events through the installer's wizard: clicks at
// random points and on the middle of every control, shown or hidden; presses
// dragged off their button; every key; the native controls' clicks and focus;
// folders typed and picked; close requests; message boxes answered Yes or No;
// installations that succeed or fail, with events arriving while step 4
// lets its messages through. After every event:
// - the step matches the page on show (the panel, the heading, the buttons'
//   masks as they look);
// - the focus is one of the step's Tab stops (the agreement text after a
//   click into it; none on step 4);
// - once the installer has ended, nothing changes any more: not the form,
//   not the shell's log.
// Each walk runs sessions one after the other: an ended installer starts the
// next.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "setup/core/wizard.h"
#include "tests/host/setup_fake_shell.h"
#include "tests/host/wizard_member_names.h"

namespace setup {
namespace {

using forms::Control;
using forms::Point;
using testing::FakeShell;
using testing::utf8;

constexpr int kStepsPerWalk = 3000;
constexpr std::array<std::uint32_t, 6> kSeeds{1, 2024, 936, 65535, 31337, 7};

constexpr std::array<WizardKey, 11> kKeys{WizardKey::Enter,    WizardKey::Escape, WizardKey::Tab,
                                          WizardKey::ShiftTab, WizardKey::Space,  WizardKey::Up,
                                          WizardKey::Down,     WizardKey::Left,   WizardKey::Right,
                                          WizardKey::AltB,     WizardKey::AltN};

// Folders a user might type or pick: good ones, an existing one (a question),
// an empty box, a missing drive and rule breakers.
const std::array<std::u16string, 7> kFolders{u"D:\\Pelorin",
                                             u"C:\\Program Files\\Pelorin",
                                             u"",
                                             u"Q:\\Pelorin",
                                             u"D:\\a<b",
                                             u"relative\\path",
                                             u"E:\\儿童 读物"};

std::string describe(const Control* control) {
  if (!control) return "none";
  return control->index < 0 ? control->name
                            : control->name + "(" + std::to_string(control->index) + ")";
}

void collect(Control& control, std::vector<Control*>& out) {
  out.push_back(&control);
  for (Control* child : control.children) collect(*child, out);
}

// Everything a user could see of the form, as text.
std::string snapshot(forms::Form& form) {
  std::vector<Control*> controls;
  collect(form.root(), controls);
  std::ostringstream out;
  for (const Control* c : controls) {
    out << describe(c) << ' ' << c->visible << c->checked << ' ' << c->rect.left << ','
        << c->rect.top << ',' << c->rect.width << ',' << c->rect.height << ' ' << c->picture << ' '
        << utf8(c->caption) << '|' << utf8(c->text) << '\n';
  }
  return out.str();
}

class Walk {
 public:
  explicit Walk(std::uint32_t seed) : seed_(seed), rng_(seed) {}

  // Runs the walk; an empty result is a pass, else what broke and where.
  std::string run() {
    startSession();
    for (step_ = 1; step_ <= kStepsPerWalk && failure_.empty(); ++step_) {
      if (wizard_->ended()) {
        afterTheEnd();
        startSession();
        continue;
      }
      randomEvent();
      check();
      ++visits_[wizard_->ended() ? -1 : static_cast<int>(wizard_->step())];
    }
    if (failure_.empty()) checkCoverage();
    return failure_;
  }

 private:
  void startSession() {
    ++sessions_;
    wizard_.reset();
    shell_ = std::make_unique<FakeShell>();
    shell_->folders.insert(u"C:\\Program Files\\Pelorin");
    // One installation in four fails writing the program; the user then
    // gives up at the question.
    if (chance(4)) shell_->writeOutcome = FileOutcome::Failed;
    // Step 4 lets the window's messages through: events arrive meanwhile.
    shell_->onPendingMessages = [this] {
      for (int i = pick(4); i > 0 && failure_.empty(); --i) {
        randomEvent();
        check();
        ++eventsDuringInstall_;
      }
    };
    wizard_ = std::make_unique<Wizard>(*shell_);
    wizard_->load();
    check();
  }

  // Every kind of event, at random.
  void randomEvent() {
    // The answers of the message boxes the event may raise: Yes rarely, so
    // that a session gets far before a cancel ends it.
    shell_->answers.clear();
    for (int i = 0; i < 3; ++i) {
      shell_->answers.push_back(chance(6) ? MessageAnswer::Yes : MessageAnswer::No);
    }
    shell_->pickedFolder = chance(3) ? u"" : kFolders[pick(kFolders.size())];
    switch (pick(9)) {
      case 0:
        click(randomPoint());
        break;
      case 1:
      case 2:
        click(middleOf(randomControl()));
        break;
      case 3: {
        // A press dragged off its control, or lost to another window.
        const Point from = middleOf(randomControl());
        wizard_->mouseDown(from);
        wizard_->mouseMove(randomPoint());
        if (chance(2)) {
          wizard_->pressLost();
          log("press lost");
        } else {
          const Point to = randomPoint();
          if (wizard_->mouseUp(to)) wizard_->clickAt(to);
          log("drag to " + std::to_string(to.x) + "," + std::to_string(to.y));
        }
        break;
      }
      case 4:
      case 5: {
        const WizardKey key = kKeys[pick(kKeys.size())];
        wizard_->press(key);
        log("key " + std::to_string(static_cast<int>(key)));
        break;
      }
      case 6:
        nativeEvent();
        break;
      case 7: {
        const std::u16string& folder = kFolders[pick(kFolders.size())];
        // Typing reaches the box while the window is there.
        if (!wizard_->ended() && wizard_->form().isShown(wizard_->controls().folderBox)) {
          wizard_->controls().folderBox.text = folder;
          log("typed " + utf8(folder));
        }
        break;
      }
      case 8:
        wizard_->closeBox();
        log("close");
        break;
    }
  }

  // What a native control reports when the user clicks it, as the window
  // hands it on: the checked state copied first, the focus with it.
  void nativeEvent() {
    const WizardForm& c = wizard_->controls();
    std::array<Control*, 5> natives{&c.acceptOption, &c.declineOption, &c.startReaderBox,
                                    &c.changeButton, &c.folderBox};
    Control& control = *natives[pick(natives.size())];
    if (!wizard_->form().isShown(control)) return;
    if (&control == &c.folderBox) {
      wizard_->nativeFocused(control);
      log("focus the folder box");
      return;
    }
    if (wizard_->ended()) {
      // Only the report comes late: the window copies nothing any more.
    } else if (&control == &c.acceptOption || &control == &c.declineOption) {
      c.acceptOption.checked = &control == &c.acceptOption;
      c.declineOption.checked = &control == &c.declineOption;
    } else if (&control == &c.startReaderBox) {
      control.checked = !control.checked;
    }
    wizard_->nativeClicked(control, chance(2));
    log("native click " + nameOf(&control));
  }

  void click(Point at) {
    wizard_->mouseDown(at);
    if (wizard_->mouseUp(at)) wizard_->clickAt(at);
    log("click " + nameOf(wizard_->form().hitTest(at)) + " at " + std::to_string(at.x) + "," +
        std::to_string(at.y));
  }

  // A control by its member in WizardForm, for the messages.
  std::string nameOf(const Control* control) const {
    return testing::memberName(wizard_->controls(), control);
  }

  // The invariants, after every event.
  void check() {
    if (!failure_.empty()) return;
    if (wizard_->ended()) {
      if (!endedSnapshot_) {
        endedSnapshot_ = snapshot(wizard_->form());
        endedLogSize_ = shell_->log.size();
      }
      return;
    }
    endedSnapshot_.reset();
    const WizardForm& c = wizard_->controls();
    const WizardStep step = wizard_->step();
    struct Look {
      const Control* page;
      const char* heading;
    };
    const std::map<WizardStep, Look> looks{
        {WizardStep::Welcome, {nullptr, "欢迎使用"}},
        {WizardStep::Agreement, {&c.agreementPage, "许可协议"}},
        {WizardStep::InstallFolder, {&c.folderPage, "安装文件夹"}},
        {WizardStep::Ready, {&c.installPage, "准备安装"}},
        {WizardStep::Installing, {&c.installPage, "正在安装"}},
        {WizardStep::Finished, {&c.finishedPage, "安装完成"}}};
    const Look& look = looks.at(step);
    for (const Control* page : c.pages()) {
      if (page->visible != (page == look.page)) {
        return fail("step " + std::to_string(static_cast<int>(step)) + " shows page " +
                    nameOf(page) + " visible=" + std::to_string(page->visible));
      }
    }
    if (utf8(c.pageHeading.caption) != look.heading) {
      return fail("step " + std::to_string(static_cast<int>(step)) + " under the heading " +
                  utf8(c.pageHeading.caption));
    }
    for (const Control* button : {&c.backButton, &c.nextButton, &c.cancelButton}) {
      const bool looksMasked = button->picture == c.maskedLook.picture;
      if (looksMasked != wizard_->isMasked(*button)) {
        return fail(nameOf(button) + " looks " + (looksMasked ? "masked" : "shown") +
                    " but is not");
      }
    }
    const std::vector<Control*> stops = wizard_->keyboard().tabStops();
    const Control* focus = wizard_->focus().control;
    const bool onStop = std::find(stops.begin(), stops.end(), focus) != stops.end();
    const bool onClickedText = step == WizardStep::Agreement && focus == &c.agreementText;
    if (stops.empty() ? focus != nullptr : !onStop && !onClickedText) {
      return fail("the focus is on " + nameOf(focus) + ", not on a Tab stop of step " +
                  std::to_string(static_cast<int>(step)));
    }
  }

  // Once ended, a few more events of every kind: none may change anything.
  void afterTheEnd() {
    ++endings_;
    if (!endedSnapshot_) return fail("ended without a snapshot");
    for (int i = 0; i < 12 && failure_.empty(); ++i) {
      randomEvent();
      if (snapshot(wizard_->form()) != *endedSnapshot_) {
        return fail("the form changed after the end");
      }
      if (shell_->log.size() != endedLogSize_) {
        return fail("the shell was asked after the end: " + shell_->log.back());
      }
    }
    endedSnapshot_.reset();
  }

  // A walk that never gets anywhere fails instead of passing.
  void checkCoverage() {
    for (int step = 0; step <= 5; ++step) {
      if (visits_[step] == 0 && step != static_cast<int>(WizardStep::Installing)) {
        return fail("never stood on step " + std::to_string(step));
      }
    }
    if (eventsDuringInstall_ == 0) fail("no event arrived during an installation");
    if (endings_ < 10) fail("only " + std::to_string(endings_) + " sessions ended");
  }

  Control& randomControl() {
    std::vector<Control*> controls;
    collect(wizard_->form().root(), controls);
    return *controls[pick(controls.size())];
  }
  Point middleOf(const Control& control) const {
    const Point origin = wizard_->form().origin(control);
    return {origin.x + control.rect.width / 2, origin.y + control.rect.height / 2};
  }
  Point randomPoint() {
    return {static_cast<std::int32_t>(pick(static_cast<std::size_t>(kWindowSize.width))),
            static_cast<std::int32_t>(pick(static_cast<std::size_t>(kWindowSize.height)))};
  }
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
  }
  bool chance(int oneIn) { return pick(static_cast<std::size_t>(oneIn)) == 0; }

  void log(std::string line) {
    recent_.push_back(std::to_string(step_) + ": " + std::move(line));
    if (recent_.size() > 12) recent_.erase(recent_.begin());
  }
  void fail(const std::string& what) {
    if (!failure_.empty()) return;
    std::ostringstream out;
    out << what << "\n  seed " << seed_ << ", step " << step_ << ", session " << sessions_
        << "\n  the last events:";
    for (const std::string& line : recent_) out << "\n    " << line;
    failure_ = out.str();
  }

  std::uint32_t seed_;
  std::mt19937 rng_;
  std::unique_ptr<FakeShell> shell_;
  std::unique_ptr<Wizard> wizard_;
  int step_ = 0;
  int sessions_ = 0;
  int endings_ = 0;
  int eventsDuringInstall_ = 0;
  std::map<int, int> visits_;  // steps that ended on each step; -1: ended
  std::optional<std::string> endedSnapshot_;
  std::size_t endedLogSize_ = 0;
  std::vector<std::string> recent_;
  std::string failure_;
};

class WizardRandomWalk : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(WizardRandomWalk, StepPageAndFocusAgreeAndNothingHappensAfterTheEnd) {
  const std::string failure = Walk(GetParam()).run();
  EXPECT_TRUE(failure.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, WizardRandomWalk, ::testing::ValuesIn(kSeeds));

}  // namespace
}  // namespace setup
