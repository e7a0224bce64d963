/*
 * Works out where a comment belongs in the destination document and makes it there. Most placers
 * reduce the comment to one anchor point (a callout's tip, the pointing end of a line, or the
 * centre of the rectangle) and hand it to PlaceByAnchor, which maps the point through the nearest
 * word or the structure element and shifts the comment with it. They return null when the anchor
 * has no counterpart. PlaceAsBefore does no mapping and keeps the old position. Comments made here
 * are marked as pending migration.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "core/agg/agg_containers.h"
#include "core/geometry/quads.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "features/migrate/migration_context.h"
#include "features/migrate/migration_states.h"
#include "features/migrate/placement_probe.h"
#include "features/migrate/word_point_set.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// How deep a moved comment stays inside the page box, in points.
constexpr Fixed kKeptInside = Fixed::FromInt(20);

// The sum of two raw coordinates can pass 32 bits, so it is taken in 64 and narrowed only after
// halving.
FixedPoint RectCentre(const FixedRect& rect) {
  return {
      Fixed::FromRaw(static_cast<std::int32_t>((std::int64_t{rect.left.raw} + rect.right.raw) / 2)),
      Fixed::FromRaw(
          static_cast<std::int32_t>((std::int64_t{rect.top.raw} + rect.bottom.raw) / 2))};
}

FixedRect RectOf(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gRect.Get(), value);
  return value.AsFixedRect();
}

/// Keeps at least kKeptInside of the rectangle on the box, moving it whole.
void KeepOnBox(FixedRect& rect, const FixedRect& box) {
  const Fixed width = rect.right - rect.left;
  const Fixed height = rect.top - rect.bottom;
  // Only a rectangle wholly past an edge is moved; one that still overlaps the box stays as it is.
  // With a box from 0 to 612, a rectangle from 700 to 750 becomes 592 to 642, its width unchanged.
  // The vertical pass below works the same way and independently.
  if (box.left > rect.right) {
    rect.right = box.left + kKeptInside;
    rect.left = rect.right - width;
  } else if (rect.left > box.right) {
    rect.left = box.right - kKeptInside;
    rect.right = rect.left + width;
  }
  if (box.bottom > rect.top) {
    rect.top = box.bottom + kKeptInside;
    rect.bottom = rect.top - height;
  } else if (rect.bottom > box.top) {
    rect.bottom = box.top - kKeptInside;
    rect.top = rect.bottom + height;
  }
}

FixedRect PageBoxOf(PDDoc doc, std::int32_t page) {
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  FixedRect box{};
  gHost.pdModel->GetPageBox(held.get(), &box);
  return box;
}

/// Moves the first two callout points (and the third of a bent one).
void MoveCallout(CAgg& props, double dx, double dy) {
  if (!props.HasEntryByAtom(property_names::gCallout.Get())) return;
  CAggArray& numbers =
      props.EntryByAtom(property_names::gCallout.Get()).ConvertElementsTo(kAggDouble);
  // The numbers are x, y pairs: four or five hold two points to move, six or more hold three. The
  // values are changed in place inside props.
  if (numbers.size() <= 3) return;
  const std::size_t moved = numbers.size() > 5 ? 3 : 2;
  for (std::size_t i = 0; i < moved; ++i) {
    numbers[2 * i].AsDouble() += dx;
    numbers[2 * i + 1].AsDouble() += dy;
  }
}

// A page of the destination document and the point on it that answers to the old anchor.
struct AnchorTarget {
  std::int32_t page;
  FixedPoint anchor;
};

/// The anchor's nearest word and where that word now stands.
std::optional<AnchorTarget> PlaceByWord(const MigrationContext& run, std::int32_t page,
                                        const FixedPoint& anchor) {
  const std::optional<PageWordEntry> nearest =
      FindNearestWordEntry(run.sourceWords, run.source, page, anchor);
  if (!nearest) return std::nullopt;
  const std::optional<WordPosition> to = run.MapWord(page, nearest->wordIndex);
  if (!to) return std::nullopt;
  const StPageWords words(run.destinationWords, to->page);
  const PDWord word = words.at(to->word);
  if (word == nullptr) return std::nullopt;
  // The target is the centre of the mapped word; how far the old anchor lay from its own word is
  // not carried over.
  const DoublePoint centre = GetWordCenter(word);
  return AnchorTarget{to->page, {Fixed::FromDouble(centre.x), Fixed::FromDouble(centre.y)}};
}

bool BoxContains(const FixedRect& box, const FixedPoint& point) {
  return point.x >= box.left && point.x <= box.right && point.y >= box.bottom && point.y <= box.top;
}

// Each corner is tested only against the two sides it is nearest to, so the quad must have its
// corners normalized first: p0 and p1 on top, p0 and p2 on the left. Touching the edge counts as
// inside.
bool BoxContains(const FixedRect& box, const FixedQuad& quad) {
  return quad.p0.x >= box.left && quad.p2.x >= box.left && quad.p1.x <= box.right &&
         quad.p3.x <= box.right && quad.p0.y <= box.top && quad.p1.y <= box.top &&
         quad.p2.y >= box.bottom && quad.p3.y >= box.bottom;
}

std::vector<StructureBox> BoxesOn(const MigrationContext& run, PDDoc doc, std::int32_t page,
                                  ZilObj element) {
  std::vector<StructureBox> boxes;
  CollectStructureBoxes(element, PageSetOf(doc, page, page), boxes, false, run.unreadable);
  return boxes;
}

/// The source words of the page that lie wholly inside the box.
std::vector<std::int32_t> WordsInside(const MigrationContext& run, std::int32_t page,
                                      const FixedRect& box) {
  std::vector<std::int32_t> inside;
  const StPageWords words(run.sourceWords, page);
  for (std::int32_t i = 0;; ++i) {
    const PDWord word = words.at(i);
    if (word == nullptr) break;
    const std::vector<FixedQuad> quads = NormalizedWordQuads(word);
    // A word without quads has to be ruled out by itself, since all_of is true for an empty range.
    if (!quads.empty() && std::all_of(quads.begin(), quads.end(), [&](const FixedQuad& quad) {
          return BoxContains(box, quad);
        }))
      inside.push_back(i);
  }
  return inside;
}

/// The anchor's structure element and where its words now stand: the
/// anchor keeps its offset from the corner of the element's box.
std::optional<AnchorTarget> PlaceByStructure(const MigrationContext& run, std::int32_t page,
                                             const FixedPoint& anchor) {
  const ZilObj element = StructElemAtPoint(run.source, page, anchor, run.unreadable);
  if (IsNullObject(element)) return std::nullopt;
  const std::vector<StructureBox> boxes = BoxesOn(run, run.source, page, element);
  if (boxes.empty()) return std::nullopt;
  // An element can have several boxes. The one that holds the anchor is preferred; otherwise the
  // first is used, and the anchor's offset from it may then point outside it.
  const auto containing = std::find_if(boxes.begin(), boxes.end(), [&](const StructureBox& box) {
    return BoxContains(box.box, anchor);
  });
  const FixedRect chosen = (containing != boxes.end() ? *containing : boxes.front()).box;
  std::vector<WordPosition> mapped;
  for (const std::int32_t word : WordsInside(run, page, chosen))
    if (const std::optional<WordPosition> to = run.MapWord(page, word)) mapped.push_back(*to);
  if (mapped.empty()) return std::nullopt;
  // The words of one box can end up on several pages. The earliest of these pages is taken, and
  // words mapped to later ones are left out of the average.
  const std::int32_t destPage =
      std::min_element(mapped.begin(), mapped.end(), [](const auto& a, const auto& b) {
        return a.page < b.page;
      })->page;
  double x = 0;
  double y = 0;
  int count = 0;
  {
    const StPageWords words(run.destinationWords, destPage);
    for (const WordPosition& to : mapped) {
      const PDWord word = to.page == destPage ? words.at(to.word) : nullptr;
      if (word == nullptr) continue;
      const DoublePoint centre = GetWordCenter(word);
      x += centre.x;
      y += centre.y;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  // The average centre stands for the whole group: centres at (100, 500), (200, 500) and (150,
  // 470) give (150, 490), and the destination element is looked up at that point.
  const FixedPoint middle{Fixed::FromDouble(x / count), Fixed::FromDouble(y / count)};
  const ZilObj destElement = StructElemAtPoint(run.destination, destPage, middle, run.unreadable);
  if (IsNullObject(destElement)) return std::nullopt;
  const std::vector<StructureBox> destBoxes = BoxesOn(run, run.destination, destPage, destElement);
  if (destBoxes.empty()) return std::nullopt;
  const FixedRect& to = destBoxes.front().box;
  // With the old box's lower left corner at (100, 300) and the new one's at (80, 500), an anchor
  // at (120, 310) goes to (100, 510). The offset is not scaled when the boxes differ in size.
  return AnchorTarget{destPage,
                      {anchor.x - chosen.left + to.left, anchor.y - chosen.bottom + to.bottom}};
}

/// Where the anchor goes: by word or by structure, in the order the probe
/// of the source page decides.
std::optional<AnchorTarget> PlaceAnchor(const MigrationContext& run, std::int32_t page,
                                        const FixedPoint& anchor, SXAtom placementType) {
  // The probe picks only the order: whichever way is tried first, the other is the fallback. Only
  // when it reports nothing are both skipped.
  const PlacementProbe probe =
      ProbePlacement(run.sourceWords, run.source, page, anchor, placementType, run.unreadable);
  switch (probe.kind) {
    case PlacementKind::kWordFirst:
      if (auto target = PlaceByWord(run, page, anchor)) return target;
      return PlaceByStructure(run, page, anchor);
    case PlacementKind::kStructureFirst:
      if (auto target = PlaceByStructure(run, page, anchor)) return target;
      return PlaceByWord(run, page, anchor);
    case PlacementKind::kNothing:
      break;
  }
  return std::nullopt;
}

const char* NameOf(SXAtom atom) { return atom == kNullAtom ? nullptr : gHost.core->AtomText(atom); }

}  // namespace

// Null when there is no factory; otherwise the factory's own result, so callers have to check it
// before marking the comment.
CPDAnnot* CreateInDestination(const MigrationContext& run, CAgg& props, bool stamp) {
  CPDAnnotFactory* factory = AnnotFactory();
  return factory != nullptr
             ? factory->CreateAnnot(run.destination, props, AnnotChangeOf(true, stamp))
             : nullptr;
}

CPDAnnot* PlaceByAnchor(const MigrationContext& run, CPDAnnot& annot, const FixedPoint& anchor,
                        SXAtom placementType) {
  CAgg props;
  annot.GetProperties(props, false);
  // A type given by the caller wins, as with callouts and line ends; the comment's own type is
  // read only when none was given.
  if (placementType == kNullAtom && props.HasEntryByAtom(property_names::gType.Get())) {
    CAgg& type = props.EntryByAtom(property_names::gType.Get());
    if (type.GetKind() == AggKind::kAggAtom) placementType = type.AsAtom();
  }
  const std::optional<AnchorTarget> target =
      PlaceAnchor(run, annot.GetPageIndex(), anchor, placementType);
  if (!target) return nullptr;
  const FixedRect old = props.EntryByAtom(property_names::gRect.Get()).AsFixedRect();
  FixedRect moved = old;
  // The rectangle moves by the same amount as the anchor: with the anchor going from x 60 to 160,
  // a left edge at 50 goes to 150. The right and top edges are rebuilt from the old width and
  // height, so the size holds.
  moved.left = old.left + target->anchor.x - anchor.x;
  moved.right = moved.left + (old.right - old.left);
  moved.bottom = old.bottom + target->anchor.y - anchor.y;
  moved.top = moved.bottom + (old.top - old.bottom);
  KeepOnBox(moved, PageBoxOf(run.destination, target->page));
  // The shift is measured from the final rectangle, after KeepOnBox, not from the anchor. Moving
  // the callout earlier would part it from the rectangle whenever the box check corrected the
  // position.
  MoveCallout(props, (moved.left - old.left).ToDouble(), (moved.bottom - old.bottom).ToDouble());
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(moved);
  props.EntryByAtom(property_names::gPage.Get()) = CAgg(target->page);
  CPDAnnot* made = CreateInDestination(run, props, false);
  if (made == nullptr) return nullptr;
  // The rectangle is written once more, alone, on the finished comment, so that it ends up as the
  // moved one whatever creation did with it.
  CAgg rectOnly;
  rectOnly.AsAtomDict();
  rectOnly.EntryByAtom(property_names::gRect.Get()) = CAgg(moved);
  made->SetProperties(rectOnly, AnnotChange::kQuiet);
  MarkMigrationPending(*made);
  return made;
}

CPDAnnot* PlaceByRectCentre(const MigrationContext& run, CPDAnnot& annot) {
  CAgg type;
  annot.GetProperty(property_names::gType.Get(), type);
  // A type that is not an atom is passed as null, which sends PlaceByAnchor to the copied
  // properties instead.
  return PlaceByAnchor(run, annot, RectCentre(RectOf(annot)),
                       type.GetKind() == AggKind::kAggAtom ? type.AsAtom() : kNullAtom);
}

CPDAnnot* PlaceCallout(const MigrationContext& run, CPDAnnot& annot) {
  CAgg callout;
  annot.GetProperty(property_names::gCallout.Get(), callout);
  if (callout.GetKind() != AggKind::kAggArray) return PlaceByRectCentre(run, annot);
  CAggArray& numbers = callout.ConvertElementsTo(kAggDouble);
  // The tip is the first x, y pair. A list too short to be a callout falls back to the centre of
  // the rectangle.
  if (numbers.size() < 3) return PlaceByRectCentre(run, annot);
  const FixedPoint tip{Fixed::FromDouble(numbers[0].AsDouble()),
                       Fixed::FromDouble(numbers[1].AsDouble())};
  return PlaceByAnchor(run, annot, tip, pdf_names::gFreeTextCallout.Get());
}

// The order of the arguments matters: ClosedArrow with None points, None with ClosedArrow does
// not. No pair points both ways, so a caller may test the two orders in turn. An ending without a
// name never points.
bool IsPointingPair(SXAtom tip, SXAtom other) {
  const char* t = NameOf(tip);
  const char* o = NameOf(other);
  if (t == nullptr || o == nullptr) return false;
  const std::string_view tipName(t);
  const std::string_view otherName(o);
  const bool arrowTip = tipName == "ClosedArrow" || tipName == "OpenArrow";
  if (arrowTip) {
    // An arrow tip points whatever the tail is, unless the tail is an arrow
    // too or the same ending.
    static constexpr std::array<std::string_view, 8> kTails{
        "Butt", "Circle", "Diamond", "None", "RClosedArrow", "ROpenArrow", "Slash", "Square"};
    return std::find(kTails.begin(), kTails.end(), otherName) != kTails.end();
  }
  // A tip other than a plain arrow points only when the other end is bare: Circle with None does,
  // Circle with Square does not.
  static constexpr std::array<std::string_view, 7> kPlainTips{
      "Butt", "Circle", "Diamond", "RClosedArrow", "ROpenArrow", "Slash", "Square"};
  return otherName == "None" &&
         std::find(kPlainTips.begin(), kPlainTips.end(), tipName) != kPlainTips.end();
}

CPDAnnot* PlaceLineEnd(const MigrationContext& run, CPDAnnot& annot, bool polyline) {
  CAgg begin;
  CAgg end;
  CAgg points;
  annot.GetProperty(property_names::gArrowBegin.Get(), begin);
  annot.GetProperty(property_names::gArrowEnd.Get(), end);
  annot.GetProperty(polyline ? property_names::gVertices.Get() : property_names::gPoints.Get(),
                    points);
  // An ending that is not an atom becomes null, which IsPointingPair turns down, so such a line is
  // placed by its centre.
  const SXAtom beginAtom = begin.GetKind() == AggKind::kAggAtom ? begin.AsAtom() : kNullAtom;
  const SXAtom endAtom = end.GetKind() == AggKind::kAggAtom ? end.AsAtom() : kNullAtom;
  const SXAtom type = polyline ? host_names::gPolyLineWithArrow.Get() : pdf_names::gLineArrow.Get();
  if (points.GetKind() == AggKind::kAggArray && !points.AsArray().empty()) {
    CAggArray& list = points.ConvertElementsTo(kAggFixedPoint);
    if (IsPointingPair(beginAtom, endAtom))
      return PlaceByAnchor(run, annot, list[0].AsFixedPoint(), type);
    // The end is the last vertex of a polyline, so index 3 of four, but the second point of a
    // line. With a single point both come down to index 0.
    if (IsPointingPair(endAtom, beginAtom))
      return PlaceByAnchor(
          run, annot,
          list[polyline ? list.size() - 1 : std::min<std::size_t>(1, list.size() - 1)]
              .AsFixedPoint(),
          type);
  }
  // Reached when neither end points, as with arrows at both ends, or when there are no points; the
  // arrow type is still passed on for the probe.
  return PlaceByAnchor(run, annot, RectCentre(RectOf(annot)), type);
}

CPDAnnot* PlaceAsBefore(const MigrationContext& run, CPDAnnot& annot) {
  CAgg props;
  annot.GetProperties(props, false);
  bool stamp = false;
  // Text markup becomes a note at the centre of its old rectangle. This or a change of page below
  // sets the stamp flag; a comment copied unchanged leaves it off.
  if (annot.IsTextMarkup()) {
    props.EntryByAtom(property_names::gPoint.Get()) =
        CAgg(RectCentre(props.EntryByAtom(property_names::gRect.Get()).AsFixedRect()));
    props.EntryByAtom(property_names::gType.Get()) = CAgg(pdf_names::gText.Get());
    stamp = true;
  }
  const std::int32_t last = gHost.pdModel->PageCount(run.destination) - 1;
  // A comment on page index 12 goes to index 9 of a ten-page document, with its coordinates on the
  // page kept.
  if (annot.GetPageIndex() > last) {
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(last);
    stamp = true;
  }
  // Unlike the other placers, this one raises when creation fails instead of returning null.
  CPDAnnot* made = CreateInDestination(run, props, stamp);
  if (made == nullptr)
    RaiseHostError(kErrBadParameter, "the comment could not be made in the new document");
  MarkMigrationPending(*made);
  return made;
}

}  // namespace vidadi
