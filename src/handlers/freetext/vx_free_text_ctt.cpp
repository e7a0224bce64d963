/*
 * Creates typewriter comments from a single click and starts typing in them. The press goes
 * through HandleToolClick first; one that is left over is turned into a baseline point on the
 * page, from which the properties are made and handed to CreateAndEdit.
 */
#include "handlers/freetext/vx_free_text_ctt.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "model/props/property_names.h"
#include "types/freetext/callout_placement.h"

namespace vidadi {

CVXFreeTextCTT::CVXFreeTextCTT() : CVXFreeTextHandlerBase(kVerdCursorTypewriter) {
  CVXAnnotTool::Register();
}

void CVXFreeTextCTT::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_TYPEWRITER);
}

void CVXFreeTextCTT::GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) {
  out = HostAnnotDeviceRect(pageView, annot);
}

bool CVXFreeTextCTT::DoClick(const PagePointer& press) {
  bool create = false;
  if (HandleToolClick(press, create) || !create) return true;
  if (!press.overPage()) return true;  // between pages
  const std::int32_t page = press.page;
  DoublePoint baseline;
  // The offset is added before the conversion, so it stays the same on screen at every zoom: a
  // click at device (200, 100) puts the baseline's start at (202, 112).
  gHost.verdView->DevicePointToPage(press.pageView, page, press.device.x + kBaselineRight,
                                    press.device.y + kBaselineDown, &baseline.x, &baseline.y);
  const VXDoc doc = gHost.verdView->DocOfPageView(press.pageView);
  ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page));
  NewAnnot made(pdf_names::gFreeText.Get(), page);
  // KindOf accepts this spelling as well as the other one, so the comment is still known as a
  // typewriter when it is edited again.
  made.intent = pdf_names::gFreeTextTypeWriter.Get();
  CAgg& props = made.props;
  MakeTypewriterProperties(held.get(), baseline, props);
  props.EntryByAtom(property_names::gFillColor.Get()) = CAgg(ColorValue{kColorNone, {}});
  // A zero width also makes the editor's margins zero, as they are computed from it.
  props.EntryByAtom(property_names::gWidth.Get()) = CAgg(0.0);
  props.EntryByAtom(property_names::gSubject.Get()) =
      CAgg(CHostText(IDS_FREETEXT_TYPEWRITER_UINAME));
  CAgg rect(props.EntryByAtom(property_names::gRect.Get()));
  CAgg rotate(props.EntryByAtom(property_names::gRotate.Get()));
  rotate.ConvertTo(kAggInt);
  // False leaves the wrap flag off, so a line grows as long as its text.
  CreateAndEdit(press.pageView, made, rect.AsDoubleRect(), rotate.AsInt(), false);
  return true;
}

}  // namespace vidadi
