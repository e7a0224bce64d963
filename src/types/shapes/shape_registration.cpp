#include "types/shapes/shape_registration.h"

#include "core/host/cached_atom.h"
#include "model/impl_factory_slot.h"
#include "types/shapes/pd_circle.h"
#include "types/shapes/pd_square.h"

namespace vidadi {

namespace {

CachedAtom gSquare("Square");
CachedAtom gCircle("Circle");

ImplFactorySlot gSquareSlot{gSquare, nullptr};
ImplFactorySlot gCircleSlot{gCircle, nullptr};

}  // namespace

bool RegisterCircleImpl() { return RegisterImplSlot<CPDCircleImplFactory>(gCircleSlot); }
bool RegisterSquareImpl() { return RegisterImplSlot<CPDSquareImplFactory>(gSquareSlot); }
bool UnregisterSquareImpl() { return UnregisterImplSlot(gSquareSlot); }
bool UnregisterCircleImpl() { return UnregisterImplSlot(gCircleSlot); }

}  // namespace vidadi
