/*
 * Turns one whole thing on a page into a redaction mark. MarkObjectAtPoint starts from a device
 * point and tries the comment there first, passing it on to MarkAnnotationForRedaction; otherwise
 * it hit-tests the page's own content. Both paths end in the tool's MarkShape with a page number,
 * quads and an ordered rectangle, and answer null when no page or object is found.
 */
#include "features/redaction/redaction_object_marks.h"

#include <algorithm>
#include <vector>

#include "core/geometry/quad_arrays.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"
#include "features/redaction/vx_redact_tool.h"

namespace vidadi {

namespace {

CachedAtom& gPageKey = pdf_names::gP;

bool HoldsAnnot(PDDoc doc, std::int32_t page, PDAnnot annot) {
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  return gHost.pdModel->AnnotIndexOnPage(held.get(), annot) >= 0;
}

/// The page of the annotation, or -1.
std::int32_t PageOfAnnot(PDDoc doc, PDAnnot annot, VXPageView pageView) {
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  const ZilObj named = gHost.zil->DictGet(dict, gPageKey.Get());
  // The page entry is optional in an annotation, so a missing one, or one that leads to no page
  // number, falls through to the search below.
  if (gHost.zil->ObjectType(named) == kZilDict) {
    const std::int32_t page = gHost.pdModel->PageNumberOfObject(named);
    if (page >= 0) return page;
  }
  const std::int32_t shown =
      pageView != nullptr ? gHost.verdView->PageViewPageNumber(pageView) : -1;
  if (shown >= 0 && HoldsAnnot(doc, shown, annot)) return shown;
  const std::int32_t count = gHost.pdModel->PageCount(doc);
  // The last resort acquires pages one by one. The shown page was tested above and is skipped;
  // when shown is -1 no page is.
  for (std::int32_t page = 0; page < count; ++page)
    if (page != shown && HoldsAnnot(doc, page, annot)) return page;
  return -1;
}

// Puts the corners in order, with top as the larger value: left 90, right 10, bottom 50, top 20
// becomes left 10, right 90, bottom 20, top 50.
FixedRect Normalized(FixedRect rect) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.bottom > rect.top) std::swap(rect.bottom, rect.top);
  return rect;
}

bool IsMark(PDAnnot annot) {
  return gHost.pdModel->VidadIubtype(annot) == pdf_names::gRedact.Get();
}

}  // namespace

CPDAnnot* MarkAnnotationForRedaction(CVXRedactTool& tool, VXDoc doc, PDAnnot annot,
                                     VXPageView pageView) {
  if (doc == nullptr || !gHost.pdModel->AnnotIsValid(annot)) return nullptr;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  const std::int32_t page = PageOfAnnot(pdDoc, annot, pageView);
  if (page < 0) return nullptr;
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  FixedRect rect{};
  ReadRectEntry(dict, pdf_names::gRect.Get(), rect);
  return tool.MarkShape(doc, page, QuadPointsOf(dict), Normalized(rect));
}

CPDAnnot* MarkObjectAtPoint(CVXRedactTool& tool, VXPageView pageView, double x, double y) {
  if (pageView == nullptr) return nullptr;
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  const PDAnnot annot = gHost.verdView->AnnotAtDevicePoint(pageView, x, y);
  // A mark under the pointer is passed over, so the point is then tested against the page's
  // content.
  if (annot != nullptr && !IsMark(annot))
    return MarkAnnotationForRedaction(tool, doc, annot, pageView);
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y);
  if (page < 0) return nullptr;
  double pageX = 0;
  double pageY = 0;
  gHost.verdView->DevicePointToPage(pageView, page, x, y, &pageX, &pageY);
  FixedRect box{};
  ZilObj object{};
  {
    const ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page));
    object = gHost.coreTool->PageObjectAtPoint(held.get(), pageX, pageY, 0, &box);
  }
  // Images and forms are stream objects in a PDF; a hit of another type, or no hit, makes no mark.
  if (gHost.zil->ObjectType(object) != kZilStream) return nullptr;
  return tool.MarkShape(doc, page, {}, Normalized(box));
}

}  // namespace vidadi
