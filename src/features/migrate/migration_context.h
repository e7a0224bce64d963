#pragma once
// What every placement of one migration run shares: the two documents,
// their word finders and the comparison that maps words between them.

#include <cstdint>
#include <optional>

#include "core/agg/agg.h"
#include "features/migrate/page_words.h"
#include "features/migrate/structure_boxes.h"
#include "features/migrate/word_position_mapper.h"

namespace vidadi {

class CPDAnnot;

struct MigrationContext {
  PDDoc source;
  PDDoc destination;
  PDWordFinder sourceWords;
  PDWordFinder destinationWords;
  const WordPositionMapper& mapper;
  /// Pages of either document whose structure could not be read.
  UnreadablePages* unreadable = nullptr;

  /// The counterpart of a source word, when it has one.
  std::optional<WordPosition> MapWord(std::int32_t page, std::int32_t word) const {
    const WordPosition to = mapper.Map({source, page, word});
    if (!to.IsValid()) return std::nullopt;
    return to;
  }
};

/// Makes the comment in the destination from its properties; null when it
/// cannot be made. Records undo.
CPDAnnot* CreateInDestination(const MigrationContext& run, CAgg& props, bool stamp);

/// Copies one comment that is not a reply: by its kind at the same words,
/// else as the fallback does. Null only when nothing could be made; the
/// fallback raises then.
CPDAnnot* MigrateOneComment(const MigrationContext& run, CPDAnnot& annot);

/// The kinds of placement (each answers null when it cannot place).
CPDAnnot* PlaceByAnchor(const MigrationContext& run, CPDAnnot& annot, const FixedPoint& anchor,
                        SXAtom placementType);
CPDAnnot* PlaceByRectCentre(const MigrationContext& run, CPDAnnot& annot);
CPDAnnot* PlaceCallout(const MigrationContext& run, CPDAnnot& annot);
CPDAnnot* PlaceLineEnd(const MigrationContext& run, CPDAnnot& annot, bool polyline);
CPDAnnot* RebuildTextMarkup(const MigrationContext& run, CPDAnnot& annot);
CPDAnnot* PlaceCaret(const MigrationContext& run, CPDAnnot& annot);
/// The comment at its old page and place, a note when it marked text; on
/// the last page when the destination is shorter. Raises kErrBadParameter
/// when it cannot be made.
CPDAnnot* PlaceAsBefore(const MigrationContext& run, CPDAnnot& annot);

/// Whether line endings (tip, other) make a line point at its tip.
bool IsPointingPair(SXAtom tip, SXAtom other);

}  // namespace vidadi
