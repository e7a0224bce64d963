#include "shape_registration.h"

#include "cached_atom.h"
#include "impl_factory_slot.h"
#include "pd_circle.h"
#include "pd_square.h"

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
