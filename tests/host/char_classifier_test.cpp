#include <gtest/gtest.h>

#include "common/cp936_cases.h"
#include "reader/core/iconv_char_classifier.h"

namespace pelorin {
namespace {

TEST(IconvCharClassifier, ClassifiesByTheCodePage936Form) {
  const IconvCharClassifier classifier;
  for (const auto& c : test::kCp936Cases) {
    SCOPED_TRACE(c.what);
    // Twice: the second answer comes from the cache and must not differ.
    for (int round = 0; round < 2; ++round) {
      const CharClass cls = classifier.classify(c.ch);
      EXPECT_EQ(cls.fullWidth, c.fullWidth);
      EXPECT_EQ(cls.glyph, c.glyph);
    }
  }
}

}  // namespace
}  // namespace pelorin
