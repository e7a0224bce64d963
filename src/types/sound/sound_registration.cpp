#include "types/sound/sound_registration.h"

#include <memory>

#include "core/host/cached_atom.h"
#include "model/pd_annot_factory.h"
#include "types/sound/pd_sound.h"

namespace vidadi {

namespace {

CachedAtom gSound("Sound");
CachedAtom gSZilObj("SZilObj");
// The registry holds a plain pointer; this owns the object.
std::unique_ptr<CPDAnnotImplFactory> gFactory;

}  // namespace

bool RegisterSoundImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (gFactory == nullptr) gFactory = std::make_unique<CPDSoundImplFactory>();
  registry->RegisterImplFactory(gSound.Get(), gFactory.get());
  registry->AddNonDefaultProperty(gSZilObj.Get());
  return true;
}

bool UnregisterSoundImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  const CPDAnnotImplFactory* returned =
      registry == nullptr ? nullptr : registry->UnregisterImplFactory(gSound.Get());
  if (returned == gFactory.get() || registry == nullptr) gFactory.reset();
  return true;
}

}  // namespace vidadi
