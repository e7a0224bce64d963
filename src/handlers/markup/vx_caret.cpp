/*
 * Decides whether a caret stands for a text replacement, and lets both its icon and its selection
 * outline follow from that one test. ReplacedStrikeOut asks the host for the caret's group on each
 * call and stores nothing, so both callers go by the group as it is then. When the test fails, the
 * caret gets the family's ordinary icon and its own outline alone.
 */
#include "handlers/markup/vx_caret.h"

#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/viewer/annot/annot_icons.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/handles/annot_handle.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

constexpr MarkupHandlerTraits kCaretTraits{"Caret", IDS_CARET_UINAME, "A_InsertTextDyn_Lg_N.bundle",
                                           IDS_ACCESS_LABEL_CARET};

bool Valid(PDAnnot annot) { return annot != nullptr && gHost.pdModel->AnnotIsValid(annot); }

}  // namespace

PDAnnot ReplacedStrikeOut(CPDAnnot& caret) {
  if (caret.GetIntent() != host_names::gReplace.Get()) return nullptr;
  const ScopedPDPage page = caret.AcquirePage();
  if (!page) return nullptr;
  const PDAnnot self = caret.GetAnnotHandle();
  const PDAnnot first = gHost.coreTool->FirstGroupMember(page.get(), self);
  // A caret further down its group is refused, so the walk below starts from the caret itself.
  if (!Valid(first) || !gHost.pdModel->VidadiEqual(first, self)) return nullptr;
  const PDAnnot second = gHost.coreTool->NextGroupMember(page.get(), first);
  if (!Valid(second) || gHost.pdModel->VidadIubtype(second) != pdf_names::gStrikeOut.Get())
    return nullptr;
  // Caret and StrikeOut alone pass; a valid third member gives null.
  if (Valid(gHost.coreTool->NextGroupMember(page.get(), second))) return nullptr;
  return second;
}

CVXCaret::CVXCaret() : CVXTextMarkupHandler(kCaretTraits) {}

VerdIcon CVXCaret::GetAnnotIcon(PDAnnot annot, std::int32_t size) {
  CPDAnnot* found = WrappedAnnot(annot);
  if (found == nullptr || ReplacedStrikeOut(*found) == nullptr)
    return CVXTextMarkupHandler::GetAnnotIcon(annot, size);
  return CachedIconNamed(size == kIconHuge ? kReplaceHugeIconName : kReplaceIconName);
}

void CVXCaret::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>&, HandlePage& page) {
  std::vector<FixedQuad> quads = OutlineQuads(annot);
  if (const PDAnnot struck = ReplacedStrikeOut(annot)) {
    CPDAnnotFactory* factory = AnnotFactory();
    // The group walk yields a bare host handle, so it is wrapped on the caret's page to read its
    // quads. Without a factory or wrapper the caret's own outline still shows.
    if (CPDAnnot* strike =
            factory != nullptr ? factory->FindOrCreateAnnot(annot.GetPageIndex(), struck) : nullptr)
      for (const FixedQuad& quad : OutlineQuads(*strike)) quads.push_back(quad);
  }
  ShowQuads(page, quads);
}

}  // namespace vidadi
