// The order of a script comparison: sorted when the comparison is sound,
// and every index exactly once when it contradicts itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "tracker/script/item_order.h"

namespace vidadi {
namespace {

// Checks MergeSortedOrder, which returns indices instead of sorted values: one test expects an
// exact stable order, the other feeds it contradictory comparisons and asks that 0 to count - 1
// each appear once. IsPermutation sorts its own copy, so the caller's order is untouched.
bool IsPermutation(std::vector<std::int32_t> order, std::size_t count) {
  std::sort(order.begin(), order.end());
  std::vector<std::int32_t> expected(count);
  std::iota(expected.begin(), expected.end(), 0);
  return order == expected;
}

TEST(ScriptItemOrder, SortsStablyWithASoundComparison) {
  const std::vector<int> keys = {5, 1, 4, 1, 3, 9, 2, 6, 5, 3};
  const auto order = MergeSortedOrder(keys.size(), [&](std::int32_t a, std::int32_t b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
  // Equal keys keep their input order: the 1s at indices 1 and 3 lead, then the 2 at index 6, then
  // the 3s at 4 and 9.
  EXPECT_EQ(order, (std::vector<std::int32_t>{1, 3, 6, 4, 9, 2, 0, 8, 7, 5}));
}

TEST(ScriptItemOrder, GivesEveryIndexOnceWhateverTheComparisonAnswers) {
  std::mt19937 random(7);
  const std::vector<std::function<bool(std::int32_t, std::int32_t)>> comparisons = {
      [](std::int32_t, std::int32_t) { return false; },
      [](std::int32_t, std::int32_t) { return true; },
      [&](std::int32_t, std::int32_t) { return random() % 2 == 0; },
      [](std::int32_t a, std::int32_t b) { return (a + b) % 3 == 0; },
  };
  for (std::size_t count : {0u, 1u, 2u, 17u, 1000u})
    for (const auto& before : comparisons)
      EXPECT_TRUE(IsPermutation(MergeSortedOrder(count, before), count)) << count;
  // Answering false for every pair makes all items equal, so stability demands the input order.
  EXPECT_EQ(MergeSortedOrder(4, comparisons[0]), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace vidadi
