/*
 * Hands the Square and Circle factories to the annotation registry and takes them back under the
 * same subtype atoms.
 */
#include "shape_registration.h"

#include <memory>

#include "cached_atom.h"
#include "pd_annot_factory.h"
#include "pd_circle.h"
#include "pd_square.h"

namespace vidadi {

namespace {

CachedAtom gSquare("Square");
CachedAtom gCircle("Circle");

/// The factory keeps a plain pointer from registration to unregistration.
bool Register(CachedAtom& subtype, std::unique_ptr<CPDAnnotImplFactory> factory) {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  // Ownership is given up only here, once a registry is known to exist; on the early return the
  // unique_ptr still deletes the factory.
  registry->RegisterImplFactory(subtype.Get(), factory.release());
  return true;
}

bool Unregister(CachedAtom& subtype) {
  CPDAnnotFactory* registry = AnnotFactory();
  // No registry means nothing to take back, which counts as success, unlike in Register.
  if (registry == nullptr) return true;
  std::unique_ptr<CPDAnnotImplFactory> factory(registry->UnregisterImplFactory(subtype.Get()));
  return true;
}

}  // namespace

bool RegisterCircleImpl() { return Register(gCircle, std::make_unique<CPDCircleImplFactory>()); }
bool RegisterSquareImpl() { return Register(gSquare, std::make_unique<CPDSquareImplFactory>()); }
bool UnregisterSquareImpl() { return Unregister(gSquare); }
bool UnregisterCircleImpl() { return Unregister(gCircle); }

}  // namespace vidadi
