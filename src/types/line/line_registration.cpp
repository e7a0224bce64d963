/*
 * Adds the Line implementation factory and the line observer to the annotation factory, and takes
 * both out again.
 */
#include "types/line/line_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "types/line/pd_line.h"
#include "types/linebase/line_observer.h"

namespace vidadi {

namespace {

ImplFactorySlot gSlot{pdf_names::gLine, nullptr};

}  // namespace

bool RegisterLineImpl() {
  // Without a slot no observer is added, so a failed start leaves none behind.
  if (!RegisterImplSlot<CPDLineImplFactory>(gSlot)) return false;
  AnnotFactory()->AddAnnotObserver(&LineObserver());
  return true;
}

bool UnregisterLineImpl() {
  if (CPDAnnotFactory* registry = AnnotFactory()) registry->RemoveAnnotObserver(&LineObserver());
  return UnregisterImplSlot(gSlot);
}

}  // namespace vidadi
