#pragma once
// Where a point-anchored comment belongs on a page: the page's words as one
// point per word quad (at the quad's centre), cached per document page, and
// the word nearest to a point.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/geometry/double_point.h"
#include "pdmodel_table.h"

namespace vidadi {

/// What a point of the set stands for: one quad of a word.
struct PageWordEntry {
  DoublePoint wordCenter;
  FixedPoint quadCenter;
  std::int32_t wordIndex = -1;
  std::vector<FixedQuad> quads;  // all quads of the word, normalized
};

/// The points of one page.
class CPDWordPointSet {
 public:
  explicit CPDWordPointSet(std::vector<PageWordEntry> entries) : entries_(std::move(entries)) {}
  /// The entry whose quad centre is nearest; ties keep the earlier word.
  const PageWordEntry* Nearest(const FixedPoint& point) const;
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<PageWordEntry> entries_;
};

/// Point sets by (document, page), the least recently used dropped beyond
/// the capacity.
class CPDPerPageCache {
 public:
  explicit CPDPerPageCache(std::size_t capacity) : capacity_(capacity) {}
  /// Null for a page never put (or dropped).
  const CPDWordPointSet* Get(PDDoc doc, std::int32_t page);
  const CPDWordPointSet* Put(PDDoc doc, std::int32_t page, std::unique_ptr<CPDWordPointSet> set);
  /// Drops every page of a document that goes away.
  void ForgetDocument(PDDoc doc);

 private:
  using Key = std::pair<PDDoc, std::int32_t>;
  std::size_t capacity_;
  std::list<Key> order_;  // most recent first
  std::map<Key, std::pair<std::unique_ptr<CPDWordPointSet>, std::list<Key>::iterator>> sets_;
};

/// The page cache of the migration services: capacity 16, made at start-up
/// and destroyed at shutdown.
bool CreateWordPointCache();
bool DestroyWordPointCache();
CPDPerPageCache* WordPointCache();

/// The word nearest to a page point, read through `finder` (a finder of
/// `doc`) when the page's set is not cached. Null for a negative page or a
/// page without words (which is not cached).
std::optional<PageWordEntry> FindNearestWordEntry(PDWordFinder finder, PDDoc doc, std::int32_t page,
                                                  const FixedPoint& point);

}  // namespace vidadi
