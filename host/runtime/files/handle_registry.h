#pragma once
// The live handles of one kind of host record. A handle is the address of
// its record; the registry owns the records, so a handle that was released
// (or never made) is recognised and refused instead of being followed.

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace verdant {

template <typename Record>
class HandleRegistry {
 public:
  Record* Adopt(std::unique_ptr<Record> record) {
    Record* handle = record.get();
    live_.emplace(handle, std::move(record));
    return handle;
  }
  /// The record, or null when the handle is not live.
  Record* Find(const Record* handle) const {
    const auto it = live_.find(handle);
    return it == live_.end() ? nullptr : it->second.get();
  }
  /// Takes the record out; null when the handle is not live.
  std::unique_ptr<Record> Release(const Record* handle) {
    const auto it = live_.find(handle);
    if (it == live_.end()) return nullptr;
    std::unique_ptr<Record> record = std::move(it->second);
    live_.erase(it);
    return record;
  }
  std::size_t size() const { return live_.size(); }

 private:
  std::unordered_map<const Record*, std::unique_ptr<Record>> live_;
};

}  // namespace verdant
