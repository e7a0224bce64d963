/*
 * Edits of single records note their key in a set that MarkTaken empties; Replace raises a flag
 * instead, and while it is up no keys are gathered.
 */
#include "review/shared/shared_record_table.h"

#include <utility>

namespace vidadi {

void SharedRecordTable::Put(const AnnotKey& key, const CommentRecord& record) {
  records_[key] = record;
  if (!allChanged_) changed_.insert(key);
}

CommentRecord* SharedRecordTable::Change(const AnnotKey& key) {
  const auto found = records_.find(key);
  if (found == records_.end()) return nullptr;
  if (!allChanged_) changed_.insert(key);
  return &found->second;
}

bool SharedRecordTable::Erase(const AnnotKey& key) {
  if (records_.erase(key) == 0) return false;
  // The key outlives its record, so a partial Sync still looks its comment up.
  if (!allChanged_) changed_.insert(key);
  return true;
}

void SharedRecordTable::Replace(Map records) {
  records_ = std::move(records);
  changed_.clear();
  allChanged_ = true;
}

void SharedRecordTable::MarkTaken() {
  changed_.clear();
  allChanged_ = false;
}

}  // namespace vidadi
