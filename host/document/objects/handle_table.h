#pragma once
// Records behind opaque handles. A handle is a serial number that is never
// reused, so a handle kept past its record's end is refused, not mistaken
// for a newer record.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace verdant {

template <typename Record, typename Handle>
class HandleTable {
 public:
  /// Takes a record and answers its new handle.
  Handle Add(std::unique_ptr<Record> record) {
    const std::uintptr_t serial = next_++;
    records_.emplace(serial, std::move(record));
    return ToHandle(serial);
  }

  /// The record of a live handle, or null.
  Record* Find(Handle handle) const {
    const auto found = records_.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == records_.end() ? nullptr : found->second.get();
  }
  Record* FindSerial(std::uintptr_t serial) const { return Find(ToHandle(serial)); }

  /// Ends a record and answers it (null for a handle that is not live).
  std::unique_ptr<Record> Take(Handle handle) {
    const auto found = records_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == records_.end()) return nullptr;
    std::unique_ptr<Record> record = std::move(found->second);
    records_.erase(found);
    return record;
  }

  std::size_t size() const { return records_.size(); }

  /// Calls `visit` with each live record, in no particular order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& [serial, record] : records_) visit(*record);
  }

  static Handle ToHandle(std::uintptr_t serial) { return reinterpret_cast<Handle>(serial); }

 private:
  std::uintptr_t next_ = 1;
  std::unordered_map<std::uintptr_t, std::unique_ptr<Record>> records_;
};

}  // namespace verdant
