/*
 * Carries a two-point shape from the cursor to the finished comment. DoClick starts the creator
 * for a press inside a page box, and the creator then calls the tool's own completion and preview
 * callbacks. A completion can use MakeTwoPointShape, which rejects short spans, collects the
 * properties and creates the comment. When the run ends, a tool that is still active gives up its
 * one-shot turn.
 */
#include "handlers/shapes/shape_tool_creation.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/tools/creation_page.h"
#include "handlers/tools/text_under_shape.h"
#include "model/props/property_names.h"
#include "ui/pageview/page_view_space.h"
#include "verd_cursors.h"

namespace vidadi {

bool IsPointOverPage(VXPageView pageView, double x, double y) {
  // A negative index means no page under the point. Being on a page is not enough: the point is
  // converted to page space and must also lie in the page box, and a page without a box counts as
  // a miss.
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y);
  if (page < 0) return false;
  const PageViewSpace space(pageView, page);
  const auto box = space.PageBox();
  return box && box->ContainsPoint(space.ToPage({x, y}));
}

bool IsPointOverPage(const PagePointer& press) {
  if (!press.overPage()) return false;
  const auto box = PageViewSpace(press.pageView, press.page).PageBox();
  return box && box->ContainsPoint(press.onPage);
}

bool SpansShape(const DoublePoint& start, const DoublePoint& end) {
  // The minimum distance itself is enough; anything shorter is refused.
  return start.DistanceTo(end) >= CVXAnnotTool::TwoClickAnnotCreator::kMinDistance;
}

void MakeTwoPointShape(CVXAnnotTool& tool, const CreationPage& page, const DoublePoint& start,
                       const DoublePoint& end, SXAtom subtype, SXAtom intent,
                       const std::function<void(PDPage, CAgg&)>& fill) {
  if (!SpansShape(start, end)) return;
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  // Held to the end of the function, so the page stays acquired while `fill` uses it and the
  // comment is created.
  const ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page.page()));
  NewAnnot made(subtype, page.page());
  made.intent = intent;
  fill(held.get(), made.props);
  // Boxes and ovals take the text they cover; lines do not.
  if (subtype == pdf_names::gSquare.Get() || subtype == pdf_names::gCircle.Get())
    CopyTextUnderShape(tool, doc, made);
  tool.CreateAnnot(doc, made, AnnotChange::kRecordAndStamp);
}

// The callbacks keep a reference to the tool, so the tool must outlive the creation; as a member
// of the tool it does.
ShapeToolCreation::ShapeToolCreation(CVXAnnotTool& tool, PointConstraint constraint,
                                     Creator::CompleteProc complete, Creator::PreviewProc preview)
    : tool_(tool),
      // The cursor is asked for when shown: the window may not exist yet.
      creator_(
          std::move(complete),
          // Making the comment may have ended the tool already; ending it
          // twice would skip the tool it handed back to.
          [&tool] {
            if (tool.IsActive()) tool.EndOneShot();
          },
          constraint, nullptr) {
  creator_.SetPreview(std::move(preview));
}

bool ShapeToolCreation::AdjustCursor(VXPageView pageView, double x, double y) {
  // The order matters: a true answer from HostAdjustCursor ends the choice with false, then a
  // running creation keeps its cursor, and an idle tool gets the crosshair or the no-drop cursor.
  if (tool_.HostAdjustCursor(pageView, x, y)) return false;
  if (!creator_.IsIdle()) return true;  // the creation shows its own
  const VerdCursor cursor = gHost.verdView->GetCursor(
      IsPointOverPage(pageView, x, y) ? kVerdCursorCrosshair : kVerdCursorNoDrop);
  if (cursor != nullptr) gHost.verdView->SetCursor(cursor);
  return true;
}

bool ShapeToolCreation::DoClick(const PagePointer& press) {
  // PreClick may use up the press, which then counts as handled and starts no shape. A press off
  // the page box is answered false with the creator untouched.
  if (tool_.PreClick(press)) return true;
  if (!IsPointOverPage(press)) return false;
  if (const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorCrosshair))
    gHost.verdView->SetCursor(cursor);
  creator_.Begin(press);
  return true;
}

}  // namespace vidadi
