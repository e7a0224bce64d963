/*
 * Puts the file-attachment implementation factory into its slot at start-up and takes it out at
 * the end.
 */
#include "types/attach/attach_registration.h"

#include "core/objects/pdf_names.h"
#include "model/impl_factory_slot.h"
#include "model/pd_annot_factory.h"
#include "types/attach/pd_attach.h"

namespace vidadi {

namespace {

ImplFactorySlot gSlot{pdf_names::gFileAttachment, nullptr};

}  // namespace

bool RegisterAttachImpl() {
  // If the slot is refused, the default-property list is left untouched.
  if (!RegisterImplSlot<CPDAttachImplFactory>(gSlot)) return false;
  AnnotFactory()->AddNonDefaultProperty(pdf_names::gFSZilObj.Get());
  return true;
}

bool UnregisterAttachImpl() { return UnregisterImplSlot(gSlot); }

}  // namespace vidadi
