/*
 * Puts the caret factory into the annotation factory's slot and hooks up a watcher that forces a
 * redraw when a caret's plain or rich contents change.
 */
#include "types/caret/caret_registration.h"

#include "core/agg/agg.h"
#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "model/pd_annot.h"
#include "model/pd_annot_observer.h"
#include "model/props/property_names.h"
#include "types/caret/pd_caret.h"

namespace vidadi {

namespace {

/// Redraws a caret whose contents changed, so that its symbol follows them.
class CPDCaretObserver : public CPDAnnotObserver {
 public:
  void OnDidChange(CPDAnnot* annot, CAgg& props) override {
    if (annot == nullptr || annot->GetSubtype() != pdf_names::gCaret.Get()) return;
    if (props.GetKind() != kAggAtomDict) return;
    if (props.HasEntryByAtom(property_names::gContents.Get()) ||
        props.HasEntryByAtom(property_names::gRichContents.Get()))
      annot->ForceAppearanceRebuild();
  }
};

CPDCaretObserver gObserver;
ImplFactorySlot gSlot{pdf_names::gCaret, nullptr};

}  // namespace

bool RegisterCaretImpl() {
  // The observer is added only once the slot is filled, so a failed registration leaves none
  // behind.
  if (!RegisterImplSlot<CPDCaretImplFactory>(gSlot)) return false;
  AnnotFactory()->AddAnnotObserver(&gObserver);
  return true;
}

bool UnregisterCaretImpl() {
  // Without an annotation factory there is no list to leave, but the slot is still handed back.
  if (CPDAnnotFactory* registry = AnnotFactory()) registry->RemoveAnnotObserver(&gObserver);
  return UnregisterImplSlot(gSlot);
}

}  // namespace vidadi
