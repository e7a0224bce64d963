/*
 * Backs the interactive editing of a line: it reports handle positions, draws the outline during a
 * drag and writes the result back. Every operation reads the annotation's properties into a
 * LineState, and edits change that copy before anything is stored. Handles are identified by their
 * position, so ApplyDrag recomputes them from the state and compares. Drags and moves both end in
 * MakeLinePointProperties and one SetProperties call, so each lands as a single change.
 */
#include "types/line/line_tools.h"

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/double_rect.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/line/line_geometry.h"
#include "types/linebase/line_drawing.h"

namespace vidadi {

namespace {

/// What the tool reads of a line.
struct LineState {
  DoublePoint start, end;
  LineDrawRequest request;
};

double Number(CPDAnnot& annot, CachedAtom& name) {
  CAgg value;
  annot.GetProperty(name.Get(), value);
  return value.GetKind() == kAggEmpty ? 0.0 : value.AsDouble();
}

// Properties that are empty give no ending or a zero leader value; without an array of at least
// two points, start and end keep their defaults.
LineState ReadLine(CPDAnnot& annot) {
  LineState state;
  CAgg points;
  annot.GetProperty(property_names::gPoints.Get(), points);
  if (points.GetKind() == kAggArray && points.AsArray().size() >= 2) {
    state.start.AssignFixedPoint(points.AsArray()[0].AsFixedPoint());
    state.end.AssignFixedPoint(points.AsArray()[1].AsFixedPoint());
  }
  LineDrawRequest& r = state.request;
  r.intent = annot.GetIntent();
  CAgg begin, end;
  annot.GetProperty(property_names::gArrowBegin.Get(), begin);
  annot.GetProperty(property_names::gArrowEnd.Get(), end);
  r.startEnding = begin.GetKind() == kAggEmpty ? kNullAtom : begin.AsAtom();
  r.endEnding = end.GetKind() == kAggEmpty ? kNullAtom : end.AsAtom();
  r.leaderLength = Number(annot, property_names::gLeaderLength);
  r.leaderExtension = Number(annot, property_names::gLeaderExtend);
  r.leaderOffset = Number(annot, property_names::gLeaderOffset);
  return state;
}

LineHandles HandlesOf(const LineState& state) {
  const LineGeometry g = ComputeLineGeometry(
      state.start, state.end,
      {state.request.leaderLength, state.request.leaderExtension, state.request.leaderOffset});
  LineHandles h;
  h.start = g.start;
  h.movedStart = g.movedStart;
  h.startFar = g.startFar;
  h.startNear = g.startNear;
  h.end = g.end;
  h.movedEnd = g.movedEnd;
  h.endFar = g.endFar;
  h.endNear = g.endNear;
  h.hasLeaders = g.hasLeaders;
  return h;
}

// Exact comparison: a grabbed point has to be the very value GetLineHandleGeometry gave, since a
// rounded one matches no handle.
bool Same(const DoublePoint& a, const DoublePoint& b) { return a.x == b.x && a.y == b.y; }

/// Moves what the grabbed handle stands for; false when it is no handle.
bool ApplyDrag(LineState& state, const DoublePoint& grabbed, const DoublePoint& to) {
  const LineHandles h = HandlesOf(state);
  // The defining points are tried first. Without leaders the moved ends may coincide with them,
  // and the drag then moves the point rather than setting a leader length.
  if (Same(grabbed, h.start)) {
    state.start = to;
  } else if (Same(grabbed, h.end)) {
    state.end = to;
  } else if (h.hasLeaders && (Same(grabbed, h.movedStart) || Same(grabbed, h.movedEnd))) {
    // Both moved ends share one leader length, so dragging either shifts the whole line.
    state.request.leaderLength = SignedLeaderLength(h, to);
  } else {
    return false;
  }
  return true;
}

}  // namespace

LineHandles GetLineHandleGeometry(CPDAnnot& annot) { return HandlesOf(ReadLine(annot)); }

double SignedLeaderLength(const LineHandles& h, const DoublePoint& to) {
  const double dx = h.endNear.x - h.startNear.x, dy = h.endNear.y - h.startNear.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return 0;
  const double along = ((to.x - h.startNear.x) * dx + (to.y - h.startNear.y) * dy) / length;
  // Clamping makes this the distance to the base segment, not to its endless line. For a base from
  // (0, 3) to (100, 3), dragging to (50, 23) gives 20, to (50, -17) gives -20, and to (130, 43)
  // gives 50, measured from the end at (100, 3).
  const double clamped = std::fmin(std::fmax(along, 0.0), length);
  const double px = h.startNear.x + clamped * dx / length,
               py = h.startNear.y + clamped * dy / length;
  const double distance = std::hypot(to.x - px, to.y - py);
  const double side = dx * (to.y - h.startNear.y) - dy * (to.x - h.startNear.x);
  return side < 0 ? -distance : distance;
}

void DrawLineHandleDragFeedback(CPDAnnot& annot, const DoublePoint& grabbed,
                                CContentStreamWriter& writer, const DoublePoint& to) {
  LineState state = ReadLine(annot);
  // A point that is no handle leaves the state as it was, and the outline shows the line unmoved.
  ApplyDrag(state, grabbed, to);
  DrawLineOutline(writer, state.request, state.start, state.end, nullptr);
}

void MakeLinePointProperties(PDPage page, const DoublePoint& start, DoublePoint end, CAgg& props) {
  // `end` is a by-value parameter because it is adjusted here; points and rect below must both use
  // the adjusted one.
  ClampPointToPageBox(page, start, end);
  CAgg points;
  points.AsArray().PushBack(CAgg(FixedPointFromDoublePoint(start)));
  points.AsArray().PushBack(CAgg(FixedPointFromDoublePoint(end)));
  props.EntryByAtom(property_names::gPoints.Get()) = std::move(points);
  props.EntryByAtom(property_names::gRotate.Get()) =
      CAgg(static_cast<std::int32_t>(gHost.pdModel->PageRotation(page)));
  DoubleRect rect{};
  rect.left = std::fmin(start.x, end.x);
  rect.right = std::fmax(start.x, end.x);
  rect.bottom = std::fmin(start.y, end.y);
  rect.top = std::fmax(start.y, end.y);
  // CPDLine::SetProperties prefers points over rect when both are given, so this rectangle does
  // not rescale the line.
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(rect);
}

void MoveLineHandle(CPDAnnot& annot, PDPage page, const DoublePoint& grabbed,
                    const DoublePoint& to) {
  LineState state = ReadLine(annot);
  const double leaderBefore = state.request.leaderLength;
  if (!ApplyDrag(state, grabbed, to)) return;
  CAgg props;
  props.AsAtomDict();
  // Dragging a defining point leaves the leader length out of the change.
  if (state.request.leaderLength != leaderBefore)
    props.EntryByAtom(property_names::gLeaderLength.Get()) = CAgg(state.request.leaderLength);
  MakeLinePointProperties(page, state.start, state.end, props);
  annot.SetProperties(props, AnnotChange::kRecordAndStamp);
}

void MoveLineBy(CPDAnnot& annot, std::int32_t targetPage, double dx, double dy) {
  LineState state = ReadLine(annot);
  // Leader values are relative to the points, so moving these two carries the whole line along.
  state.start.Offset(dx, dy);
  state.end.Offset(dx, dy);
  CAgg props;
  props.AsAtomDict();
  if (targetPage != annot.GetPageIndex())
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(targetPage);
  // The end is held to the target page's box and the rotation is the target's, so the page is
  // acquired by `targetPage`, not by the annotation's current page.
  const ScopedPDPage page(gHost.pdModel->AcquirePage(annot.GetDocument(), targetPage));
  MakeLinePointProperties(page.get(), state.start, state.end, props);
  annot.SetProperties(props, AnnotChange::kRecordAndStamp);
}

}  // namespace vidadi
