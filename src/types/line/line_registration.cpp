#include "line_registration.h"

#include "impl_factory_slot.h"
#include "line_observer.h"
#include "pd_line.h"

namespace vidadi {

namespace {

CachedAtom gLine("Line");
ImplFactorySlot gSlot{gLine, nullptr};

}  // namespace

bool RegisterLineImpl() {
  if (!RegisterImplSlot<CPDLineImplFactory>(gSlot)) return false;
  AnnotFactory()->AddAnnotObserver(&LineObserver());
  return true;
}

bool UnregisterLineImpl() {
  if (CPDAnnotFactory* registry = AnnotFactory()) registry->RemoveAnnotObserver(&LineObserver());
  return UnregisterImplSlot(gSlot);
}

}  // namespace vidadi
