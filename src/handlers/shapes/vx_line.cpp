/*
 * Gives a line its handles, dragging, icon and caption typing in the viewer. BuildHandles
 * publishes points taken from GetLineHandleGeometry; a drag later hands one back in fixed point,
 * and LineHandleAt matches it against the same geometry before the line is changed or previewed. A
 * line that shows a caption has a second path: a double click or the open operation calls
 * BeginCaptionEdit, and captionEditor_ holds the running edit.
 */
#include "handlers/shapes/vx_line.h"

#include <array>

#include "core/agg/agg.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/freetext/typing_operations.h"
#include "handlers/shapes/line_caption_edit.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/annot_icons.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/drag/click_dispatch.h"
#include "handlers/viewer/handles/annot_handle.h"
#include "handlers/viewer/handles/annot_hit_test.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/line/line_tools.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

// A mask with the contents bit clear and the others set, used to drop that one status.
constexpr std::uint32_t kNoContentsStatus = ~std::uint32_t{kStatusContents};
// How far (page units) a handle's point may have travelled through 16.16
// values and still be that handle.
constexpr double kSameHandle = 0.01;

// Snap modes of GetHandleSnapMode.
constexpr std::int32_t kSnapEighths = 1;
// Chosen for dimension lines alone, when the ortho preference is on and Shift is up.
constexpr std::int32_t kSnapAxis = 2;

CachedAtom& gArrowIntent = pdf_names::gLineArrow;
CachedAtom& gDimensionIntent = pdf_names::gLineDimension;

// A missing property counts as no caption.
bool ShowsCaption(CPDAnnot& annot) {
  CAgg shown;
  annot.GetProperty(property_names::gDoCaption.Get(), shown);
  return shown.GetKind() != kAggEmpty && shown.AsBool();
}

/// The handle point of the line that `from` stands for; false when none.
bool LineHandleAt(const LineHandles& h, const FixedPoint& from, DoublePoint& out) {
  DoublePoint point;
  DoublePointFromFixedPoint(point, from);
  std::array candidates{h.start, h.end};
  std::array leaders{h.movedStart, h.movedEnd};
  // The ends are tried before the leader points, so an end wins where the two coincide. The caller
  // gets the geometry's exact point, not the rounded one: a 16.16 step is about 0.000015, far
  // below the 0.01 allowed.
  for (const DoublePoint& c : candidates) {
    if (c.DistanceTo(point) < kSameHandle) return out = c, true;
  }
  if (!h.hasLeaders) return false;
  for (const DoublePoint& c : leaders) {
    if (c.DistanceTo(point) < kSameHandle) return out = c, true;
  }
  return false;
}

}  // namespace

CVXLine::CVXLine() : CVXLineToolBase("Line") {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXLine::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_LINE);
}

VerdIcon CVXLine::GetAnnotIcon(PDAnnot annot, std::int32_t size) {
  CPDAnnot* found = WrappedAnnot(annot);
  // The null test must stay first, as the others dereference the wrapper. Group replies and lines
  // without the arrow intent take the shared icon.
  if (found == nullptr || CPDAnnotFilter::IsGroupReply(*found) ||
      found->GetIntent() != gArrowIntent.Get())
    return CVXShapeAnnotHandler::GetAnnotIcon(annot, size);
  return CachedIconNamed(SizedIconName(kArrowIconName, size).c_str());
}

std::uint32_t CVXLine::GetStatusFlags(PDAnnot annot, VXPageView pageView, std::uint32_t mask) {
  const std::uint32_t flags = CVXShapeAnnotHandler::GetStatusFlags(annot, pageView, mask);
  CPDAnnot* found = WrappedAnnot(annot);
  // A captioned line does not report the contents status, whatever the shared handler found.
  return found != nullptr && ShowsCaption(*found) ? flags & kNoContentsStatus : flags;
}

