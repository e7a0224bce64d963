#include "redact_registration.h"

#include "impl_factory_slot.h"
#include "pd_redact.h"

namespace vidadi {

namespace {

CachedAtom gRedact("Redact");
ImplFactorySlot gSlot{gRedact, nullptr};

}  // namespace

bool RegisterRedactImpl() { return RegisterImplSlot<CPDRedactImplFactory>(gSlot); }
bool UnregisterRedactImpl() { return UnregisterImplSlot(gSlot); }

}  // namespace vidadi
