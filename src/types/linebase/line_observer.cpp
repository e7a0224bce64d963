#include "types/linebase/line_observer.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

CachedAtom gLine("Line");
CachedAtom gContentsProperty("contents");
CachedAtom gRichContentsProperty("richContents");
CachedAtom gDoCaptionProperty("doCaption");

}  // namespace

void CPDLineObserver::OnDidChange(CPDAnnot* annot, CAgg& props) {
  if (annot == nullptr || annot->GetSubtype() != gLine.Get()) return;
  if (props.GetKind() != kAggAtomDict) return;
  if (!props.HasEntryByAtom(gContentsProperty.Get()) &&
      !props.HasEntryByAtom(gRichContentsProperty.Get()))
    return;
  CAgg caption;
  annot->GetProperty(gDoCaptionProperty.Get(), caption);
  if (caption.GetKind() != kAggEmpty && caption.AsBool()) annot->ForceAppearanceRebuild();
}

CPDLineObserver& LineObserver() {
  static CPDLineObserver observer;
  return observer;
}

}  // namespace vidadi
