/*
 * Creates callouts from two clicks and keeps box and line together while either is moved or
 * resized. The creator delivers the tip and the box's centre to CreateCallout, which builds the
 * properties and starts typing through CreateAndEdit. Changes to an existing callout are converted
 * from the host's fixed-point values where needed and passed to the callout geometry functions, so
 * no method here writes the line or box directly. During typing the appearance comes from the
 * active edit manager, which ties this handler to the edit state kept by the tool base.
 */
#include "handlers/freetext/vx_free_text_callout.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/freetext/free_text_edit_mgrs.h"
#include "handlers/tools/creation_page.h"
#include "handlers/viewer/handles/annot_handle.h"
#include "handlers/viewer/handles/box_handles.h"
#include "handlers/viewer/handles/hit_parts.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/freetext/callout_editing.h"
#include "types/freetext/callout_placement.h"

namespace vidadi {

namespace {

DoublePoint PointOf(const FixedPoint& point) {
  DoublePoint out;
  DoublePointFromFixedPoint(out, point);
  return out;
}

/// The box's corners from the one after the line's edge round to it, so
/// that the outline runs from the tip along the line and round the box.
std::vector<DoublePoint> BoxRound(const DoubleRect& b, CalloutEdge edge) {
  const DoublePoint bl{b.left, b.bottom}, tl{b.left, b.top}, tr{b.right, b.top},
      br{b.right, b.bottom};
  // Each order runs clockwise with y pointing up. For a line that ends on the left edge the path
  // climbs to the top left, crosses to the top right, drops to the bottom right and comes back by
  // the bottom left, so it follows the edges and never cuts across the box.
  switch (edge) {
    case kBottomEdge:
      return {bl, tl, tr, br};
    case kLeftEdge:
      return {tl, tr, br, bl};
    case kRightEdge:
      return {br, bl, tl, tr};
    case kTopEdge:
      return {tr, br, bl, tl};
    case kNoEdge:
      break;
  }
  // Without an edge there is no starting corner; BuildHandles does not ask in that case.
  return {};
}

}  // namespace

CVXFreeTextCallout::CVXFreeTextCallout()
    : CVXFreeTextHandlerBase(kVerdCursorCrosshair),
      creator_([this](const CreationPage& page, const DoublePoint& tip,
                      const DoublePoint& centre) { CreateCallout(page, tip, centre); },
               [this] {
                 // EndOneShot is called only while this tool is still the active one, so a
                 // creation that finishes after a switch does not end another tool's turn.
                 if (IsActive()) EndOneShot();
               },
               // The cursor is asked for when shown: the window may not exist yet.
               PointConstraint::kInsidePage, nullptr) {
  CVXAnnotTool::Register();
}

void CVXFreeTextCallout::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_CALLOUT);
}

void CVXFreeTextCallout::MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) {
  MoveCallout(annot, page, dx, dy);
}

void CVXFreeTextCallout::MoveHandle(CPDAnnot& annot, VXPageView, const FixedPoint& from,
                                    const FixedPoint& to) {
  // No part number comes with the drag, so the position where it began is all that tells the knee,
  // the tip and the box's handles apart. It must be the handle's old position, not the current
  // pointer.
  DragCalloutPoint(annot, PointOf(from), PointOf(to));
}

void CVXFreeTextCallout::DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from,
                                               CContentStreamWriter& writer, const FixedPoint& to) {
  DrawCalloutDragFeedback(annot, PointOf(from), writer, PointOf(to));
}

