#include "ink_registration.h"

#include "cached_atom.h"
#include "impl_factory_slot.h"
#include "pd_ink.h"

namespace vidadi {

namespace {
CachedAtom gInk("Ink");
ImplFactorySlot gInkSlot{gInk, nullptr};
}  // namespace

bool RegisterInkImpl() { return RegisterImplSlot<CPDInkImplFactory>(gInkSlot); }
bool UnregisterInkImpl() { return UnregisterImplSlot(gInkSlot); }

}  // namespace vidadi
