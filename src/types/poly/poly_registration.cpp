#include "poly_registration.h"

#include <memory>

#include "cached_atom.h"
#include "pd_annot_factory.h"
#include "pd_polygon.h"
#include "pd_polyline.h"

namespace vidadi {

namespace {

CachedAtom gPolygon("Polygon");
CachedAtom gPolyLine("PolyLine");

/// One subtype's factory, owned here; the registry holds a plain pointer.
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

FactorySlot gPolygonSlot{gPolygon, nullptr};
FactorySlot gPolyLineSlot{gPolyLine, nullptr};

}  // namespace

bool RegisterPolygonImpl() { return Register<CPDPolygonImplFactory>(gPolygonSlot); }
bool RegisterPolyLineImpl() { return Register<CPDPolyLineImplFactory>(gPolyLineSlot); }
bool UnregisterPolygonImpl() { return Unregister(gPolygonSlot); }
bool UnregisterPolyLineImpl() { return Unregister(gPolyLineSlot); }

}  // namespace vidadi
