#include "caret_registration.h"

#include <memory>

#include "agg.h"
#include "cached_atom.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "pd_annot_observer.h"
#include "pd_caret.h"

namespace vidadi {

namespace {

CachedAtom gCaret("Caret");
CachedAtom gContentsProperty("contents");
CachedAtom gRichContentsProperty("richContents");

/// Redraws a caret whose contents changed, so that its symbol follows them.
class CPDCaretObserver : public CPDAnnotObserver {
 public:
  void OnDidChange(CPDAnnot* annot, CAgg& props) override {
    if (annot == nullptr || annot->GetSubtype() != gCaret.Get()) return;
    if (props.GetKind() != kAggAtomDict) return;
    if (props.HasEntryByAtom(gContentsProperty.Get()) ||
        props.HasEntryByAtom(gRichContentsProperty.Get()))
      annot->ForceAppearanceRebuild();
  }
};

CPDCaretObserver gObserver;
std::unique_ptr<CPDCaretImplFactory> gFactory;

}  // namespace

bool RegisterCaretImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (gFactory == nullptr) gFactory = std::make_unique<CPDCaretImplFactory>();
  registry->RegisterImplFactory(gCaret.Get(), gFactory.get());
  registry->AddAnnotObserver(&gObserver);
  return true;
}

bool UnregisterCaretImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) {
    gFactory.reset();
    return true;
  }
  registry->RemoveAnnotObserver(&gObserver);
  if (registry->UnregisterImplFactory(gCaret.Get()) == gFactory.get()) gFactory.reset();
  return true;
}

}  // namespace vidadi
