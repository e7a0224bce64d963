#pragma once
// The order of a feed's items that a script comparison gives. The
// comparison is the driver's and may contradict itself; a merge sort never
// reads outside the list whatever it answers, so every index comes out
// exactly once. Equal items keep the feed's order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vidadi {

/// 0 .. count-1 sorted so that `before(a, b)` puts a ahead of b.
std::vector<std::int32_t> MergeSortedOrder(
    std::size_t count, const std::function<bool(std::int32_t, std::int32_t)>& before);

}  // namespace vidadi
