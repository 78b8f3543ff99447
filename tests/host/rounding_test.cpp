/*
 * Checks divideRoundingHalfToEven against quotients rounded to the nearest integer, with exact
 * halves going to the even neighbour, for zero, positive and negative numerators.
 */
#include "reader/core/rounding.h"

#include <gtest/gtest.h>

namespace pelorin {
namespace {

// For example, 3945 / 21 is about 187.86 and 3951 / 21 about 188.14, so both give 188; 5 / 2 gives
// 2 but 7 / 2 gives 4, and -5 / 2 gives -2.
TEST(DivideRoundingHalfToEven, RoundsToNearestAndHalvesToEven) {
  struct Case {
    std::int32_t numerator, denominator, expected;
  } cases[] = {
      {105, 21, 5}, {3945, 21, 188}, {3944, 21, 188}, {3950, 21, 188}, {3951, 21, 188}, {0, 21, 0},
      {5, 2, 2},    {7, 2, 4},       {21, 2, 10},     {23, 2, 12},     {1, 2, 0},       {3, 2, 2},
      {-5, 2, -2},  {-7, 2, -4},     {-4, 3, -1},     {10, 21, 0},     {11, 21, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(divideRoundingHalfToEven(c.numerator, c.denominator), c.expected)
        << c.numerator << " / " << c.denominator;
}

}  // namespace
}  // namespace pelorin
