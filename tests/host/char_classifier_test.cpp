#include <gtest/gtest.h>

#include "common/cp936_cases.h"
#include "reader/core/iconv_char_classifier.h"

namespace pelorin {
namespace {

TEST(IconvCharClassifier, ClassifiesByTheCodePage936Form) {
  test::expectClassifiesAsCodePage936(IconvCharClassifier{});
}

}  // namespace
}  // namespace pelorin
