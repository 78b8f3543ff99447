#pragma once

// Characters and how code page 936 classifies them for the page layout. Shared by
// the host test of the iconv classifier and the Windows test of the
// WideCharToMultiByte classifier, so both platforms answer alike.

#include <gtest/gtest.h>

#include "reader/core/char_class.h"

namespace pelorin::test {

struct Cp936Case {
  const char* what;
  char16_t ch;
  bool fullWidth;
  char16_t glyph;
};

inline constexpr Cp936Case kCp936Cases[] = {
    {"ASCII letter", u'A', false, u'A'},
    {"ASCII digit", u'7', false, u'7'},
    {"ASCII punctuation", u'.', false, u'.'},
    {"question mark itself", u'?', false, u'?'},
    {"blank", u' ', false, u' '},
    {"euro sign (single byte 0x80)", u'\u20AC', false, u'\u20AC'},
    {"middle dot", u'\u00B7', true, u'\u00B7'},
    {"em dash", u'\u2014', true, u'\u2014'},
    {"left double quotation mark", u'\u201C', true, u'\u201C'},
    {"right double quotation mark", u'\u201D', true, u'\u201D'},
    {"horizontal ellipsis", u'\u2026', true, u'\u2026'},
    {"open highlight bracket", u'\u3010', true, u'\u3010'},
    {"close highlight bracket", u'\u3011', true, u'\u3011'},
    {"ideographic comma", u'\u3001', true, u'\u3001'},
    {"ideographic full stop", u'\u3002', true, u'\u3002'},
    {"full-width comma", u'\uFF0C', true, u'\uFF0C'},
    {"full-width colon", u'\uFF1A', true, u'\uFF1A'},
    {"full-width question mark", u'\uFF1F', true, u'\uFF1F'},
    {"ideographic space", u'\u3000', true, u'\u3000'},
    {"CJK ideograph", u'\u5B69', true, u'\u5B69'},
    {"e with acute (pinyin)", u'\u00E9', true, u'\u00E9'},
    {"no-break space (not in code page 936)", u'\u00A0', false, u'?'},
    {"won sign (not in code page 936)", u'\u20A9', false, u'?'},
    {"high surrogate of an emoji", u'\xD83D', false, u'?'},
    {"low surrogate of an emoji", u'\xDE00', false, u'?'},
};

// Checks a classifier against the table, twice per character: the second
// answer comes from its cache and must not differ.
inline void expectClassifiesAsCodePage936(const CharClassifier& classifier) {
  for (const auto& c : kCp936Cases) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 2; ++round) {
      const CharClass cls = classifier.classify(c.ch);
      EXPECT_EQ(cls.fullWidth, c.fullWidth);
      EXPECT_EQ(cls.glyph, c.glyph);
    }
  }
}

}  // namespace pelorin::test
