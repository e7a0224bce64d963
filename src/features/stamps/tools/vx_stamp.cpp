/*
 * Turns presses of the Stamp tool into stamp comments and keeps the ghost picture in step with the
 * pointer. DoClick settles the picture's source in fromClipboard_ and hands the press to creator_,
 * whose callbacks reach PlaceStamp through Place.
 */
#include "features/stamps/tools/vx_stamp.h"

#include "core/host/host_tables.h"
#include "features/stamps/palette/stamps_palette.h"
#include "features/stamps/tools/stamp_placing.h"
#include "handlers/tools/comment_permission.h"
#include "handlers/tools/creation_page.h"
#include "platform/desktop/clipboard_picture.h"
#include "verd_cursors.h"

namespace vidadi {

// A click arrives as a point and becomes a rectangle without area, which asks for the stamp's
// natural size; a drag passes its rectangle on.
CVXStamp::CVXStamp()
    : creator_(
          [this](const CreationPage& page, const DoublePoint& start) {
            Place(gHost.verdView->DocOfPageView(page.pageView()), page.page(),
                  DoubleRect{.bottom = start.y, .left = start.x, .right = start.x, .top = start.y});
          },
          [this](const CreationPage& page, const DoubleRect& rect) {
            Place(gHost.verdView->DocOfPageView(page.pageView()), page.page(), rect);
          }) {
  // Place is public and reads the flag too, so a choice left standing would leak into a later
  // placement.
  creator_.SetFinished([this] { fromClipboard_ = false; });
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXStamp::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_STAMP);
}

bool CVXStamp::AdjustCursor(VXPageView pageView, double x, double y) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  if (HostAdjustCursor(pageView, x, y) || doc == nullptr || !MayCreateComments(doc)) {
    ghost_.Hide();
    return false;
  }
  // Over a page the picture shows where a click puts the stamp; between
  // pages a click places nothing.
  const bool overPage = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y) >= 0;
  // The ghost is also hidden when ShowAt answers false, so no picture stays behind at an old
  // position.
  if (!overPage || !ghost_.ShowAt(pageView, x, y)) ghost_.Hide();
  if (const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorCrosshair))
    gHost.verdView->SetCursor(cursor);
  return true;
}

void CVXStamp::Activate(bool persistent) {
  CVXAnnotTool::Activate(persistent);
  CVXStampsPalette::StampToolChanged(true);
}

void CVXStamp::Deactivate() {
  ghost_.Hide();
  CVXStampsPalette::StampToolChanged(false);
}

void CVXStamp::ToolNotice(std::uintptr_t word) {
  if (word == kVerdToolNoticePointerLeft) ghost_.Hide();
}

bool CVXStamp::DoClick(const PagePointer& press) {
  ghost_.Hide();  // the stamp itself takes its place
  if (PreClick(press)) return true;
  if (!press.overPage()) return true;  // between pages
  // A key counts when either the press or the present keyboard state reports it.
  const std::int16_t held =
      static_cast<std::int16_t>(press.modifiers | gHost.verdView->ModifierKeys());
  // Kept for the placing, which comes with the release.
  fromClipboard_ = (held & kClipboardModifiers) != 0 && ClipboardHasPicture();
  // Nothing is placed here: creator_ calls back into one of the constructor's two functions.
  creator_.Begin(press);
  return true;
}

CPDAnnot* CVXStamp::Place(VXDoc doc, std::int32_t page, const DoubleRect& rect) {
  return PlaceStamp(*this, doc, page, rect, fromClipboard_);
}

}  // namespace vidadi
