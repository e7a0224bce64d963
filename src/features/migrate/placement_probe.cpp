/*
 * Decides whether a page point is anchored by its nearest word or by the structure element under
 * it. ProbePlacement runs both lookups first and then weighs the results, and SameAs tells a
 * caller whether a later probe changed anything.
 */
#include "features/migrate/placement_probe.h"

#include "core/geometry/fixed_distances.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

/// Types that anchor on one point: on a word they go by the word.
CachedAtom gPointTypes[] = {CachedAtom("FreeTextCallout"), CachedAtom("FileAttachment"),
                            CachedAtom("LineArrow"),       CachedAtom("PolyLineWithArrow"),
                            CachedAtom("Sound"),           CachedAtom("Text")};

bool AnchorsOnAPoint(SXAtom type) {
  for (CachedAtom& atom : gPointTypes)
    if (atom.Get() == type) return true;
  return false;
}

}  // namespace

// Compares the quad centre as well as the word index, so two quads of one word count as different.
// The page is not part of a probe, so callers compare it themselves.
bool PlacementProbe::SameAs(const PlacementProbe& other) const {
  const bool sameEntry = entry.has_value() == other.entry.has_value() &&
                         (!entry || (entry->wordIndex == other.entry->wordIndex &&
                                     entry->quadCenter.x == other.entry->quadCenter.x &&
                                     entry->quadCenter.y == other.entry->quadCenter.y));
  // Two null objects are equal; the host compares only when both are real.
  const bool sameElement =
      IsNullObject(element)
          ? IsNullObject(other.element)
          : !IsNullObject(other.element) && gHost.zil->ObjectsEqual(element, other.element);
  return kind == other.kind && sameElement && sameEntry;
}

PlacementProbe ProbePlacement(PDWordFinder finder, PDDoc doc, std::int32_t page,
                              const FixedPoint& point, SXAtom placementType,
                              UnreadablePages* unreadable) {
  PlacementProbe probe;
  probe.element = StructElemAtPoint(doc, page, point, unreadable);
  probe.entry = FindNearestWordEntry(finder, doc, page, point);
  const bool element = !IsNullObject(probe.element);
  // When neither lookup finds anything, the kind stays kNothing.
  if (probe.entry && !element) {
    probe.kind = PlacementKind::kWordFirst;
  } else if (element && !probe.entry) {
    probe.kind = PlacementKind::kStructureFirst;
  } else if (element) {
    // With both found, a "Text" point inside a quad of the nearest word gives kWordFirst. The same
    // point for "Square", or a "Text" point between words, gives kStructureFirst.
    bool onWord = false;
    if (AnchorsOnAPoint(placementType))
      for (const FixedQuad& quad : probe.entry->quads)
        onWord = onWord || FixedQuadContainsPoint(quad, point);
    probe.kind = onWord ? PlacementKind::kWordFirst : PlacementKind::kStructureFirst;
  }
  return probe;
}

}  // namespace vidadi
