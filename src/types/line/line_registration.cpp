#include "line_registration.h"

#include <memory>

#include "cached_atom.h"
#include "line_observer.h"
#include "pd_annot_factory.h"
#include "pd_line.h"

namespace vidadi {

namespace {

CachedAtom gLine("Line");
std::unique_ptr<CPDLineImplFactory> gFactory;

}  // namespace

bool RegisterLineImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (gFactory == nullptr) gFactory = std::make_unique<CPDLineImplFactory>();
  registry->RegisterImplFactory(gLine.Get(), gFactory.get());
  registry->AddAnnotObserver(&LineObserver());
  return true;
}

bool UnregisterLineImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) {
    gFactory.reset();
    return true;
  }
  registry->RemoveAnnotObserver(&LineObserver());
  if (registry->UnregisterImplFactory(gLine.Get()) == gFactory.get()) gFactory.reset();
  return true;
}

}  // namespace vidadi
