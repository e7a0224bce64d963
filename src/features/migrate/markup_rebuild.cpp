/*
 * Re-creates a text markup over the words it covered, wherever those words now stand in the
 * destination. CoveredWords finds the source words beneath the markup's quads, RebuildTextMarkup
 * maps each to a destination position and groups the results by page, and DestinationQuads turns
 * each group into quads. Every destination page reached gets its own annotation, built from the
 * source's properties with page and quads replaced.
 */
#include <map>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/geometry/quads.h"
#include "core/geometry/selection_quads.h"
#include "features/migrate/migration_context.h"
#include "features/migrate/migration_states.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// A word counts as marked when more than half its width and more than half
/// its height lie under the markup.
constexpr Fixed kHalf = Fixed::FromRaw(0x8000);

struct Extent {
  Fixed left, right, bottom, top;
};

// Reads the box from three corners: p0 gives left and top, p1 the right, p2 the bottom. This holds
// only for quads whose corners are already normalized.
Extent ExtentOf(const FixedQuad& quad) { return {quad.p0.x, quad.p1.x, quad.p2.y, quad.p0.y}; }

bool MarksWordQuad(const Extent& mark, const Extent& word) {
  // Strict comparisons: boxes that merely touch do not overlap. Past this test both overlaps below
  // are positive.
  if (!(mark.left < word.right && word.left < mark.right && mark.bottom < word.top &&
        word.bottom < mark.top))
    return false;
  const Fixed wide = std::min(mark.right, word.right) - std::max(mark.left, word.left);
  const Fixed high = std::min(mark.top, word.top) - std::max(mark.bottom, word.bottom);
  // A word from 0 to 10 under a mark from 4 to 20 is covered for 6 of 10, so it passes on width; a
  // mark starting at 5 covers exactly half and fails.
  return wide / (word.right - word.left) > kHalf && high / (word.top - word.bottom) > kHalf;
}

std::vector<FixedQuad> MarkupQuads(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gQuads.Get(), value);
  std::vector<FixedQuad> quads;
  if (value.GetKind() != AggKind::kAggArray) return quads;
  for (CAgg& element : value.ConvertElementsTo(kAggFixedQuad)) {
    FixedQuad quad = element.AsFixedQuad();
    NormalizeQuadCorners(quad);
    quads.push_back(quad);
  }
  return quads;
}

/// The source words under the markup, in the order they are first met.
std::vector<std::int32_t> CoveredWords(const MigrationContext& run, CPDAnnot& annot) {
  std::vector<std::int32_t> covered;
  const StPageWords words(run.sourceWords, annot.GetPageIndex());
  std::vector<std::vector<FixedQuad>> wordQuads;
  for (std::int32_t i = 0;; ++i) {
    const PDWord word = words.at(i);
    if (word == nullptr) break;
    wordQuads.push_back(NormalizedWordQuads(word));
  }
  // Keeps a word from being listed twice when two quads of the markup cover it, or when several of
  // its own quads are covered.
  std::vector<bool> taken(wordQuads.size(), false);
  for (const FixedQuad& mark : MarkupQuads(annot)) {
    for (std::size_t i = 0; i < wordQuads.size(); ++i) {
      if (taken[i]) continue;
      for (const FixedQuad& quad : wordQuads[i]) {
        if (!MarksWordQuad(ExtentOf(mark), ExtentOf(quad))) continue;
        taken[i] = true;
        covered.push_back(static_cast<std::int32_t>(i));
        break;
      }
    }
  }
  return covered;
}

/// The quads of the destination words, one run per line.
std::vector<FixedQuad> DestinationQuads(const MigrationContext& run, std::int32_t page,
                                        const std::vector<std::int32_t>& wordIndexes) {
  const StPageWords words(run.destinationWords, page);
  std::vector<FixedQuad> merged;
  for (const std::int32_t index : wordIndexes) {
    const PDWord word = words.at(index);
    if (word == nullptr) continue;
    // A quad is tried against the last merged one alone, so the order of wordIndexes decides which
    // words join into one run.
    for (const FixedQuad& quad : NormalizedWordQuads(word))
      if (merged.empty() || !MergeQuadIfAligned(merged.back(), quad)) merged.push_back(quad);
  }
  return merged;
}

}  // namespace

CPDAnnot* RebuildTextMarkup(const MigrationContext& run, CPDAnnot& annot) {
  std::map<std::int32_t, std::vector<std::int32_t>> byPage;  // pages ascending
  for (const std::int32_t word : CoveredWords(run, annot))
    if (const std::optional<WordPosition> to = run.MapWord(annot.GetPageIndex(), word))
      byPage[to->page].push_back(to->word);
  // No covered word has a place in the destination; the null makes MigrateOneComment fall back to
  // PlaceAsBefore.
  if (byPage.empty()) return nullptr;
  CPDAnnot* last = nullptr;
  for (const auto& [page, wordIndexes] : byPage) {
    CAgg props;
    annot.GetProperties(props, false);
    CAgg quads;
    CAggArray& list = quads.AsArray();
    for (const FixedQuad& quad : DestinationQuads(run, page, wordIndexes))
      list.PushBack(CAgg(quad));
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(page);
    props.EntryByAtom(property_names::gQuads.Get()) = std::move(quads);
    CPDAnnot* made = CreateInDestination(run, props, false);
    if (made != nullptr) MarkMigrationPending(*made);
    last = made;
  }
  // A markup that could not be made anywhere is placed as before.
  return last;
}

}  // namespace vidadi
