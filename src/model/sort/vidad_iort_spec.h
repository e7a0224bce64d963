#pragma once
// The sort order of comments: a key and a reverse flag, and the comparison
// that orders two comments by it. Existing annotations and the property
// dictionaries of new ones compare alike, so a new entry can be placed in a
// sorted list by an ordered insertion.

#include <cstdint>
#include <vector>

#include "core/agg/agg.h"

namespace vidadi {

class CPDAnnot;
class SortOperand;

/// The keys of a sort order. Any other value sorts like kSortNone.
enum SortKey : std::int32_t {
  kSortNone = 0,      // only the tie-breaks
  kSortPage = 1,      // page index, ascending
  kSortSequence = 2,  // "seqNum", ascending
  kSortAuthor = 3,    // "author", as text
  kSortDate = 4,      // "modDate", newest first
  kSortType = 5,      // subtype, as text
  kSortPageName = 6,  // page index, then "name"
};

class VidadIortSpec {
 public:
  VidadIortSpec(std::int32_t key, bool reverse) : key_(key), reverse_(reverse != 0) {}

  std::int32_t key() const { return key_; }
  bool reverse() const { return reverse_ != 0; }

  /// Whether a goes before b: a strict weak order for sorts and bounds.
  /// Ties on the key fall to page, position on the page (higher, then
  /// further left), author, newest date and subtype, never reversed.
  bool Precedes(CPDAnnot& a, CPDAnnot& b) const;
  bool Precedes(CAgg& a, CPDAnnot& b) const;
  bool Precedes(CPDAnnot& a, CAgg& b) const;
  bool Precedes(CAgg& a, CAgg& b) const;

  /// The comparator form for the standard algorithms.
  bool operator()(CPDAnnot* a, CPDAnnot* b) const { return Precedes(*a, *b); }

 private:
  bool Compare(SortOperand& a, SortOperand& b) const;
  bool TieBreak(SortOperand& a, SortOperand& b) const;

  std::int32_t key_;
  std::uint8_t reverse_;
};

/// Orders a listing by the sort order of a key, stably; the factory's
/// listings call it (SetAnnotListOrder).
void OrderAnnotList(std::vector<CPDAnnot*>& list, std::int32_t key, bool descending);

}  // namespace vidadi
