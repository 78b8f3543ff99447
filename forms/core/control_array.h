// The controls of one control array of a design (entry labels 1..15, chapter
// buttons 1..17, ...), reached by their design index.
#pragma once

#include <vector>

#include "forms/core/control.h"

namespace forms {

class ControlArray {
 public:
  void add(Control& control) { controls_.push_back(&control); }

  // The control with that index; nullptr when the array has none.
  Control* find(int index) const {
    for (Control* c : controls_) {
      if (c->index == index) return c;
    }
    return nullptr;
  }
  // The control with that index, which the caller knows the array holds.
  Control& operator[](int index) const { return *find(index); }
  // The index of a control of the array, or -1 for any other control.
  int indexOf(const Control* control) const {
    for (const Control* c : controls_) {
      if (c == control) return c->index;
    }
    return -1;
  }

  auto begin() const { return controls_.begin(); }
  auto end() const { return controls_.end(); }

 private:
  std::vector<Control*> controls_;  // in the order they were added
};

}  // namespace forms
