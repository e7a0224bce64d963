/*
 * Places the clipboard's picture through the same PlaceStamp as the Stamp tool, but without
 * needing a modifier key. The clipboard is asked for a picture when the tool or its button is
 * enabled and again at the placement itself.
 */
#include "features/stamps/tools/vx_stamp_from_clipboard.h"

#include "core/host/host_tables.h"
#include "features/stamps/tools/stamp_placing.h"
#include "handlers/tools/creation_page.h"
#include "platform/desktop/clipboard_picture.h"

namespace vidadi {

// ClipboardHasPicture runs inside the callbacks, not at the press, because the clipboard can
// change in between.
CVXStampFromClipboard::CVXStampFromClipboard()
    : creator_(
          [this](const CreationPage& page, const DoublePoint& start) {
            PlaceStamp(
                *this, gHost.verdView->DocOfPageView(page.pageView()), page.page(),
                DoubleRect{.bottom = start.y, .left = start.x, .right = start.x, .top = start.y},
                ClipboardHasPicture());
          },
          [this](const CreationPage& page, const DoubleRect& rect) {
            PlaceStamp(*this, gHost.verdView->DocOfPageView(page.pageView()), page.page(), rect,
                       ClipboardHasPicture());
          }) {
  Register();
}

bool CVXStampFromClipboard::IsEnabled() {
  return CVXAnnotTool::IsEnabled() && ClipboardHasPicture();
}

bool CVXStampFromClipboard::AdjustCursor(VXPageView pageView, double x, double y) {
  return CVXAnnotTool::AdjustCursor(pageView, x, y);  // the crosshair
}

bool CVXStampFromClipboard::DoClick(const PagePointer& press) {
  if (PreClick(press)) return true;
  // The press is answered as handled although nothing is placed.
  if (!press.overPage()) return true;  // between pages
  creator_.Begin(press);
  return true;
}

std::optional<CHostText> CVXStampFromClipboard::GetSubjectText() {
  CHostText subject;
  subject.LoadLocalizedString(IDS_IMAGE_STAMP_UINAME);
  return subject;
}

// Repeats the tool's own clipboard test, so button and tool agree on when they can be chosen.
bool CVXStampAnnotFromClipboardToolButton::IsEnabled() {
  return CVXAnnotToolButton::IsEnabled() && ClipboardHasPicture();
}

}  // namespace vidadi
