#include "vx_attach.h"

#include "agg.h"
#include "agg_containers.h"
#include "click_dispatch.h"
#include "embedded_file_spec.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_path.h"
#include "host_tables.h"
#include "host_text.h"
#include "pd_annot.h"
#include "selected_vidadi.h"
#include "text_string.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

CachedAtom gPoint("point");
CachedAtom gPage("page");
CachedAtom gTypeKey("type");
CachedAtom gFSZilObj("FSZilObj");
CachedAtom gContents("contents");

constexpr Fixed kAttachLayer = Fixed::FromInt(3);

/// Waits until the button comes up, so that the dialog does not take the press.
void WaitForRelease() {
  while (gHost.verdView->IsMouseStillDown()) {
  }
}

}  // namespace

CVXAttach::CVXAttach() {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXAttach::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_ATTACH);
}

Fixed CVXAttach::GetLayer(PDAnnot annot, VXPageView pageView) {
  const Fixed shared = CVXAnnotAnnotHandler::GetLayer(annot, pageView);
  return shared.raw < 0 ? shared : kAttachLayer;
}

bool CVXAttach::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  return GetLayer(annot, pageView).raw >= 0 &&
         CVXAnnotAnnotHandler::PtInAnnot(pageView, annot, x, y);
}

bool CVXAttach::AccessibleAction(CPDAnnot&, CHostText& text) {
  text.LoadLocalizedString(IDS_ACCESS_ACTION_ATTACH);
  return true;
}

bool CVXAttach::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  CHostText contents;
  annot.GetTextProperty(gContents.Get(), contents);
  if (!contents.IsEmpty()) {
    text.AppendCString(", ");
    text.Append(contents);
  }
  return true;
}

bool CVXAttach::DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) {
  if (click == nullptr || click->clickCount < 2)
    return CVXAnnotAnnotHandler::DoClick(annot, pageView, click);
  bool handled = false;
  bool proceed = false;
  PrepareClick(*this, annot, pageView, *click, handled, proceed);
  if (!proceed) return handled;
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  UpdateSelectionOnClick(click->modifiers, doc, annot, click->clickCount);
  OpenAttachmentOfAnnot(doc, annot);
  return true;
}

void CVXAttach::Open(PDAnnot annot, VXPageView pageView) {
  ExtractAttachment(gHost.verdView->DocOfPageView(pageView), annot);
}

bool CVXAttach::AdjustCursor(VXPageView pageView, double x, double y) {
  if (HostAdjustCursor(pageView, x, y)) return false;
  if (const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorCrosshair))
    gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXAttach::DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
                        std::int16_t clickCount) {
  if (PreClick(pageView, x, y, flags, clickCount)) return true;
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y);
  if (page < 0) return true;  // between pages
  DoublePoint point;
  gHost.verdView->DevicePointToPage(pageView, page, x, y, &point.x, &point.y);
  WaitForRelease();

  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  CHostPath file;
  file.Adopt(gHost.verdViewUI->ChooseFileToAttach(doc));
  if (!file.HasPath()) return true;  // the user changed their mind
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  const ZilObj filing = NewEmbeddedFileSpec(gHost.pdModel->ZilDocOfDoc(pdDoc), file);

  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gPoint.Get()) = CAgg(FixedPointFromDoublePoint(point));
  props.EntryByAtom(gPage.Get()) = CAgg(page);
  props.EntryByAtom(gTypeKey.Get()) = CAgg(GetType());
  props.EntryByAtom(gFSZilObj.Get()) = CAgg(filing);
  const CTextStringPtr name(TextString::Create(file.GetFileName().c_str(), kTextHostScript));
  props.EntryByAtom(gContents.Get()) = CAgg(name.get());
  if (CPDAnnot* made = CreateAnnotWithProps(doc, props, true, true)) SelectAnnot(doc, *made);
  return true;
}

}  // namespace vidadi
