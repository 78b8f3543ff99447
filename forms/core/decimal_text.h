// A count or a number as the programs' captions and messages write it: its
// decimal digits, in UTF-16. Written without printf or streams, whose
// formatters would weigh some 25 KB in each Windows program.
#pragma once

#include <cstdint>
#include <string>

namespace forms {

std::u16string decimalText(std::uint64_t value);

}  // namespace forms
