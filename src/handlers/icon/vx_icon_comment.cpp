/*
 * Places an icon comment with one click and then answers for it as its handler. A press that
 * PreClick does not use up and that lies over a page starts a release track, whose callback runs
 * PlaceAt to get the data, create the annotation and select it. The sign of GetLayer doubles as
 * the visibility test that PtInAnnot relies on.
 */
#include "handlers/icon/vx_icon_comment.h"

#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "selection/selected_vidadi.h"

namespace vidadi {

namespace {

constexpr Fixed kIconLayer = Fixed::FromInt(3);

}  // namespace

Fixed CVXIconComment::GetLayer(PDAnnot annot, VXPageView pageView) {
  const Fixed shared = CVXAnnotAnnotHandler::GetLayer(annot, pageView);
  // A negative layer means hidden and must pass through unchanged; a shared layer of 0 or more
  // becomes 3.
  return shared.raw < 0 ? shared : kIconLayer;
}

bool CVXIconComment::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  return GetLayer(annot, pageView).raw >= 0 &&
         CVXAnnotAnnotHandler::PtInAnnot(pageView, annot, x, y);
}

bool CVXIconComment::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  CHostText contents;
  annot.GetTextProperty(property_names::gContents.Get(), contents);
  if (!contents.IsEmpty()) {
    text.AppendCString(", ");
    text.Append(contents);
  }
  return true;
}

// Both bases have an AdjustCursor, so the call has to name the tool's.
bool CVXIconComment::AdjustCursor(VXPageView pageView, double x, double y) {
  return CVXAnnotTool::AdjustCursor(pageView, x, y);  // the crosshair
}

bool CVXIconComment::DoClick(const PagePointer& press) {
  if (PreClick(press)) return true;
  if (!press.overPage()) return true;  // between pages
  // The dialog that follows must not take the press: it waits for the
  // release.
  ReleaseTrack::Start(
      press.pageView, [this, press] { PlaceAt(press.pageView, press.page, press.onPage); }, this);
  return true;
}

void CVXIconComment::PlaceAt(VXPageView pageView, std::int32_t page, const DoublePoint& point) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  NewAnnot placed(GetType(), page);
  placed.point = FixedPointFromDoublePoint(point);
  // Asked before CreateAnnot, so declining leaves no annotation behind to remove.
  if (!AddPlacedData(doc, placed.props)) return;  // the user changed their mind
  if (CPDAnnot* made = CreateAnnot(doc, placed, AnnotChange::kRecordAndStamp))
    SelectAnnot(doc, *made);
}

}  // namespace vidadi
