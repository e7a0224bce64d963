#include "types/poly/poly_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "types/poly/pd_polygon.h"
#include "types/poly/pd_polyline.h"

namespace vidadi {

namespace {

ImplFactorySlot gPolygonSlot{pdf_names::gPolygon, nullptr};
ImplFactorySlot gPolyLineSlot{pdf_names::gPolyLine, nullptr};

}  // namespace

bool RegisterPolygonImpl() { return RegisterImplSlot<CPDPolygonImplFactory>(gPolygonSlot); }
bool RegisterPolyLineImpl() { return RegisterImplSlot<CPDPolyLineImplFactory>(gPolyLineSlot); }
bool UnregisterPolygonImpl() { return UnregisterImplSlot(gPolygonSlot); }
bool UnregisterPolyLineImpl() { return UnregisterImplSlot(gPolyLineSlot); }

}  // namespace vidadi
