/*
 * Registers and unregisters the redaction factory through one static slot for the Redact subtype,
 * so both steps work on the same entry.
 */
#include "types/redact/redact_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "types/redact/pd_redact.h"

namespace vidadi {

namespace {

ImplFactorySlot gSlot{pdf_names::gRedact, nullptr};

}  // namespace

bool RegisterRedactImpl() { return RegisterImplSlot<CPDRedactImplFactory>(gSlot); }
bool UnregisterRedactImpl() { return UnregisterImplSlot(gSlot); }

}  // namespace vidadi
