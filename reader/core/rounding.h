#pragma once

#include <cstdint>

namespace pelorin {

// numerator / denominator rounded to the nearest integer, halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4), as the line spacing is computed. denominator > 0.
constexpr std::int32_t divideRoundingHalfToEven(std::int32_t numerator, std::int32_t denominator) {
  std::int32_t quotient = numerator / denominator;
  std::int32_t remainder = numerator % denominator;
  if (remainder < 0) {  // floor division, so the remainder lies in [0, denominator)
    quotient -= 1;
    remainder += denominator;
  }
  const std::int64_t twice = 2 * static_cast<std::int64_t>(remainder);
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
  return quotient;
}

}  // namespace pelorin
