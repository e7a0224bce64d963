#include "stamp_registration.h"

#include "cached_atom.h"
#include "impl_factory_slot.h"
#include "pd_stamp.h"

namespace vidadi {

namespace {
CachedAtom gStamp("Stamp");
ImplFactorySlot gStampSlot{gStamp, nullptr};
}  // namespace

bool RegisterStampImpl() { return RegisterImplSlot<CPDStampImplFactory>(gStampSlot); }
bool UnregisterStampImpl() { return UnregisterImplSlot(gStampSlot); }

}  // namespace vidadi
