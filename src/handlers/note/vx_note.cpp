#include "handlers/note/vx_note.h"

#include <cmath>

#include "handlers/viewer/annot/accessibility_texts.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/popups/popup_toggle.h"
#include "handlers/tools/creation_page.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

constexpr Fixed kNoteLayer = Fixed::FromInt(3);

}  // namespace

CVXNote::CVXNote()
    : creator_(
          [this](const CreationPage& page, const DoublePoint&) { Place(page, pressed_, nullptr); },
          [this](const CreationPage& page, const DoubleRect& rect) {
            // The drag's size on the screen, as the page view shows it.
            const DoublePoint a = page.ToDevice({rect.left, rect.top});
            const DoublePoint b = page.ToDevice({rect.right, rect.bottom});
            // Whole pixels: the way through page space must not push a drag
            // of exactly the threshold past it.
            const double width = std::round(std::abs(b.x - a.x));
            const double height = std::round(std::abs(b.y - a.y));
            if (width <= kPopupDragThreshold || height <= kPopupDragThreshold) {
              Place(page, pressed_, nullptr);  // a small drag is a click
              return;
            }
            // Pop-ups do not zoom: the size on the screen, in points.
            const VXPageView view = page.pageView();
            const float zoom = static_cast<float>(gHost.verdView->GetZoom(view));
            const float scale = static_cast<float>(gHost.verdView->GetDeviceScale(view));
            const float across = static_cast<float>(width) * zoom / scale;
            const float down = static_cast<float>(height) * zoom / scale;
            const FixedRect popup{FixedFromDouble(pressed_.x), FixedFromDouble(pressed_.y),
                                  FixedFromDouble(pressed_.x + across),
                                  FixedFromDouble(pressed_.y - down)};
            Place(page, pressed_, &popup);
          }) {
  // A note shows no status icon for having text: its pop-up is its text.
  SetStatusIconMask(statusIconMask() & ~kStatusContents);
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXNote::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_NOTE);
}

Fixed CVXNote::GetLayer(PDAnnot annot, VXPageView pageView) {
  const Fixed shared = CVXAnnotAnnotHandler::GetLayer(annot, pageView);
  return shared.raw < 0 ? shared : kNoteLayer;
}

bool CVXNote::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  return GetLayer(annot, pageView).raw >= 0 &&
         CVXAnnotAnnotHandler::PtInAnnot(pageView, annot, x, y);
}

bool CVXNote::AccessibleAction(CPDAnnot& annot, CHostText& text) {
  GetPopupActionText(annot, text);
  return true;
}

bool CVXNote::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  return true;
}

bool CVXNote::AdjustCursor(VXPageView pageView, double x, double y) {
  return CVXAnnotTool::AdjustCursor(pageView, x, y);  // the crosshair
}

bool CVXNote::DoClick(const PagePointer& press) {
  if (PreClick(press)) return true;
  // The page under the press came with it from the page view.
  if (!press.overPage()) return true;  // between pages
  pressed_ = press.onPage;
  creator_.Begin(press);
  return true;
}

void CVXNote::Place(const CreationPage& page, const DoublePoint& point,
                    const FixedRect* popupRect) {
  NewAnnot made(GetType(), page.page());
  made.point = FixedPointFromDoublePoint(point);
  if (popupRect != nullptr) made.popup = NewAnnotPopup{*popupRect, true};
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  CPDAnnot* note = CreateAnnot(doc, made, AnnotChange::kRecordAndStamp);
  // Where the comments panel hides pop-ups, the new note is shown selected.
  if (note != nullptr && PopupsHiddenByCommentsPanel(doc))
    RevealAnnotInPageView(page.pageView(), *note, true);
}

}  // namespace vidadi
