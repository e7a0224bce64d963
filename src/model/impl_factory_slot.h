#pragma once
// One subtype's implementation factory, as its init and term steps keep it.
// The registry holds a plain pointer; the slot owns the object, so a
// registry entry replaced by someone else leaks nothing and a factory that
// is not ours is never deleted.

#include <memory>

#include "core/host/cached_atom.h"
#include "model/impl/pd_annot_impl_factory.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

struct ImplFactorySlot {
  CachedAtom& subtype;
  std::unique_ptr<CPDAnnotImplFactory> factory;
};

/// Makes the slot's factory once and registers it; false without a registry.
template <typename Factory>
bool RegisterImplSlot(ImplFactorySlot& slot) {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (slot.factory == nullptr) slot.factory = std::make_unique<Factory>();
  registry->RegisterImplFactory(slot.subtype.Get(), slot.factory.get());
  return true;
}

/// Takes the subtype out of the registry; deletes the slot's factory when
/// the registry gave it back (or is gone). Never fails.
inline bool UnregisterImplSlot(ImplFactorySlot& slot) {
  CPDAnnotFactory* registry = AnnotFactory();
  const CPDAnnotImplFactory* returned =
      registry == nullptr ? nullptr : registry->UnregisterImplFactory(slot.subtype.Get());
  if (returned == slot.factory.get() || registry == nullptr) slot.factory.reset();
  return true;
}

}  // namespace vidadi
