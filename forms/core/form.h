// A form: a tree of named controls, with indexed control arrays, twips
// geometry, visible flags, stacking order and hit-testing. The programs' models
// keep their whole visible state in a form; the Win32 shell only draws it and
// feeds mouse events back.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/core/control.h"

namespace forms {

// Measures a caption in twips; the shell installs one backed by the platform.
using TextMeasurer = std::function<Size(const Font&, std::u16string_view)>;

// A measurer that needs no platform: a character of code 0x2E80 or above is as
// wide as the font is high, anything else half as wide. Tests and the host
// tools use it.
Size approximateTextSize(const Font& font, std::u16string_view text);

class Form {
 public:
  explicit Form(std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Control& root() { return storage_.front(); }
  const Control& root() const { return storage_.front(); }

  // Adds a control on top of its parent's other children. A name and index
  // the form already has is a fault of the form's design: the program ends.
  Control& add(Control& parent, ControlKind kind, std::string name, Rect rect, int index = -1);

  // The control with that name and index. Every caller names a control of
  // its own design, so a name the form lacks is a fault of the program: it
  // ends, as it would on an uncaught exception (the programs are built
  // without exceptions).
  Control& operator()(std::string_view name, int index = -1);
  const Control& operator()(std::string_view name, int index = -1) const;
  Control* find(std::string_view name, int index = -1);
  const Control* find(std::string_view name, int index = -1) const;

  // A control shows only while its own flag and every parent's flag are on.
  bool isShown(const Control& control) const;

  // Top-left corner of the control in the window's client coordinates.
  Point origin(const Control& control) const;

  // The topmost shown control under the point (window client coordinates)
  // that receives the mouse, searching into children, each clipped to its
  // parent. The window itself when nothing else is there.
  Control* hitTest(Point p);
  // A click at the point: runs the command of the control under it, if it
  // has one, and says whether one ran.
  bool click(Point p);

  // Sets a caption; a label that sizes itself takes the caption's size.
  void setCaption(Control& control, std::u16string caption);
  void setFont(Control& control, const Font& font);
  // Measures with `measurer` from now on: every label that sizes itself
  // takes its caption's size (but see measureHiddenCaptionsWhenShown).
  void setMeasurer(TextMeasurer measurer);
  // The measurer measures differently now (its display changed): every label
  // that sizes itself takes its caption's new size.
  void fitCaptions();
  Size measure(const Font& font, std::u16string_view text) const;

  // From now on setMeasurer and fitCaptions measure only the labels shown at
  // the time; a hidden one keeps its size until fitShownCaptions finds it
  // shown, or its caption or font is set. A form with many screens thus
  // loads no fonts for the screens it does not show yet.
  void measureHiddenCaptionsWhenShown() { hiddenWhenShown_ = true; }
  // Measures the labels left unmeasured that are shown now. Whatever draws
  // the form calls it before it reads the form's places.
  void fitShownCaptions();

 private:
  Control* hitTestIn(Control& control, Point pointInParent);
  void fitToCaption(Control& control);
  static bool sizesItself(const Control& control) {
    return control.kind == ControlKind::Label && control.autoSize;
  }

  std::deque<Control> storage_;
  std::map<std::pair<std::string, int>, Control*> byName_;
  TextMeasurer measurer_;
  bool hiddenWhenShown_ = false;
  // Labels that size themselves, hidden when the measurer last changed and
  // not measured with it since.
  std::vector<Control*> unmeasured_;
};

}  // namespace forms
