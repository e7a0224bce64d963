#pragma once
// FeedComment: one comment as a feed item carries it, read from the item's
// XFDF element and written into it. The fields a review reasons with (where
// the comment is, who wrote it, what it answers, when, in which state) are
// typed, as the review's own record has them; every other property rides
// along in `rest` under the names scripts know ("rect", "strokeColor", ...).
//
// An empty text of a typed field read from an item stays in `rest` as an
// empty text, so that it is written back as it came (an author given as ""
// is not one left out).
//
// A plain value. Main thread only (its texts and atoms are the host's).

#include <cstdint>
#include <optional>
#include <string>

#include "core/agg/agg.h"
#include "sync/annots/rss_annot_key.h"
#include "verd_date.h"
#include "verd_types.h"

namespace vidadi {

struct FeedComment {
  /// Page and name; `placed` says whether the item gave a page.
  AnnotKey key;
  bool placed = false;
  SXAtom subtype = kNullAtom;           // Text, Square, ...
  std::string author;                   // UTF-8
  std::string inReplyTo;                // the name of the comment it answers, or ""
  std::optional<DateTimeRec> created;   // "creationDate"
  std::optional<DateTimeRec> modified;  // "modDate"
  std::string state;                    // a review state's value, or ""
  std::string stateModel;               // the model the state belongs to, or ""
  /// Every other property, an atom dictionary.
  CAgg rest;

  /// At the script edge: the comment of a property dictionary. An entry of
  /// a typed field of another kind than the field's stays in `rest`.
  static FeedComment FromProperties(CAgg props);
  /// The property dictionary again, every field under its property name.
  CAgg ToProperties() const;
};

}  // namespace vidadi
