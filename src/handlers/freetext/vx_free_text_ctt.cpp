#include "handlers/freetext/vx_free_text_ctt.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "types/freetext/callout_placement.h"

namespace vidadi {

namespace {

CachedAtom gIntent("intent");
CachedAtom gSubject("subject");
CachedAtom gFillColor("fillColor");
CachedAtom gWidth("width");
CachedAtom gRect("rect");
CachedAtom gRotate("rotate");

}  // namespace

CVXFreeTextCTT::CVXFreeTextCTT() : CVXFreeTextHandlerBase(kVerdCursorTypewriter) {
  CVXAnnotTool::Register();
}

void CVXFreeTextCTT::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_TYPEWRITER);
}

void CVXFreeTextCTT::GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) {
  out = HostAnnotDeviceRect(pageView, annot);
}

bool CVXFreeTextCTT::DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
                             std::int16_t clickCount) {
  bool create = false;
  if (HandleToolClick(pageView, x, y, flags, clickCount, create) || !create) return true;
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y);
  if (page < 0) return true;
  DoublePoint baseline;
  gHost.verdView->DevicePointToPage(pageView, page, x + kBaselineRight, y + kBaselineDown,
                                    &baseline.x, &baseline.y);
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page));
  CAgg props;
  props.AsAtomDict();
  MakeTypewriterProperties(held.get(), baseline, props);
  props.EntryByAtom(gFillColor.Get()) = CAgg(ColorValue{kColorNone, {}});
  props.EntryByAtom(gIntent.Get()) = CAgg(typewriter_.Get());
  props.EntryByAtom(gWidth.Get()) = CAgg(0.0);
  props.EntryByAtom(gSubject.Get()) = CAgg(CHostText(IDS_FREETEXT_TYPEWRITER_UINAME));
  CAgg rect(props.EntryByAtom(gRect.Get()));
  CAgg rotate(props.EntryByAtom(gRotate.Get()));
  rotate.ConvertTo(kAggInt);
  CreateAndEdit(pageView, props, rect.AsDoubleRect(), rotate.AsInt(), false);
  return true;
}

}  // namespace vidadi
