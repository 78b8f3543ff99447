// The Windows classifier answers as the shared table says, and as the host's
// iconv classifier does: page breaks must not depend on where the layout runs.
#include <gtest/gtest.h>

#include "common/cp936_cases.h"
#include "reader/win/cp936_char_classifier.h"

namespace pelorin {
namespace {

TEST(Cp936CharClassifier, ClassifiesByTheCodePage936Form) {
  const Cp936CharClassifier classifier;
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
