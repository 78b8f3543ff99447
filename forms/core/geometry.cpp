#include "forms/core/geometry.h"

#include <cmath>

namespace forms {

std::int32_t roundTwips(double value) {
  return static_cast<std::int32_t>(std::nearbyint(value));  // default mode: halves to even
}

}  // namespace forms
