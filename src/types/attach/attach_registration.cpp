#include "types/attach/attach_registration.h"

#include <memory>

#include "core/host/cached_atom.h"
#include "model/pd_annot_factory.h"
#include "types/attach/pd_attach.h"

namespace vidadi {

namespace {

CachedAtom gFileAttachment("FileAttachment");
CachedAtom gFSZilObj("FSZilObj");
// The registry holds a plain pointer; this owns the object.
std::unique_ptr<CPDAnnotImplFactory> gFactory;

}  // namespace

bool RegisterAttachImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (gFactory == nullptr) gFactory = std::make_unique<CPDAttachImplFactory>();
  registry->RegisterImplFactory(gFileAttachment.Get(), gFactory.get());
  registry->AddNonDefaultProperty(gFSZilObj.Get());
  return true;
}

bool UnregisterAttachImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  const CPDAnnotImplFactory* returned =
      registry == nullptr ? nullptr : registry->UnregisterImplFactory(gFileAttachment.Get());
  if (returned == gFactory.get() || registry == nullptr) gFactory.reset();
  return true;
}

}  // namespace vidadi
