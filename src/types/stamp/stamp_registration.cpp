#include "types/stamp/stamp_registration.h"

#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "types/stamp/pd_stamp.h"

namespace vidadi {

namespace {
CachedAtom& gPictureProperty = pdf_names::gAPZilObj;
ImplFactorySlot gStampSlot{pdf_names::gStamp, nullptr};
}  // namespace

/// A stamp's picture belongs to one comment and is never a tool default.
bool RegisterStampImpl() {
  if (!RegisterImplSlot<CPDStampImplFactory>(gStampSlot)) return false;
  AnnotFactory()->AddNonDefaultProperty(gPictureProperty.Get());
  return true;
}
bool UnregisterStampImpl() { return UnregisterImplSlot(gStampSlot); }

}  // namespace vidadi
