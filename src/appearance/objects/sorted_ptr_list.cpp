/*
 * Tracks a capacity of its own beside the vector, so the store grows and shrinks in fixed steps.
 */
#include "appearance/objects/sorted_ptr_list.h"

#include <algorithm>

#include "core/host/host_error.h"

namespace vidadi {
namespace {

constexpr std::int16_t kGrowStep = 8;

}  // namespace

void* SortedPtrList::GetAt(std::int16_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

void SortedPtrList::Insert(void* item) {
  const std::int16_t count = GetCount();
  // The callback sees the list without the new item; answering the count appends.
  std::int16_t index = position_ != nullptr ? position_(*this, item) : count;
  if (index < 0 || index > count)
    RaiseHostError(kErrBadIndex, "the list position is outside the list");
  Reserve(static_cast<std::int16_t>(count + 1));
  items_.insert(items_.begin() + index, item);
}

void SortedPtrList::Reserve(std::int16_t n) {
  // A full step is added even to a multiple of 8: 7 gives 8, but 8 gives 16.
  const auto wanted = static_cast<std::int16_t>(n / kGrowStep * kGrowStep + kGrowStep);
  // A store of exactly twice the wanted size is rebuilt too: 16 / 2 is not below 8.
  if (capacity_ >= wanted && capacity_ / 2 < wanted) return;
  if (wanted < GetCount()) return;  // never drop items
  std::vector<void*> resized;
  resized.reserve(static_cast<std::size_t>(wanted));
  resized.assign(items_.begin(), items_.end());
  items_.swap(resized);
  capacity_ = wanted;
}

}  // namespace vidadi
