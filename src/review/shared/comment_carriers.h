#pragma once
// CCommentCarriers: which reviewer's feed carries each comment of a shared
// review, as this user's program first took it. A comment belongs to the
// feed that carried it first, and only that feed may change or delete it;
// the table outlives a run (it is kept in the review's record), so a feed
// that takes up another's comment name later is known for what it is
// whichever feed a new run happens to read first.
//
// Owner: the review's shared-review store. Main thread only.

#include <map>
#include <string>

#include "sync/annots/rss_annot_key.h"

namespace vidadi {

class CCommentCarriers {
 public:
  /// Reads the table as Save wrote it; lines it cannot read are skipped.
  void Load(const std::string& saved);
  /// One line per comment: page, name and feed file, tab-separated, with
  /// "%", tab and line breaks of a name percent-escaped.
  std::string Save() const;

  /// The feed file name that carries the comment, or "" when none is known.
  std::string CarrierOf(const AnnotKey& key) const;
  void Set(const AnnotKey& key, const std::string& feedFile);
  void Erase(const AnnotKey& key);
  /// Whether the table changed since it was last loaded or taken as saved.
  bool changed() const { return changed_; }
  void MarkSaved() { changed_ = false; }

 private:
  std::map<AnnotKey, std::string> carriers_;
  bool changed_ = false;
};

}  // namespace vidadi
