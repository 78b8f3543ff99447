#pragma once

namespace pelorin {

// Content id of the not-included notice, shown for entries whose articles are not
// part of this book, and of the introduction text.
inline constexpr int kNotIncludedNoticeId = 103;
inline constexpr int kIntroductionId = 104;

// The content id that entry `entry` (1-based) of chapter `chapter` opens:
// chapter * 100 + entry, except entries 4 and higher of chapters 11 to 15 and 17,
// which show the not-included notice.
int articleId(int chapter, int entry);

}  // namespace pelorin
