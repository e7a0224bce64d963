#include "shape_registration.h"

#include <memory>

#include "cached_atom.h"
#include "pd_annot_factory.h"
#include "pd_circle.h"
#include "pd_square.h"

namespace vidadi {

namespace {

CachedAtom gSquare("Square");
CachedAtom gCircle("Circle");

/// One subtype's factory. The registry holds a plain pointer; this slot owns
/// the object, so a registry entry replaced by someone else leaks nothing
/// and a factory that is not ours is never deleted here.
struct FactorySlot {
  CachedAtom& subtype;
  std::unique_ptr<CPDAnnotImplFactory> factory;
};

template <typename Factory>
bool Register(FactorySlot& slot) {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (slot.factory == nullptr) slot.factory = std::make_unique<Factory>();
  registry->RegisterImplFactory(slot.subtype.Get(), slot.factory.get());
  return true;
}

bool Unregister(FactorySlot& slot) {
  CPDAnnotFactory* registry = AnnotFactory();
  const CPDAnnotImplFactory* returned =
      registry == nullptr ? nullptr : registry->UnregisterImplFactory(slot.subtype.Get());
  if (returned == slot.factory.get() || registry == nullptr) slot.factory.reset();
  return true;
}

FactorySlot gSquareSlot{gSquare, nullptr};
FactorySlot gCircleSlot{gCircle, nullptr};

}  // namespace

bool RegisterCircleImpl() { return Register<CPDCircleImplFactory>(gCircleSlot); }
bool RegisterSquareImpl() { return Register<CPDSquareImplFactory>(gSquareSlot); }
bool UnregisterSquareImpl() { return Unregister(gSquareSlot); }
bool UnregisterCircleImpl() { return Unregister(gCircleSlot); }

}  // namespace vidadi
