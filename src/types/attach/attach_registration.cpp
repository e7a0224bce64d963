#include "types/attach/attach_registration.h"

#include "core/host/cached_atom.h"
#include "model/impl_factory_slot.h"
#include "model/pd_annot_factory.h"
#include "types/attach/pd_attach.h"

namespace vidadi {

namespace {

CachedAtom gFileAttachment("FileAttachment");
CachedAtom gFSZilObj("FSZilObj");
ImplFactorySlot gSlot{gFileAttachment, nullptr};

}  // namespace

bool RegisterAttachImpl() {
  if (!RegisterImplSlot<CPDAttachImplFactory>(gSlot)) return false;
  AnnotFactory()->AddNonDefaultProperty(gFSZilObj.Get());
  return true;
}

bool UnregisterAttachImpl() { return UnregisterImplSlot(gSlot); }

}  // namespace vidadi
