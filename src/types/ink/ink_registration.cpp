#include "types/ink/ink_registration.h"

#include "core/host/cached_atom.h"
#include "model/impl_factory_slot.h"
#include "types/ink/pd_ink.h"

namespace vidadi {

namespace {
CachedAtom gInk("Ink");
ImplFactorySlot gInkSlot{gInk, nullptr};
}  // namespace

bool RegisterInkImpl() { return RegisterImplSlot<CPDInkImplFactory>(gInkSlot); }
bool UnregisterInkImpl() { return UnregisterImplSlot(gInkSlot); }

}  // namespace vidadi
