/*
 * Keeps the controls of one form in a deque, so that references to them stay valid as more are
 * added. Each control is indexed by name and array index. A lookup of a control the form lacks, or
 * a duplicate, prints the control and aborts. Hit-testing walks children from the top of the stack
 * down, and each parent's rect clips its children. Labels that size themselves are measured with
 * the installed measurer. After measureHiddenCaptionsWhenShown, hidden ones wait in unmeasured_
 * until fitShownCaptions, setCaption or setFont measures them.
 */
#include "forms/core/form.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace forms {
namespace {

// Names the control on the error output, for whoever runs the program from a
// console or a test, and ends the program.
// Written piece by piece: formatted printing would add some 25 KB to the
// Windows programs.
[[noreturn]] void designFault(const char* what, std::string_view name, int index) {
  // Sixteen characters hold any int's digits and its sign.
  char number[16];
  const auto digits = std::to_chars(number, number + sizeof number, index);
  std::fputs(what, stderr);
  std::fputc(' ', stderr);
  std::fwrite(name.data(), 1, name.size(), stderr);
  std::fputc('(', stderr);
  std::fwrite(number, 1, static_cast<std::size_t>(digits.ptr - number), stderr);
  std::fputs(")\n", stderr);
  std::abort();
}

}  // namespace

Size approximateTextSize(const Font& font, std::u16string_view text) {
  // Example at 9 points: em is 180 twips, so "ab" is 180 wide, two CJK characters are 360, and the
  // height is 216, or 0 for empty text.
  const double em = font.points * 20.0;  // twips per point
  double width = 0;
  for (char16_t ch : text) width += ch >= 0x2E80 ? em : em / 2;
  return {roundTwips(width), text.empty() ? 0 : roundTwips(em * 1.2)};
}

Form::Form(std::string name) {
  // The window is the first element, which root() returns.
  Control& window = storage_.emplace_back();
  window.name = std::move(name);
  window.kind = ControlKind::Window;
  // The window is registered under the form's name with index -1, so adding a control with that
  // name and index is a duplicate.
  byName_[{window.name, -1}] = &window;
  measurer_ = approximateTextSize;
}

Control& Form::add(Control& parent, ControlKind kind, std::string name, Rect rect, int index) {
  auto key = std::make_pair(name, index);
  if (byName_.count(key)) designFault("duplicate control", name, index);
  Control& c = storage_.emplace_back();
  c.name = std::move(name);
  c.index = index;
  c.kind = kind;
  c.rect = rect;
  c.parent = &parent;
  // Labels start grey; every other kind keeps the white default.
  if (kind == ControlKind::Label) c.backColour = 0x00C0C0C0;
  // Appended last, so it stacks above its earlier siblings and wins hit-tests over them.
  parent.children.push_back(&c);
  byName_[std::move(key)] = &c;
  return c;
}

Control* Form::find(std::string_view name, int index) {
  auto it = byName_.find({std::string(name), index});
  return it == byName_.end() ? nullptr : it->second;
}

const Control* Form::find(std::string_view name, int index) const {
  auto it = byName_.find({std::string(name), index});
  return it == byName_.end() ? nullptr : it->second;
}

Control& Form::operator()(std::string_view name, int index) {
  if (Control* c = find(name, index)) return *c;
  // designFault never returns, so no return follows it.
  designFault("no control", name, index);
}

const Control& Form::operator()(std::string_view name, int index) const {
  if (const Control* c = find(name, index)) return *c;
  designFault("no control", name, index);
}

bool Form::isShown(const Control& control) const {
  // Walks up to the root, so the window's own flag counts too.
  for (const Control* c = &control; c; c = c->parent) {
    if (!c->visible) return false;
  }
  return true;
}

Point Form::origin(const Control& control) const {
  Point p;
  // Sums each rect up to the window, leaving the window's own rect out: a label at (100, 50) in a
  // panel at (300, 200) gives (400, 250).
  for (const Control* c = &control; c && c->kind != ControlKind::Window; c = c->parent) {
    p.x += c->rect.left;
    p.y += c->rect.top;
  }
  return p;
}

Control* Form::hitTest(Point p) {
  Control& window = root();
  // The window's own rect is never tested, so any point that hits no child, even one outside,
  // falls back to the window.
  for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
    if (Control* hit = hitTestIn(**it, p)) return hit;
  }
  return &window;
}

bool Form::click(Point p) {
  Control* hit = hitTest(p);
  // When nothing else is hit, the window's own onClick decides.
  if (!hit->onClick) return false;
  hit->onClick();
  return true;
}

Control* Form::hitTestIn(Control& control, Point pointInParent) {
  // A point outside this control excludes all its children, which is what clips them to it.
  if (!control.visible || !control.rect.contains(pointInParent)) return nullptr;
  const Point inner{pointInParent.x - control.rect.left, pointInParent.y - control.rect.top};
  for (auto it = control.children.rbegin(); it != control.children.rend(); ++it) {
    if (Control* hit = hitTestIn(**it, inner)) return hit;
  }
  // Shapes and lines return nullptr, so the search goes on to the siblings under them.
  return control.takesMouse() ? &control : nullptr;
}

void Form::setCaption(Control& control, std::u16string caption) {
  control.caption = std::move(caption);
  fitToCaption(control);
}

void Form::setFont(Control& control, const Font& font) {
  control.font = font;
  fitToCaption(control);
}

void Form::setMeasurer(TextMeasurer measurer) {
  measurer_ = std::move(measurer);
  fitCaptions();
}

void Form::fitCaptions() {
  unmeasured_.clear();
  for (Control& c : storage_) {
    if (!sizesItself(c)) continue;
    // Only after measureHiddenCaptionsWhenShown; otherwise hidden labels are measured too.
    if (hiddenWhenShown_ && !isShown(c)) {
      unmeasured_.push_back(&c);
    } else {
      fitToCaption(c);
    }
  }
}

void Form::fitShownCaptions() {
  if (unmeasured_.empty()) return;
  // fitToCaption takes each label it measures off the list.
  std::vector<Control*> shown;
  // Collected first, because fitToCaption erases from unmeasured_ and would break a loop over it.
  for (Control* c : unmeasured_) {
    if (isShown(*c)) shown.push_back(c);
  }
  for (Control* c : shown) fitToCaption(*c);
}

Size Form::measure(const Font& font, std::u16string_view text) const {
  return measurer_(font, text);
}

void Form::fitToCaption(Control& control) {
  // Other controls keep their rect; setCaption and setFont only store the value for them.
  if (!sizesItself(control)) return;
  if (!unmeasured_.empty()) {
    // Taken off here, so that fitShownCaptions does not measure it again.
    unmeasured_.erase(std::remove(unmeasured_.begin(), unmeasured_.end(), &control),
                      unmeasured_.end());
  }
  const Size size = measure(control.font, control.caption);
  if (control.wordWrap) {
    // A wrapping label keeps its width and grows in height only.
    if (control.rect.width > 0 && size.width > control.rect.width) {
      // Rounds up: text 2500 wide in a width of 1000 takes 3 lines, so 3 times the measured
      // height.
      const std::int32_t lines = (size.width + control.rect.width - 1) / control.rect.width;
      control.rect.height = size.height * lines;
    } else {
      // Text that fits on one line only grows the height, never shrinks it.
      control.rect.height = std::max(control.rect.height, size.height);
    }
    return;
  }
  // A label that does not wrap takes the caption's exact size; with the approximate measurer an
  // empty caption makes it 0 wide and 0 high.
  control.rect.width = size.width;
  control.rect.height = size.height;
}

}  // namespace forms
