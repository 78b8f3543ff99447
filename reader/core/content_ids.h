#pragma once

#include <vector>

namespace pelorin {

// Every id of the content table, ascending: the not-included notice, the
// introduction and each article the chapter table opens (75 ids).
std::vector<int> contentIds();

}  // namespace pelorin
