#pragma once
// CommentRecord: one comment as a review carries it between its store (a
// reviewer's feed, a returned file, a script's records) and the document.
// The fields the review reasons with (where the comment is, who wrote it,
// what it answers, when, in which state) are typed; every other property
// rides along in `rest` under the names scripts know ("rect", "contents",
// ...), untouched. A property bag becomes a record at the edges: where a
// feed is parsed, where a script hands its values over, where the document
// answers a host call.
//
// A plain value: copy, keep and compare it freely. Main thread only (its
// texts and atoms are the host's).

#include <cstdint>
#include <optional>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "sync/annots/rss_annot_key.h"
#include "verd_date.h"
#include "verd_types.h"

namespace vidadi {

struct CommentRecord {
  /// Page and name ("page", "name"); `placed` says whether a page was given.
  AnnotKey key;
  bool placed = false;
  SXAtom subtype = kNullAtom;           // "type": Text, Square, ...
  std::string author;                   // UTF-8
  std::string inReplyTo;                // the name of the comment it answers, or ""
  std::optional<DateTimeRec> created;   // "creationDate"
  std::optional<DateTimeRec> modified;  // "modDate"
  std::string state;                    // a review state's value, or ""
  std::string stateModel;               // the model the state belongs to, or ""
  /// Every other property, an atom dictionary (empty when there is none).
  CAgg rest;

  /// The record of a property bag. Entries of the typed fields that are of
  /// another kind than their field's (a date given as a number) stay in
  /// `rest` as they came, and the field stays empty.
  static CommentRecord FromProperties(CAgg props);
  /// The property bag again, every field under its property name.
  CAgg ToProperties() const;

  std::int32_t page() const { return key.page; }
  const std::string& name() const { return key.name; }
  /// The comparison's order and identity: page, then name ("" for none).
  bool SamePlace(const CommentRecord& other) const {
    return key.page == other.key.page && key.name == other.key.name;
  }
};

/// `a`'s modification date minus `b`'s in seconds; 0 when either has none.
std::int64_t ModDateDifference(const CommentRecord& a, const CommentRecord& b);

}  // namespace vidadi
