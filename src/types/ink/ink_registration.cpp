/*
 * Keeps one slot for the Ink implementation factory, which registering fills and unregistering
 * empties, so both must use the same slot.
 */
#include "types/ink/ink_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "types/ink/pd_ink.h"

namespace vidadi {

namespace {
ImplFactorySlot gInkSlot{pdf_names::gInk, nullptr};
}  // namespace

bool RegisterInkImpl() { return RegisterImplSlot<CPDInkImplFactory>(gInkSlot); }
bool UnregisterInkImpl() { return UnregisterImplSlot(gInkSlot); }

}  // namespace vidadi