void CVXLine::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) {
  const LineHandles h = GetLineHandleGeometry(annot);
  const VerdCursor endCursor = gHost.verdView->GetCursor(kVerdCursorVertex);
  const auto add = [&](const DoublePoint& at, VerdCursor cursor, bool snaps) {
    handles.push_back(
        {.cursor = cursor, .part = kHitVertex, .hostHandle = 0, .point = at, .snaps = snaps});
  };
  // A drag names its handle by this point, so each point added here must be one that LineHandleAt
  // checks; any other could be grabbed but would move nothing.
  add(h.start, endCursor, true);
  add(h.end, endCursor, true);
  std::vector<DoublePoint> outline{h.start, h.end};
  if (h.hasLeaders) {
    const VerdCursor leaderCursor = gHost.verdView->GetCursor(kVerdCursorLeaderHandle);
    add(h.movedStart, leaderCursor, false);
    add(h.movedEnd, leaderCursor, false);
    // With leaders the outline runs from the far end of the start leader, along the moved line, to
    // the far end of the end leader, instead of straight between the two points.
    outline = {h.startFar, h.startNear, h.movedStart, h.movedEnd, h.endNear, h.endFar};
  }
  RegisterHandlesWithHost(page, handles, outline);
}

void CVXLine::MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) {
  MoveLineBy(annot, page, dx, dy);
}

void CVXLine::MoveHandle(CPDAnnot& annot, VXPageView, const FixedPoint& from,
                         const FixedPoint& to) {
  DoublePoint grabbed;
  // `from` must be the handle's place before the move, since it is compared with the line's
  // present geometry. A point that matches no handle leaves the line unchanged.
  if (!LineHandleAt(GetLineHandleGeometry(annot), from, grabbed)) return;
  const ScopedPDPage page = annot.AcquirePage();
  if (!page) RaiseHostError(kErrBadParameter, "the line is on no page");
  DoublePoint target;
  DoublePointFromFixedPoint(target, to);
  MoveLineHandle(annot, page.get(), grabbed, target);
}

void CVXLine::DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from,
                                    CContentStreamWriter& writer, const FixedPoint& to) {
  DoublePoint grabbed;
  // The same match as in MoveHandle, so a preview is drawn just for handles that a drop would
  // move.
  if (!LineHandleAt(GetLineHandleGeometry(annot), from, grabbed)) return;
  DoublePoint target;
  DoublePointFromFixedPoint(target, to);
  DrawLineHandleDragFeedback(annot, grabbed, writer, target);
}

std::int32_t CVXLine::GetHandleSnapMode(CPDAnnot& annot) {
  if (annot.GetIntent() != gDimensionIntent.Get()) return kSnapEighths;
  // Shift overrides the ortho preference: a dimension line then snaps to eighths like other lines.
  if ((gHost.verdView->ModifierKeys() & kVerdModifierShift) != 0) return kSnapEighths;
  return gHost.verdView->GetPrefBool("Measuring", "UseOrtho", false) ? kSnapAxis : kSnapEighths;
}

bool CVXLine::DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) {
  if (click == nullptr) RaiseHostError(kErrBadParameter, "a click without its record");
  CPDAnnot* found = WrappedAnnot(annot);
  // A single click, or a line without a caption, takes the shared path. The null check on `found`
  // comes before ShowsCaption, which dereferences it.
  if (click->clickCount < 2 || found == nullptr || !ShowsCaption(*found))
    return CVXAnnotAnnotHandler::DoClick(annot, pageView, click);
  bool handled = false;
  bool proceed = false;
  PrepareClick(*this, annot, pageView, *click, handled, proceed);
  // PrepareClick can settle the click itself; its `handled` is then the answer and no edit starts.
  if (!proceed) return handled;
  BeginCaptionEdit(pageView, *found, click->x, click->y, captionEditor_);
  return true;
}

bool CVXLine::CanPerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                                  void* data) {
  CPDAnnot* found = WrappedAnnot(annot);
  // Claims the typing operations for captioned lines; the rest are left to the shared handler.
  if (found != nullptr && ShowsCaption(*found) && IsTypingOperation(operation)) return true;
  return CVXAnnotAnnotHandler::CanPerformOperation(annot, pageView, operation, data);
}

bool CVXLine::PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                               void* data) {
  CPDAnnot* found = WrappedAnnot(annot);
  if (found != nullptr && ShowsCaption(*found)) {
    RunTypingOperation(annot, pageView, operation);
    // The operation brings no pointer position, so the caret is placed for device point (0, 0).
    // The shared handler still runs afterwards and its answer is returned, even when an edit was
    // just opened.
    if (operation == kVerdAnnotOpOpen) BeginCaptionEdit(pageView, *found, 0, 0, captionEditor_);
  }
  return CVXAnnotAnnotHandler::PerformOperation(annot, pageView, operation, data);
}

}  // namespace vidadi
