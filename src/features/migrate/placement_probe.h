#pragma once
// The placement probe: where a point-anchored comment belongs on a page,
// by its nearest word, by the tagged structure element under it, or
// nowhere. Migration and the placement preview ask the same question.

#include <cstdint>
#include <optional>

#include "features/migrate/structure_boxes.h"
#include "features/migrate/word_point_set.h"
#include "pdmodel_table.h"

namespace vidadi {

enum class PlacementKind : std::int32_t { kNothing = 0, kWordFirst = 1, kStructureFirst = 2 };

struct PlacementProbe {
  PlacementKind kind = PlacementKind::kNothing;
  ZilObj element;                      // the null object when none
  std::optional<PageWordEntry> entry;  // the nearest word, when the page has words

  bool SameAs(const PlacementProbe& other) const;
};

/// Probes a page point for a placement type ("Text", "Square",
/// "FreeTextCallout" ...): a word and an element both found, the word wins
/// when the type anchors on a point and the point lies on one of its quads.
/// A page whose content cannot be parsed is probed by its words alone, and
/// noted in `unreadable` when that is given.
PlacementProbe ProbePlacement(PDWordFinder finder, PDDoc doc, std::int32_t page,
                              const FixedPoint& point, SXAtom placementType,
                              UnreadablePages* unreadable = nullptr);

}  // namespace vidadi
