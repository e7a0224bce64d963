#pragma once
// Where a tagged structure element lies on pages: the boxes of its marked
// content (and of the annotations it refers to) on a chosen set of pages,
// and the element under a page point.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// A page of a page set: its index, its dictionary and its document.
struct PageSetEntry {
  std::int32_t index = -1;
  ZilObj page;
  PDDoc doc = nullptr;
};
using PageSet = std::vector<PageSetEntry>;

/// A page of the document, or of every page from `first` to `last`.
PageSet PageSetOf(PDDoc doc, std::int32_t first, std::int32_t last);
/// Whether the page dictionary is in the set, with its index (or -1).
bool FindPageInSet(ZilObj page, const PageSet& pages, std::int32_t* index);

/// Pages whose content could not be parsed for their structure, so that
/// what was looked for there was looked for by words instead.
class UnreadablePages {
 public:
  void Note(PDDoc doc, std::int32_t page) { pages_.insert({doc, page}); }
  /// The noted pages of a document, in order.
  std::vector<std::int32_t> Of(PDDoc doc) const;
  bool empty() const { return pages_.empty(); }

 private:
  std::set<std::pair<PDDoc, std::int32_t>> pages_;
};

struct StructureBox {
  std::int32_t page = -1;
  FixedRect box{};
};

/// Appends, in tree order, the boxes of the element's marked content on
/// the set's pages, and with `includeAnnots` the rectangles of the
/// annotations it refers to. A page whose content cannot be parsed adds no
/// box; it is noted in `unreadable` when that is given.
void CollectStructureBoxes(ZilObj element, const PageSet& pages, std::vector<StructureBox>& out,
                           bool includeAnnots, UnreadablePages* unreadable = nullptr);

/// The structure element painted at a point of a page; the null object
/// when the page is untagged there, or when its content cannot be parsed
/// (the page is then noted in `unreadable` when that is given).
ZilObj StructElemAtPoint(PDDoc doc, std::int32_t page, const FixedPoint& point,
                         UnreadablePages* unreadable = nullptr);

inline bool IsNullObject(ZilObj obj) { return obj.word0 == 0 && obj.word1 == 0; }

}  // namespace vidadi
