#pragma once
// A growable list of pointers in insertion order, or in the order that a
// position callback decides. The list does not own its items.

#include <cstdint>
#include <vector>

namespace vidadi {

class SortedPtrList {
 public:
  /// Where a new item goes: an index from 0 to the count.
  using PositionProc = std::int16_t (*)(const SortedPtrList& list, void* item);

  explicit SortedPtrList(PositionProc position = nullptr) : position_(position) {}

  std::int16_t GetCount() const { return static_cast<std::int16_t>(items_.size()); }
  std::int16_t GetCapacity() const { return capacity_; }
  /// Null outside 0 .. count - 1.
  void* GetAt(std::int16_t index) const;
  void Insert(void* item);
  /// Room for n items in steps of 8; a store more than twice too large shrinks.
  void Reserve(std::int16_t n);

 private:
  PositionProc position_;
  std::int16_t capacity_ = 0;
  std::vector<void*> items_;
};

}  // namespace vidadi
