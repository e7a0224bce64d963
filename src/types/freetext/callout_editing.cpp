/*
 * Reads a callout's line and box from an annotation, works out the geometry after a drag or a
 * move, and either previews it or writes it back. The preview and the finished drag both go
 * through DraggedCallout, which works on a copy and leaves the annotation alone. Drags and moves
 * end in CommitCalloutGeometry, which may first place the box elsewhere.
 */
#include "types/freetext/callout_editing.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/freetext/free_text_drawing.h"

namespace vidadi {

namespace {

constexpr std::size_t kShortLine = 4;
constexpr std::size_t kLongLine = 6;

CAgg CalloutValue(const CalloutLine& line) {
  CAgg value;
  CAggArray& numbers = value.AsArray();
  // Six numbers are written even for a line read from four; the knee then repeats the end.
  numbers.Resize(kLongLine);
  const double n[kLongLine] = {line.start.x, line.start.y, line.knee.x,
                               line.knee.y,  line.end.x,   line.end.y};
  for (std::size_t i = 0; i < kLongLine; ++i) numbers[i] = CAgg(n[i]);
  return value;
}

SXAtom LineEndingOf(CPDAnnot& annot) {
  CAgg ending;
  annot.GetProperty(property_names::gLineEnding.Get(), ending);
  return ending.GetKind() == kAggEmpty ? kNullAtom : ending.AsAtom();
}

}  // namespace

CalloutGeometry GetCalloutProperties(CPDAnnot& annot) {
  CAgg props;
  props.AsAtomDict();
  // With the flag true below, only keys already present are filled, so these empty entries are the
  // request.
  for (CachedAtom* key :
       {&property_names::gCallout, &property_names::gRect, &property_names::gRotate})
    props.EntryByAtom(key->Get()) = CAgg();
  annot.GetProperties(props, true);
  CalloutGeometry geometry;
  geometry.box = props.EntryByAtom(property_names::gRect.Get()).AsDoubleRect();
  geometry.rotation = props.EntryByAtom(property_names::gRotate.Get()).AsInt();
  CAggArray& n = props.EntryByAtom(property_names::gCallout.Get()).ConvertElementsTo(kAggDouble);
  if (n.size() != kShortLine && n.size() != kLongLine)
    RaiseHostError(kErrBadIndex, "the callout line holds neither four nor six numbers");
  const auto point = [&](std::size_t i) {
    return DoublePoint{n[i].AsDouble(), n[i + 1].AsDouble()};
  };
  geometry.line.start = point(0);
  // The last pair is the end in both forms: 10, 20, 40, 60 gives start (10, 20) and end (40, 60),
  // and the missing knee falls on the end.
  geometry.line.end = point(n.size() - 2);
  geometry.line.knee = n.size() == kLongLine ? point(2) : geometry.line.end;
  return geometry;
}

CalloutEdge GetCalloutEndEdge(CPDAnnot& annot) {
  CAgg line, rect;
  annot.GetProperty(property_names::gCallout.Get(), line);
  if (line.GetKind() == kAggEmpty) return kNoEdge;
  CAggArray& n = line.ConvertElementsTo(kAggDouble);
  // A line of four numbers has no edge here, although GetCalloutProperties accepts it.
  if (n.size() != kLongLine) return kNoEdge;
  annot.GetProperty(property_names::gRect.Get(), rect);
  return EdgeOfPoint({n[4].AsDouble(), n[5].AsDouble()}, rect.AsDoubleRect());
}

CalloutGeometry DraggedCallout(const CalloutGeometry& geometry, const DoublePoint& grabbed,
                               const DoublePoint& to) {
  CalloutGeometry moved = geometry;
  CalloutLine& line = moved.line;
  // Points are matched exactly, so the caller has to pass one as read from the geometry. The first
  // match wins: where knee and end coincide, grabbing that point drags the knee.
  if (grabbed == line.start) {
    line.start = to;
  } else if (grabbed == line.knee) {
    // The knee stays square to the edge the line ends on.
    const CalloutEdge edge = EdgeOfPoint(line.end, moved.box);
    if (edge == kBottomEdge || edge == kTopEdge)
      line.knee.y = to.y;
    else if (edge == kLeftEdge || edge == kRightEdge)
      line.knee.x = to.x;
  } else if (grabbed == moved.box.GetCenter()) {
    moved.box.Offset(to.x - grabbed.x, to.y - grabbed.y);
    // A refit ignores the old end and knee and chooses the side of the box anew.
    FitCallout(line.end, line.knee, true, line.start, moved.box);
  }
  return moved;
}

void DrawCalloutDragFeedback(CPDAnnot& annot, const DoublePoint& grabbed,
                             CContentStreamWriter& writer, const DoublePoint& to) {
  // The same rule as in DragCalloutPoint, but the box is shown before any relocation that the
  // commit may add.
  const CalloutGeometry moved = DraggedCallout(GetCalloutProperties(annot), grabbed, to);
  DrawCalloutFeedback(writer, LineEndingOf(annot), moved.line, moved.box);
}

void DragCalloutPoint(CPDAnnot& annot, const DoublePoint& grabbed, const DoublePoint& to) {
  const CalloutGeometry moved = DraggedCallout(GetCalloutProperties(annot), grabbed, to);
  CommitCalloutGeometry(annot, moved.line, moved.box, CalloutFit::kRefit,
                        AnnotChange::kRecordAndStamp);
}

void MoveCallout(CPDAnnot& annot, std::int32_t page, double dx, double dy) {
  CalloutGeometry geometry = GetCalloutProperties(annot);
  geometry.line.Offset(dx, dy);
  geometry.box.Offset(dx, dy);
  // The page is set before the commit, which measures the box against the page the annotation is
  // on by then.
  if (page != annot.impl().GetPageIndex(-1))
    annot.SetProperty(property_names::gPage.Get(), CAgg(page), AnnotChange::kQuiet);
  CommitCalloutGeometry(annot, geometry.line, geometry.box, CalloutFit::kRefit,
                        AnnotChange::kRecordAndStamp);
}

void CommitCalloutGeometry(CPDAnnot& annot, const CalloutLine& line, const DoubleRect& box,
                           CalloutFit fit, AnnotChange change) {
  const bool refit = fit == CalloutFit::kRefit;
  CalloutLine fitted = line;
  DoubleRect placed = box;
  {
    // The page is held only for this block and let go before the properties change. Without a page
    // the geometry is stored as given.
    const ScopedPDPage page = annot.impl().AcquirePage();
    if (refit && page && !IsCalloutValid(fitted.end, fitted.knee, fitted.start, placed))
      RelocateCalloutBox(fitted.end, fitted.knee, PageBoxOf(page.get()), fitted.start, placed);
  }
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(property_names::gCallout.Get()) = CalloutValue(fitted);
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(placed);
  // Line and box go in one call, so that both belong to the same change.
  annot.SetProperties(props, change);
}

DoubleRect PageBoxOf(PDPage page) {
  FixedRect box{};
  gHost.pdModel->GetPageBox(page, &box);
  DoubleRect out{};
  DoubleRectFromFixedRect(out, box);
  // The sides are put in order because MoveRectIntoPage compares left with left and right with
  // right.
  return out.Normalize();
}

void MakeRectPropertiesOnPage(PDPage page, CAgg& props, const DoubleRect& rect) {
  DoubleRect placed = rect;
  MoveRectIntoPage(PageBoxOf(page), placed);
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(gHost.pdModel->PageRotation(page));
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(placed);
}

}  // namespace vidadi
