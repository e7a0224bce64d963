#include "types/sound/sound_registration.h"

#include "core/host/cached_atom.h"
#include "model/impl_factory_slot.h"
#include "model/pd_annot_factory.h"
#include "types/sound/pd_sound.h"

namespace vidadi {

namespace {

CachedAtom gSound("Sound");
CachedAtom gSZilObj("SZilObj");
ImplFactorySlot gSlot{gSound, nullptr};

}  // namespace

bool RegisterSoundImpl() {
  if (!RegisterImplSlot<CPDSoundImplFactory>(gSlot)) return false;
  AnnotFactory()->AddNonDefaultProperty(gSZilObj.Get());
  return true;
}

bool UnregisterSoundImpl() { return UnregisterImplSlot(gSlot); }

}  // namespace vidadi
