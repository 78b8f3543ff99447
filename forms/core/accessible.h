// What a screen reader learns about a form: the objects of the screen on
// show, each with a name, a role, a state, a place and the command a click
// runs. The programs' models describe each screen this way; the Win32 layer
// hands the description to the system's accessibility interface and tells
// listeners what changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/core/form.h"

namespace forms {

enum class AccessibleRole {
  StaticText,  // a caption to read: a heading, a step's text, a count
  PushButton,  // a drawn button or a hot spot that does something
  Link,        // a caption that leads elsewhere
  ListItem,    // an entry of a list
  PageTab,     // one of a row of tabs: the chapters of the chart
  Text,        // a text to read or type: the page, a text box
  RadioButton,
  CheckBox,
};

struct AccessibleState {
  bool focused = false;
  bool focusable = false;
  bool selected = false;
  bool selectable = false;
  bool unavailable = false;  // shown but takes no click (a masked button)
  bool invisible = false;    // not on the screen now
  bool readOnly = false;
  bool checked = false;

  bool operator==(const AccessibleState&) const = default;
};

struct AccessibleObject {
  std::u16string name;
  AccessibleRole role = AccessibleRole::StaticText;
  AccessibleState state;
  Rect rect;                         // in twips of the window's client area
  std::u16string value;              // a text object's text
  const Control* control = nullptr;  // the control it shows; it names the object
  // What a click on it does; empty for an object that only reads.
  std::function<void()> action;
};

// The objects of the screen on show, in reading order.
using AccessibleTree = std::vector<AccessibleObject>;

// An object for a control of the form: its place in the window, invisible
// while the form does not show it, and the control's click as its action.
AccessibleObject describeControl(const Form& form, const Control& control, std::u16string name,
                                 AccessibleRole role);

// The object of a tree that shows that control; nullptr when none does.
const AccessibleObject* findObject(const AccessibleTree& tree, const Control* control);

// What a listener is told after the screen changed.
enum class AccessibleEventKind {
  Reordered,  // the objects are others now: a new screen
  Focus,      // this object took the focus
  Selection,  // this object was selected
  NameChanged,
  ValueChanged,
  StateChanged,  // shown or hidden, made available or unavailable, checked
};

struct AccessibleEvent {
  AccessibleEventKind kind;
  int index;  // into the new tree; -1 for the window's client area itself

  bool operator==(const AccessibleEvent&) const = default;
};

// What changed from one description of the window to the next. A tree of
// other controls is a new screen: one Reordered, then the focus in it.
std::vector<AccessibleEvent> accessibleChanges(const AccessibleTree& before,
                                               const AccessibleTree& after);

}  // namespace forms
