#include "types/redact/redact_registration.h"

#include "model/impl_factory_slot.h"
#include "types/redact/pd_redact.h"

namespace vidadi {

namespace {

CachedAtom gRedact("Redact");
ImplFactorySlot gSlot{gRedact, nullptr};

}  // namespace

bool RegisterRedactImpl() { return RegisterImplSlot<CPDRedactImplFactory>(gSlot); }
bool UnregisterRedactImpl() { return UnregisterImplSlot(gSlot); }

}  // namespace vidadi
