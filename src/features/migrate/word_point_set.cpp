/*
 * Finds the word nearest to a page point, keeping recently used pages in memory.
 * FindNearestWordEntry asks the cache for the page's point set, builds and stores it when missing,
 * and searches it. The cache lives between CreateWordPointCache and DestroyWordPointCache; without
 * it lookups still work but build the set each time. Its keys are bare document handles, so
 * ForgetDocument is the way to drop a document's sets before they age out.
 */
#include "features/migrate/word_point_set.h"

#include <limits>

#include "core/geometry/quads.h"
#include "features/migrate/page_words.h"

namespace vidadi {

namespace {

constexpr std::size_t kCachedPages = 16;
std::unique_ptr<CPDPerPageCache> gCache;

FixedPoint QuadCentre(const FixedQuad& quad) {
  double x = 0;
  double y = 0;
  for (const FixedPoint& corner : {quad.p0, quad.p1, quad.p2, quad.p3}) {
    x += static_cast<float>(corner.x.ToDouble());
    y += static_cast<float>(corner.y.ToDouble());
  }
  return {Fixed::FromDouble(x * 0.25), Fixed::FromDouble(y * 0.25)};
}

// Makes one entry per quad, not per word, so a word split over two lines can be found near either
// part; both entries carry the same index and overall centre. A word without quads adds nothing.
std::unique_ptr<CPDWordPointSet> BuildPointSet(PDWordFinder finder, std::int32_t page) {
  const StPageWords words(finder, page);
  std::vector<PageWordEntry> entries;
  for (std::int32_t i = 0;; ++i) {
    const PDWord word = words.at(i);
    if (word == nullptr) break;
    const std::vector<FixedQuad> quads = NormalizedWordQuads(word);
    const DoublePoint centre = AverageQuadCorners(quads);
    for (const FixedQuad& quad : quads) entries.push_back({centre, QuadCentre(quad), i, quads});
  }
  return std::make_unique<CPDWordPointSet>(std::move(entries));
}

}  // namespace

const PageWordEntry* CPDWordPointSet::Nearest(const FixedPoint& point) const {
  const PageWordEntry* best = nullptr;
  double nearest = std::numeric_limits<double>::max();
  for (const PageWordEntry& entry : entries_) {
    const double dx = entry.quadCenter.x.ToDouble() - point.x.ToDouble();
    const double dy = entry.quadCenter.y.ToDouble() - point.y.ToDouble();
    // Squared distances order the same way as real ones, so no root is needed. On a tie the
    // earlier entry stays: from (0, 0), centres (3, 4) and (5, 0) both give 25, and the first
    // wins.
    const double distance = dx * dx + dy * dy;
    if (distance < nearest) {
      nearest = distance;
      best = &entry;
    }
  }
  return best;
}

const CPDWordPointSet* CPDPerPageCache::Get(PDDoc doc, std::int32_t page) {
  const auto found = sets_.find({doc, page});
  if (found == sets_.end()) return nullptr;
  // Moves the key to the front as the most recently used. A splice keeps list iterators valid, so
  // the one stored in the map still fits.
  order_.splice(order_.begin(), order_, found->second.second);
  return found->second.first.get();
}

const CPDWordPointSet* CPDPerPageCache::Put(PDDoc doc, std::int32_t page,
                                            std::unique_ptr<CPDWordPointSet> set) {
  const Key key{doc, page};
  const auto found = sets_.find(key);
  if (found != sets_.end()) {
    // The old key must leave the list too, or later eviction would meet it twice.
    order_.erase(found->second.second);
    sets_.erase(found);
  }
  order_.push_front(key);
  // Taken before the set is moved into the map; the object itself stays at the same address.
  const CPDWordPointSet* kept = set.get();
  sets_.emplace(key, std::make_pair(std::move(set), order_.begin()));
  // The back of the list is the least recently used page. With a capacity of 16, a seventeenth
  // page pushes out one, and the new page survives because it is at the front.
  while (sets_.size() > capacity_) {
    sets_.erase(order_.back());
    order_.pop_back();
  }
  return kept;
}

void CPDPerPageCache::ForgetDocument(PDDoc doc) {
  for (auto it = sets_.begin(); it != sets_.end();) {
    if (it->first.first == doc) {
      // The list node goes first, since its iterator is stored in the map entry erased next.
      order_.erase(it->second.second);
      it = sets_.erase(it);
    } else {
      ++it;
    }
  }
}

bool CreateWordPointCache() {
  gCache = std::make_unique<CPDPerPageCache>(kCachedPages);
  return true;
}

bool DestroyWordPointCache() {
  gCache.reset();
  return true;
}

CPDPerPageCache* WordPointCache() { return gCache.get(); }

std::optional<PageWordEntry> FindNearestWordEntry(PDWordFinder finder, PDDoc doc, std::int32_t page,
                                                  const FixedPoint& point) {
  if (page < 0) return std::nullopt;
  CPDPerPageCache* cache = WordPointCache();
  const CPDWordPointSet* set = cache != nullptr ? cache->Get(doc, page) : nullptr;
  std::unique_ptr<CPDWordPointSet> uncached;
  if (set == nullptr) {
    std::unique_ptr<CPDWordPointSet> built = BuildPointSet(finder, page);
    // A page without word quads is not stored, so sets put in the cache from here have at least
    // one entry.
    if (built->empty()) return std::nullopt;
    if (cache != nullptr) {
      set = cache->Put(doc, page, std::move(built));
    } else {
      // Keeps the set alive until the search below is done when there is no cache to own it.
      uncached = std::move(built);
      set = uncached.get();
    }
  }
  const PageWordEntry* nearest = set->Nearest(point);
  if (nearest == nullptr) return std::nullopt;
  // Returns a copy, because the set may end with this call or be evicted by a later one.
  return *nearest;
}

}  // namespace vidadi
