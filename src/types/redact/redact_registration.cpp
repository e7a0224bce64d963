#include "redact_registration.h"

#include <memory>

#include "cached_atom.h"
#include "pd_annot_factory.h"
#include "pd_redact.h"

namespace vidadi {

namespace {

CachedAtom gRedact("Redact");

std::unique_ptr<CPDRedactImplFactory> gFactory;

}  // namespace

bool RegisterRedactImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (gFactory == nullptr) gFactory = std::make_unique<CPDRedactImplFactory>();
  registry->RegisterImplFactory(gRedact.Get(), gFactory.get());
  return true;
}

bool UnregisterRedactImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) {
    gFactory.reset();
    return true;
  }
  if (registry->UnregisterImplFactory(gRedact.Get()) == gFactory.get()) gFactory.reset();
  return true;
}

}  // namespace vidadi
