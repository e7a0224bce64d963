/*
 * Supplies what the text comments share: type texts taken from a traits record, and the selection
 * outline. BuildHandles turns the annotation into quads with OutlineQuads and passes them to the
 * host through ShowQuads, leaving the handle vector untouched.
 */
#include "handlers/markup/vx_text_markup_handler.h"

#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/agg_quads.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/viewer/handles/annot_handle.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

CVXTextMarkupHandler::CVXTextMarkupHandler(const MarkupHandlerTraits& traits)
    : traits_(traits), type_(traits.subtype) {
  // Clears one bit and keeps the other status icons as the base set them.
  SetStatusIconMask(statusIconMask() & ~kStatusContents);
  CVXAnnotAnnotHandler::Register();
}

void CVXTextMarkupHandler::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(traits_.typeText);
}

bool CVXTextMarkupHandler::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  return true;
}

std::vector<FixedQuad> CVXTextMarkupHandler::OutlineQuads(CPDAnnot& annot) {
  std::vector<FixedQuad> quads;
  CAgg value;
  annot.GetProperty(property_names::gQuads.Get(), value);
  // The box below is read only when the quads property is no array.
  if (value.GetKind() == kAggArray) return FixedQuadsOf(value);
  CAgg rect;
  annot.GetProperty(property_names::gRect.Get(), rect);
  if (rect.GetKind() == kAggFixedRect) {
    const FixedRect& r = rect.AsFixedRect();
    // Corners go row by row, not around the edge: left 10, top 50, right 90, bottom 30 gives
    // (10,50), (90,50), (10,30), (90,30).
    quads.push_back({{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}});
  }
  return quads;
}

void CVXTextMarkupHandler::ShowQuads(HandlePage& page, const std::vector<FixedQuad>& quads) {
  if (quads.empty()) return;
  gHost.verdViewUI->SetHandleGroupQuads(page.group(), static_cast<std::int32_t>(quads.size()),
                                        quads.data());
  gHost.verdViewUI->UpdateHandleGroup(page.group(), 0);
}

void CVXTextMarkupHandler::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>&,
                                        HandlePage& page) {
  ShowQuads(page, OutlineQuads(annot));
}

}  // namespace vidadi
