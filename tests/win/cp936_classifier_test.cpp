// The Windows classifier answers as the shared table says, and as the host's
// iconv classifier does: page breaks must not depend on where the layout runs.
#include <gtest/gtest.h>

#include "reader/win/cp936_char_classifier.h"
#include "tests/common/cp936_cases.h"

namespace pelorin {
namespace {

TEST(Cp936CharClassifier, ClassifiesByTheCodePage936Form) {
  test::expectClassifiesAsCodePage936(Cp936CharClassifier{});
}

}  // namespace
}  // namespace pelorin
