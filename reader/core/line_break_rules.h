// Where a line of Chinese text may break, as Chinese readers expect it: a
// closing mark never begins a line, an opening mark never ends one, a run of
// half-width letters and digits (a number, a time, "3～6") stays whole, and
// "——" and "……" are never split.
#pragma once

namespace pelorin {

// Full stops, commas, colons, closing quotes and brackets, "…": marks that may
// not begin a line, full width or half width.
bool isClosingMark(char16_t ch);

// Opening quotes and brackets: marks that may not end a line.
bool isOpeningMark(char16_t ch);

// ASCII letters and digits.
bool isHalfWidthLetterOrDigit(char16_t ch);

// Whether `before` and `after` belong to one run of half-width letters and
// digits: two letters or digits; a letter or digit and a sign joining it to the
// next ("3.5", "7:30", "3～6", "1/2"); a digit and the unit sign after it
// ("38℃", "50%").
bool joinsHalfWidthRun(char16_t before, char16_t after);

// The two halves of "——" or "……".
bool isDashOrEllipsisPair(char16_t before, char16_t after);

// Whether a line may end after `before` when `after` follows it in the same
// paragraph: none of the rules above keeps them together.
bool mayBreakBetween(char16_t before, char16_t after);

}  // namespace pelorin
