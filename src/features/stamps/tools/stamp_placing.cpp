/*
 * Gathers the properties of a new stamp comment and has the given tool create it. The picture
 * comes from the catalogue, by the stamp's name, or from the clipboard, as a ready form. Anything
 * missing ends the call with null before a comment is made.
 */
#include "features/stamps/tools/stamp_placing.h"

#include <algorithm>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "features/stamps/stamp_catalog.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/props/property_names.h"
#include "ui/pageview/clipboard_image_form.h"

namespace vidadi {

namespace {

CachedAtom& gPicture = pdf_names::gAPZilObj;
constexpr const char* kClipboardName = "#clipboard";

}  // namespace

CPDAnnot* PlaceStamp(CVXAnnotTool& tool, VXDoc doc, std::int32_t page, const DoubleRect& rect,
                     bool fromClipboard) {
  CStamp* current = fromClipboard ? nullptr : CStamps::GetLastUsedStamp();
  if (doc == nullptr || (current == nullptr && !fromClipboard)) return nullptr;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  std::int32_t rotation = 0;
  {
    // Held only while the rotation is read, so the page is released before the comment is created.
    const ScopedPDPage held(gHost.pdModel->AcquirePage(pdDoc, page));
    rotation = gHost.pdModel->PageRotation(held.get());
  }
  // A drag may run in any direction: left 200, right 100, top 50, bottom 90 becomes left 100,
  // right 200, top 90, bottom 50.
  const FixedRect box{FixedFromDouble(std::min(rect.left, rect.right)),
                      FixedFromDouble(std::max(rect.top, rect.bottom)),
                      FixedFromDouble(std::max(rect.left, rect.right)),
                      FixedFromDouble(std::min(rect.top, rect.bottom))};
  // Thinner than a point either way: the stamp's own size at the point.
  const bool flat =
      box.right.raw - box.left.raw < Fixed::kOne || box.top.raw - box.bottom.raw < Fixed::kOne;
  // A drag 0.4 points wide from (100, 700) down to 650 counts as flat and shrinks to the single
  // point (100, 700).
  const FixedRect placed = flat ? FixedRect{box.left, box.top, box.left, box.top} : box;
  NewAnnot made(pdf_names::gStamp.Get(), page);
  // Both tools make plain stamps, whichever tool's type names them.
  made.intent = pdf_names::gStamp.Get();
  CAgg& props = made.props;
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(rotation);
  if (fromClipboard) {
    // The picture upright on the turned page, a point for each of its pixels.
    const ZilObj picture = MakeClipboardImageForm(gHost.pdModel->ZilDocOfDoc(pdDoc), rotation);
    if (gHost.zil->ObjectType(picture) != kZilStream) return nullptr;
    // The name entry is filled here too, with a fixed name, since no catalogue stamp stands behind
    // this picture.
    props.EntryByAtom(pdf_names::gAP.Get()) = CAgg(gHost.core->InternAtom(kClipboardName));
    props.EntryByAtom(gPicture.Get()) = CAgg(picture);
  } else {
    props.EntryByAtom(pdf_names::gAP.Get()) =
        CAgg(gHost.core->InternAtom(current->GetName().c_str()));
  }
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(placed);
  return tool.CreateAnnot(doc, made, AnnotChange::kRecordAndStamp);
}

}  // namespace vidadi