// Takes the box without the line, so a press on the line or the tip is outside the area. The
// corners are listed top left, top right, bottom left, bottom right, not in order round the box. A
// box from (100, 300) to (200, 340) has its anchor at (150, 320).
bool CVXFreeTextCallout::GetGrabArea(CPDAnnot& annot, FixedPoint& anchor, FixedQuad& area) {
  const DoubleRect b = GetCalloutProperties(annot).box;
  const auto at = [](double x, double y) {
    return FixedPoint{FixedFromDouble(x), FixedFromDouble(y)};
  };
  area =
      FixedQuad{at(b.left, b.top), at(b.right, b.top), at(b.left, b.bottom), at(b.right, b.bottom)};
  anchor = at((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  return true;
}

void CVXFreeTextCallout::SetAnnotRect(CPDAnnot& annot, const DoubleRect& rect) {
  // The line is read before the change and handed over with the new box, so that the refit starts
  // from the line as it stands.
  const CalloutGeometry geometry = GetCalloutProperties(annot);
  CommitCalloutGeometry(annot, geometry.line, rect, CalloutFit::kRefit,
                        AnnotChange::kRecordAndStamp);
}

bool CVXFreeTextCallout::GetDrawAppearance(PDAnnot annot, std::uintptr_t first,
                                           std::uintptr_t second, ZilObj& outForm,
                                           ZilObj& outOverlay) {
  // The cast gives null both when nothing is being typed and when the manager is of another kind.
  auto* typing = dynamic_cast<CFreeTextCalloutVerdTextEditMgr*>(editMgr());
  const auto pageView = reinterpret_cast<VXPageView>(second);
  // The null tests come first because the later ones use both pointers. The manager must belong to
  // this very comment and the edit must be in the view being drawn; otherwise the base class
  // decides, as for a second view of the same page.
  if (typing == nullptr || pageView == nullptr ||
      !gHost.pdModel->VidadiEqual(typing->annot().GetAnnotHandle(), annot) ||
      !gHost.textServices->IsAnnotBeingEdited(pageView, annot))
    return CVXFreeTextHandlerBase::GetDrawAppearance(annot, first, second, outForm, outOverlay);
  // The base class would give a null form here, and the box and line would vanish for as long as
  // the typing lasts.
  outForm = typing->EditForm();
  outOverlay = gHost.zil->NewNull();
  return true;
}

void CVXFreeTextCallout::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles,
                                      HandlePage& page) {
  const CalloutGeometry g = GetCalloutProperties(annot);
  const DoubleRect& b = g.box;
  const double midX = (b.left + b.right) / 2;
  const double midY = (b.top + b.bottom) / 2;
  // Both the box's handles and the line's points go through here, so they share the same settings
  // and differ only in part, cursor and place.
  const auto add = [&](std::int32_t part, VerdCursor cursor, const DoublePoint& at) {
    handles.push_back(
        {.cursor = cursor, .part = part, .hostHandle = 0, .point = at, .snaps = false});
  };
  const auto box = [&](std::int32_t part, const DoublePoint& at) {
    add(part, CursorForHitPart(part), at);
  };
  box(kHitBottomEdge, {midX, b.bottom});
  box(kHitLeftEdge, {b.left, midY});
  box(kHitBottomLeft, {b.left, b.bottom});
  box(kHitTopLeft, {b.left, b.top});
  box(kHitRightEdge, {b.right, midY});
  box(kHitBottomRight, {b.right, b.bottom});
  box(kHitTopRight, {b.right, b.top});
  box(kHitTopEdge, {midX, b.top});
  const CalloutEdge edge = EdgeOfPoint(g.line.end, b);
  // The knee's cursor follows the edge the line is attached to: one for left and right, another
  // for top and bottom, and none when the line's end lies on no edge.
  const VerdCursor kneeCursor = edge == kLeftEdge || edge == kRightEdge
                                    ? gHost.verdView->GetCursor(kVerdCursorAttachSide)
                                : edge == kNoEdge ? nullptr
                                                  : gHost.verdView->GetCursor(kVerdCursorAttachEnd);
  add(kHitVertex, kneeCursor, g.line.knee);
  add(kHitVertex, gHost.verdView->GetCursor(kVerdCursorVertex), g.line.start);
  std::vector<DoublePoint> outline;
  // With the line on the left edge the outline is tip, knee, end, four corners and the end again,
  // eight points in all; the repeated end closes the box. With no edge it stays empty and only the
  // handles are registered.
  if (edge != kNoEdge) {
    outline = {g.line.start, g.line.knee, g.line.end};
    for (const DoublePoint& corner : BoxRound(b, edge)) outline.push_back(corner);
    outline.push_back(g.line.end);
  }
  RegisterHandlesWithHost(page, handles, outline);
}

bool CVXFreeTextCallout::AdjustCursor(VXPageView pageView, double x, double y) {
  // False tells the caller that the host has already dealt with the cursor.
  if (HostAdjustCursor(pageView, x, y)) return false;
  // Between the two clicks the cursor is left alone, and true keeps others from changing it.
  if (!creator_.IsIdle()) return true;
  const bool onPage = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y) >= 0;
  if (const VerdCursor cursor =
          gHost.verdView->GetCursor(onPage ? kVerdCursorCrosshair : kVerdCursorNoDrop))
    gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXFreeTextCallout::DoClick(const PagePointer& press) {
  bool create = false;
  if (HandleToolClick(press, create) || !create) return true;
  if (!press.overPage()) return false;
  creator_.Begin(press);
  return true;
}

void CVXFreeTextCallout::Deactivate() {
  // Drops a callout still waiting for its second click before the base class finishes any typing
  // in progress.
  creator_.Cancel();
  CVXFreeTextToolBase::Deactivate();
}

void CVXFreeTextCallout::CreateCallout(const CreationPage& page, const DoublePoint& tip,
                                       const DoublePoint& centre) {
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page.page()));
  NewAnnot made(pdf_names::gFreeText.Get(), page.page());
  // The intent is what makes it a callout: BeginTextEdit reads it back to choose the edit manager.
  made.intent = pdf_names::gFreeTextCallout.Get();
  CAgg& props = made.props;
  MakeDefaultCalloutProperties(held.get(), tip, centre, props);
  props.EntryByAtom(property_names::gSubject.Get()) = CAgg(CHostText(IDS_FREETEXT_CALLOUT_UINAME));
  // Rectangle and rotation are taken from the finished properties, since the two clicked points
  // alone do not give them.
  CAgg rect(props.EntryByAtom(property_names::gRect.Get()));
  CAgg rotate(props.EntryByAtom(property_names::gRotate.Get()));
  rotate.ConvertTo(kAggInt);
  CreateAndEdit(page.pageView(), made, rect.AsDoubleRect(), rotate.AsInt(), true);
}

}  // namespace vidadi
