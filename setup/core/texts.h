// Texts the installer shows that are written for it rather than built from
// names: the software-use agreement and the maker's catalogue note.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "forms/core/decimal_text.h"

namespace setup {

// The agreement as written: lines separated by CR LF, every "#" standing for
// the bracketed title (the text starts with one).
std::u16string_view agreementTemplate();

// Every "#" of the text replaced by the title, from the first character on.
std::u16string replaceTitleMarks(std::u16string_view text, std::u16string_view title);

// The note on the welcome page: the maker's other titles and where to find them.
std::u16string_view catalogueNote();

// The parts one after the other: one function builds every composed message.
std::u16string joinTexts(std::initializer_list<std::u16string_view> parts);

// The number in decimal digits, without separators.
using forms::decimalText;

// The space a payload of that many bytes takes, as the folder page shows it:
// whole kilobytes (1024 bytes), rounded up, as "773 KB"; from 10 MB on,
// megabytes with one decimal, rounded up, as "12.5 MB". Empty for 0 bytes,
// when there is no payload to measure.
std::u16string spaceText(std::uint64_t bytes);

}  // namespace setup
