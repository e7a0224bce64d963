#include "types/poly/poly_registration.h"

#include "core/host/cached_atom.h"
#include "model/impl_factory_slot.h"
#include "types/poly/pd_polygon.h"
#include "types/poly/pd_polyline.h"

namespace vidadi {

namespace {

CachedAtom gPolygon("Polygon");
CachedAtom gPolyLine("PolyLine");

ImplFactorySlot gPolygonSlot{gPolygon, nullptr};
ImplFactorySlot gPolyLineSlot{gPolyLine, nullptr};

}  // namespace

bool RegisterPolygonImpl() { return RegisterImplSlot<CPDPolygonImplFactory>(gPolygonSlot); }
bool RegisterPolyLineImpl() { return RegisterImplSlot<CPDPolyLineImplFactory>(gPolyLineSlot); }
bool UnregisterPolygonImpl() { return UnregisterImplSlot(gPolygonSlot); }
bool UnregisterPolyLineImpl() { return UnregisterImplSlot(gPolyLineSlot); }

}  // namespace vidadi
