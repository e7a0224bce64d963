#include "vx_stamp.h"

#include <algorithm>

#include "agg.h"
#include "agg_containers.h"
#include "clipboard_image_form.h"
#include "clipboard_picture.h"
#include "creation_page.h"
#include "geometry_conversions.h"
#include "host_tables.h"
#include "pd_annot.h"
#include "scoped_pd_page.h"
#include "stamp_catalog.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

CachedAtom gRect("rect");
CachedAtom gRotate("rotate");
CachedAtom gPage("page");
CachedAtom gType("type");
CachedAtom gAP("AP");
CachedAtom gPicture("APZilObj");
constexpr const char* kClipboardName = "#clipboard";

}  // namespace

CVXStamp::CVXStamp()
    : creator_(
          [this](const CreationPage& page, const DoublePoint& start) {
            Place(gHost.verdView->DocOfPageView(page.pageView()), page.page(),
                  DoubleRect{.bottom = start.y, .left = start.x, .right = start.x, .top = start.y});
          },
          [this](const CreationPage& page, const DoubleRect& rect) {
            Place(gHost.verdView->DocOfPageView(page.pageView()), page.page(), rect);
          }) {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXStamp::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_STAMP);
}

bool CVXStamp::AdjustCursor(VXPageView pageView, double x, double y) {
  if (HostAdjustCursor(pageView, x, y)) return false;
  if (const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorCrosshair))
    gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXStamp::DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
                       std::int16_t clickCount) {
  if (PreClick(pageView, x, y, flags, clickCount)) return true;
  if (gHost.verdViewUI->PageAtDevicePoint(pageView, x, y) < 0) return true;  // between pages
  const std::int16_t held = static_cast<std::int16_t>(flags | gHost.verdView->ModifierKeys());
  fromClipboard_ = (held & kClipboardModifiers) != 0 && ClipboardHasPicture();
  creator_.Run(pageView, x, y);
  fromClipboard_ = false;
  return true;
}

CPDAnnot* CVXStamp::Place(VXDoc doc, std::int32_t page, const DoubleRect& rect) {
  CStamp* current = fromClipboard_ ? nullptr : CStamps::GetLastUsedStamp();
  if (doc == nullptr || (current == nullptr && !fromClipboard_)) return nullptr;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  std::int32_t rotation = 0;
  {
    const ScopedPDPage held(gHost.pdModel->AcquirePage(pdDoc, page));
    rotation = gHost.pdModel->PageRotation(held.get());
  }
  const FixedRect box{FixedFromDouble(std::min(rect.left, rect.right)),
                      FixedFromDouble(std::max(rect.top, rect.bottom)),
                      FixedFromDouble(std::max(rect.left, rect.right)),
                      FixedFromDouble(std::min(rect.top, rect.bottom))};
  // Thinner than a point either way: the stamp's own size at the point.
  const bool flat =
      box.right.raw - box.left.raw < Fixed::kOne || box.top.raw - box.bottom.raw < Fixed::kOne;
  const FixedRect placed = flat ? FixedRect{box.left, box.top, box.left, box.top} : box;
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gType.Get()) = CAgg(stamp_.Get());
  props.EntryByAtom(gPage.Get()) = CAgg(page);
  props.EntryByAtom(gRotate.Get()) = CAgg(rotation);
  if (fromClipboard_) {
    // The picture upright on the turned page, a point for each of its pixels.
    const ZilObj picture = MakeClipboardImageForm(gHost.pdModel->ZilDocOfDoc(pdDoc), rotation);
    if (gHost.zil->ObjectType(picture) != kZilStream) return nullptr;
    props.EntryByAtom(gAP.Get()) = CAgg(gHost.core->InternAtom(kClipboardName));
    props.EntryByAtom(gPicture.Get()) = CAgg(picture);
  } else {
    props.EntryByAtom(gAP.Get()) = CAgg(gHost.core->InternAtom(current->GetName().c_str()));
  }
  props.EntryByAtom(gRect.Get()) = CAgg(placed);
  return CreateAnnotWithProps(doc, props, true, true);
}

}  // namespace vidadi
