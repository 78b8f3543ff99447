/*
 * Keeps the operation list and counts every change to it.
 */
#include "forms/core/drawing.h"

#include <utility>

namespace forms {

void Drawing::clear() {
  ops_.clear();
  // Counted even when the list was already empty.
  ++generation_;
}

void Drawing::add(DrawOp op) {
  ops_.push_back(std::move(op));
  ++generation_;
}

}  // namespace forms
