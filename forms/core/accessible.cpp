/*
 * Builds screen-reader objects for a form's controls, finds the object of a control, and turns two
 * successive trees into events for listeners. describeControl takes its place and visibility from
 * the form. accessibleChanges first compares the trees by control and role. If they differ it
 * reports one new screen and the focused objects in it. If not, it compares index by index and
 * puts the focus events after all the others.
 */
#include "forms/core/accessible.h"

#include <algorithm>

namespace forms {

AccessibleObject describeControl(const Form& form, const Control& control, std::u16string name,
                                 AccessibleRole role) {
  AccessibleObject object;
  object.name = std::move(name);
  object.role = role;
  const Point origin = form.origin(control);
  object.rect = {origin.x, origin.y, control.rect.width, control.rect.height};
  // Invisible when the control's own flag or any parent's flag is off.
  object.state.invisible = !form.isShown(control);
  object.control = &control;
  // The object keeps a copy of the click command, so a control without one gives an empty action.
  object.action = control.onClick;
  return object;
}

const AccessibleObject* findObject(const AccessibleTree& tree, const Control* control) {
  // Linear search in reading order; the first object showing that control wins.
  const auto it = std::find_if(tree.begin(), tree.end(), [control](const AccessibleObject& o) {
    return o.control == control;
  });
  return it == tree.end() ? nullptr : &*it;
}

namespace {

bool sameObjects(const AccessibleTree& before, const AccessibleTree& after) {
  // Passing both ranges makes trees of different lengths unequal, so an added or removed object
  // counts as a new screen; names, values and states are not compared here.
  return std::equal(before.begin(), before.end(), after.begin(), after.end(),
                    [](const AccessibleObject& a, const AccessibleObject& b) {
                      return a.control == b.control && a.role == b.role;
                    });
}

// The state without the focus and the selection, which have events of their own.
AccessibleState otherState(AccessibleState state) {
  state.focused = false;
  state.selected = false;
  return state;
}

}  // namespace

std::vector<AccessibleEvent> accessibleChanges(const AccessibleTree& before,
                                               const AccessibleTree& after) {
  std::vector<AccessibleEvent> events;
  const int count = static_cast<int>(after.size());
  if (!sameObjects(before, after)) {
    // Example: before [A, B], after [A, B, C] gives Reordered at -1, then Focus for each focused
    // object of the new tree.
    events.push_back({AccessibleEventKind::Reordered, -1});
    for (int i = 0; i < count; ++i) {
      if (after[i].state.focused) events.push_back({AccessibleEventKind::Focus, i});
    }
    return events;
  }
  for (int i = 0; i < count; ++i) {
    // The same controls in the same order, so index i is the same control in both trees.
    const AccessibleObject& was = before[i];
    const AccessibleObject& is = after[i];
    if (is.name != was.name) events.push_back({AccessibleEventKind::NameChanged, i});
    if (is.value != was.value) events.push_back({AccessibleEventKind::ValueChanged, i});
    if (otherState(is.state) != otherState(was.state)) {
      events.push_back({AccessibleEventKind::StateChanged, i});
    }
    // Only becoming selected is reported; otherState ignores selected, so losing the selection
    // raises no event.
    if (is.state.selected && !was.state.selected) {
      events.push_back({AccessibleEventKind::Selection, i});
    }
  }
  // The focus last: a screen reader reads the focused object as it is now.
  for (int i = 0; i < count; ++i) {
    // Only a focus that arrives is reported; losing the focus alone raises none.
    if (after[i].state.focused && !before[i].state.focused) {
      events.push_back({AccessibleEventKind::Focus, i});
    }
  }
  return events;
}

}  // namespace forms
