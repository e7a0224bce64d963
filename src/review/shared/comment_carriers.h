#pragma once
// CCommentCarriers: which reviewer's feed carries each comment of a shared
// review, as this user's program first took it. A comment belongs to the
// feed that carried it first, and only that feed may change or delete it;
// the table outlives a run (it is kept in the review's record), so a feed
// that takes up another's comment name later is known for what it is
// whichever feed a new run happens to read first.
//
// A reviewer who meets two feeds that each carried a comment of one name
// from the first time this user read them cannot know which came first:
// both come in, one under a local name of its own (plain_name_rule.h says
// which; its feed's replies and states follow it). The table keeps those
// names and the feeds this user has read.
//
// Owner: the review's shared-review store. Main thread only.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "sync/annots/rss_annot_key.h"

namespace vidadi {

class CCommentCarriers {
 public:
  /// Reads the table as Save wrote it; lines it cannot read are skipped.
  void Load(const std::string& saved);
  /// One line per comment: page, name and feed file, tab-separated, with
  /// "%", tab and line breaks of a name percent-escaped; a local name's line
  /// starts with "=" (page, name, feed file, local name), a feed read's
  /// with "+".
  std::string Save() const;

  /// The feed file name that carries the comment, or "" when none is known.
  std::string CarrierOf(const AnnotKey& key) const;
  void Set(const AnnotKey& key, const std::string& feedFile);
  void Erase(const AnnotKey& key);

  /// The local name the feed's comment of that key comes in under, or "".
  std::string LocalNameOf(const std::string& feedFile, const AnnotKey& key) const;
  void SetLocalName(const std::string& feedFile, const AnnotKey& key, const std::string& local);
  /// Whether this user has read the feed before (or took a comment from it).
  bool Knows(const std::string& feedFile) const;
  void NoteRead(const std::string& feedFile);
  /// Whether the table changed since it was last loaded or taken as saved.
  bool changed() const { return changed_; }
  void MarkSaved() { changed_ = false; }

 private:
  std::map<AnnotKey, std::string> carriers_;
  std::map<std::pair<std::string, AnnotKey>, std::string> localNames_;  // (feed, key) -> name
  std::set<std::string> read_;                                          // feeds read before
  bool changed_ = false;
};

}  // namespace vidadi
