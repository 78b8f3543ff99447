/*
 * Checks that IconvCharClassifier classifies characters the way the shared code page 936 cases
 * expect.
 */
#include <gtest/gtest.h>

#include "reader/core/iconv_char_classifier.h"
#include "tests/common/cp936_cases.h"

namespace pelorin {
namespace {

TEST(IconvCharClassifier, ClassifiesByTheCodePage936Form) {
  test::expectClassifiesAsCodePage936(IconvCharClassifier{});
}

}  // namespace
}  // namespace pelorin
