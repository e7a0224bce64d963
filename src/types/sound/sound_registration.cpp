/*
 * Registers the sound factory and takes it back through one slot.
 */
#include "types/sound/sound_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "model/pd_annot_factory.h"
#include "types/sound/pd_sound.h"

namespace vidadi {

namespace {

ImplFactorySlot gSlot{pdf_names::gSound, nullptr};

}  // namespace

bool RegisterSoundImpl() {
  // The property is excluded only once the factory is in place; a failed registration adds nothing
  // to the list.
  if (!RegisterImplSlot<CPDSoundImplFactory>(gSlot)) return false;
  AnnotFactory()->AddNonDefaultProperty(pdf_names::gSZilObj.Get());
  return true;
}

bool UnregisterSoundImpl() { return UnregisterImplSlot(gSlot); }

}  // namespace vidadi
