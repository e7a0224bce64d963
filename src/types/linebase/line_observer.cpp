/*
 * Rebuilds a Line annotation's appearance after its plain or rich contents change, but only while
 * its caption flag is set, since the text is not drawn otherwise.
 */
#include "types/linebase/line_observer.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

void CPDLineObserver::OnDidChange(CPDAnnot* annot, CAgg& props) {
  if (annot == nullptr || annot->GetSubtype() != pdf_names::gLine.Get()) return;
  if (props.GetKind() != kAggAtomDict) return;
  if (!props.HasEntryByAtom(property_names::gContents.Get()) &&
      !props.HasEntryByAtom(property_names::gRichContents.Get()))
    return;
  CAgg caption;
  annot->GetProperty(property_names::gDoCaption.Get(), caption);
  if (caption.GetKind() != kAggEmpty && caption.AsBool()) annot->ForceAppearanceRebuild();
}

CPDLineObserver& LineObserver() {
  // Built on the first call and shared by all later ones.
  static CPDLineObserver observer;
  return observer;
}

}  // namespace vidadi
