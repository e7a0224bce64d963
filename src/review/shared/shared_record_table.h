#pragma once
// SharedRecordTable: the shared-review store's merged comment records by
// page and name, and the keys whose record was put, replaced or erased
// since the document last took the table in. A check that finds the
// document as the last one left it compares only those keys; every change
// of a record goes through here, so none is missed.
//
// A plain value of the store. Main thread only.

#include <cstddef>
#include <map>
#include <set>

#include "review/comparison/comment_record.h"
#include "sync/annots/rss_annot_key.h"

namespace vidadi {

class SharedRecordTable {
 public:
  using Map = std::map<AnnotKey, CommentRecord>;

  const Map& all() const { return records_; }
  bool contains(const AnnotKey& key) const { return records_.contains(key); }
  Map::const_iterator find(const AnnotKey& key) const { return records_.find(key); }
  Map::const_iterator begin() const { return records_.begin(); }
  Map::const_iterator end() const { return records_.end(); }
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }

  /// Puts the record under `key`, replacing one there.
  void Put(const AnnotKey& key, const CommentRecord& record);
  /// The record of `key` to change in place (null when there is none): it
  /// counts as changed.
  CommentRecord* Change(const AnnotKey& key);
  /// Erases the record of `key`; false when there was none.
  bool Erase(const AnnotKey& key);
  /// Takes a whole table in place of this one: every key counts as changed.
  void Replace(Map records);

  /// The keys changed since MarkTaken, unless allChanged.
  const std::set<AnnotKey>& changedKeys() const { return changed_; }
  /// Whether the table was replaced whole since MarkTaken.
  bool allChanged() const { return allChanged_; }
  /// The document has taken the table in as it is now.
  void MarkTaken();

 private:
  Map records_;
  std::set<AnnotKey> changed_;
  bool allChanged_ = true;  // nothing was taken in yet
};

}  // namespace vidadi
