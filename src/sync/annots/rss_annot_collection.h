#pragma once
// CRSSAnnotCollection: comments carried in the items of an RSS feed. One
// item carries one comment: its properties travel as one element of the
// XFDF namespace among the item's extension elements (XFDF attribute names
// and child elements), plus the item's author, guid, description (the rich
// text as XHTML) and enclosure (a file the comment's data travels in).
// This is the format every reviewer's copy reads and writes on the review
// server, so names and encodings below are fixed by the feeds already out
// there. The feed reader keeps an item's XFDF elements as their text
// (xfdf_elements.h); the collection reads them through a compact tree into
// typed comments (feed_comment.h) and writes items from those.
//
// Owner: the caller, for one publish or one load (on the stack). Main
// thread only; host errors of the host calls it makes pass on.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "sync/annots/feed_comment.h"
#include "sync/annots/rss_annot_key.h"
#include "sync/feeds/feed_keys.h"

namespace vidadi {

using feed_keys::kXFDFNamespace;

class CRSSAnnotCollection {
 public:
  class CRSSAnnot;

  CRSSAnnotCollection();
  ~CRSSAnnotCollection();
  CRSSAnnotCollection(const CRSSAnnotCollection&) = delete;
  CRSSAnnotCollection& operator=(const CRSSAnnotCollection&) = delete;

  /// Appends a comment to be written.
  void AddComment(FeedComment comment) { comments_.push_back(std::move(comment)); }
  /// At the script edge: appends the comment of a property dictionary.
  void AddAnnot(const CAgg& props) { AddComment(FeedComment::FromProperties(props)); }
  /// The comments, in the order added or read.
  std::vector<FeedComment>& comments() { return comments_; }

  /// The enclosure of a comment ("URL", "ContentType", "ContentLength"),
  /// inserted or replaced.
  void SetEnclosure(const AnnotKey& key, const CAgg& enclosure);
  /// Every comment's enclosure; entries with an empty "URL" carry none.
  std::map<AnnotKey, CAgg>& enclosures() { return enclosures_; }
  /// The enclosure's URL for the key, or "".
  std::string EnclosureURL(const AnnotKey& key);

  /// What an item turned out to carry.
  enum class ItemKind {
    kComment,       // one comment, now the last of comments()
    kNoComment,     // no element of the XFDF namespace: an item of another kind
    kUnknownShape,  // an XFDF element this program does not know (a newer writer's)
  };
  /// Reads the one comment an item carries. An element that cannot be read
  /// adds nothing (no half-read comment stays) and its host error passes on.
  ItemKind ReadItem(CAgg& item);
  /// The page and name the item's XFDF element gives, read without reading
  /// the comment: how an item that cannot be read is still named and
  /// matched. False when it gives no page.
  static bool ItemKey(CAgg& item, AnnotKey& out);
  /// Appends one item per comment (the last of a page and name wins) to
  /// `items`, ordered by page, then name. Comments of a type without a
  /// mapping are left out.
  bool WriteItems(CAggArray& items);

 private:
  std::vector<FeedComment> comments_;
  std::map<AnnotKey, CAgg> enclosures_;
  std::map<std::string, CRSSAnnot*> byElement_;
  std::map<std::string, CRSSAnnot*> byType_;
  std::vector<std::unique_ptr<CRSSAnnot>> types_;
};

}  // namespace vidadi
