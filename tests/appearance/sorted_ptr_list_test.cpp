// The pointer list's order and its growth in steps of eight.
#include <gtest/gtest.h>

#include <array>

#include "appearance/objects/sorted_ptr_list.h"

namespace vidadi {
namespace {

TEST(SortedPtrList, KeepsInsertionOrderAndGrowsInSteps) {
  std::array<int, 20> items{};
  SortedPtrList list;
  EXPECT_EQ(list.GetCapacity(), 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    list.Insert(&items[i]);
    if (i == 0) {
      EXPECT_EQ(list.GetCapacity(), 8);
    }
    if (i == 8) {
      EXPECT_EQ(list.GetCapacity(), 16);
    }
  }
  ASSERT_EQ(list.GetCount(), 20);
  for (std::int16_t i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.GetAt(i), &items[i]);
  EXPECT_EQ(list.GetAt(20), nullptr);
  list.Reserve(40);
  EXPECT_EQ(list.GetCapacity(), 48);
  list.Reserve(30);
  EXPECT_EQ(list.GetCapacity(), 48);  // 32 needed, more than half of 48
  list.Reserve(22);
  EXPECT_EQ(list.GetCapacity(), 24);  // 48 is twice too large
  list.Reserve(3);
  EXPECT_EQ(list.GetCount(), 20);  // never shrinks below its items
}

TEST(SortedPtrList, PositionCallbackDecidesTheOrder) {
  std::array<int, 3> items{};
  SortedPtrList list([](const SortedPtrList&, void*) -> std::int16_t { return 0; });
  for (int& item : items) list.Insert(&item);
  EXPECT_EQ(list.GetAt(0), &items[2]);
  EXPECT_EQ(list.GetAt(2), &items[0]);
}

}  // namespace
}  // namespace vidadi
