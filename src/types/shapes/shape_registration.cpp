/*
 * Puts the square and circle factories into the annotation factory by way of one slot per subtype,
 * and takes them out again.
 */
#include "types/shapes/shape_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "types/shapes/pd_circle.h"
#include "types/shapes/pd_square.h"

namespace vidadi {

namespace {

// Registering and unregistering must use the same slot, which holds no factory at the start.
ImplFactorySlot gSquareSlot{pdf_names::gSquare, nullptr};
ImplFactorySlot gCircleSlot{pdf_names::gCircle, nullptr};

}  // namespace

bool RegisterCircleImpl() { return RegisterImplSlot<CPDCircleImplFactory>(gCircleSlot); }
bool RegisterSquareImpl() { return RegisterImplSlot<CPDSquareImplFactory>(gSquareSlot); }
bool UnregisterSquareImpl() { return UnregisterImplSlot(gSquareSlot); }
bool UnregisterCircleImpl() { return UnregisterImplSlot(gCircleSlot); }

}  // namespace vidadi
