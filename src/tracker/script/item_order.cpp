/*
 * Sorts item indices by bottom-up merging between two buffers, so it ends within fixed bounds even
 * when `before` answers inconsistently.
 */
#include "tracker/script/item_order.h"

#include <algorithm>

namespace vidadi {

std::vector<std::int32_t> MergeSortedOrder(
    std::size_t count, const std::function<bool(std::int32_t, std::int32_t)>& before) {
  std::vector<std::int32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::int32_t>(i);
  std::vector<std::int32_t> merged(count);
  // Bottom up: runs of 1, 2, 4 ... merged pairwise; each merge only walks
  // its two runs by their own bounds.
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t left = 0; left < count; left += 2 * width) {
      // Clamping handles short tails: with count 5, width 2 and left 4, both bounds are 5 and the
      // last index is just copied.
      const std::size_t middle = std::min(left + width, count);
      const std::size_t right = std::min(left + 2 * width, count);
      // The right run goes first only when strictly before, so ties keep their order.
      std::size_t a = left, b = middle, out = left;
      while (a < middle && b < right)
        merged[out++] = before(order[b], order[a]) ? order[b++] : order[a++];
      while (a < middle) merged[out++] = order[a++];
      while (b < right) merged[out++] = order[b++];
    }
    order.swap(merged);
  }
  return order;
}

}  // namespace vidadi
