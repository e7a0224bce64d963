#include "types/freetext/free_text_registration.h"

#include <memory>

#include "core/objects/pdf_names.h"
#include "model/pd_annot_factory.h"
#include "types/freetext/pd_free_text.h"

namespace vidadi {

namespace {

// The registry holds a plain pointer; this owns the object, and a factory
// that replaced ours in the registry is never deleted here.
std::unique_ptr<CPDFreeTextImplFactory> gFactory;

}  // namespace

bool RegisterFreeTextImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (gFactory == nullptr) gFactory = std::make_unique<CPDFreeTextImplFactory>();
  registry->RegisterImplFactory(pdf_names::gFreeText.Get(), gFactory.get());
  return true;
}

bool UnregisterFreeTextImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  const CPDAnnotImplFactory* returned =
      registry == nullptr ? nullptr : registry->UnregisterImplFactory(pdf_names::gFreeText.Get());
  if (returned == gFactory.get() || registry == nullptr) gFactory.reset();
  return true;
}

}  // namespace vidadi
