#include "cached_atom.h"

#include "host_tables.h"

namespace vidadi {

SXAtom CachedAtom::Get() { return atom_ == kNullAtom ? Resolve() : atom_; }

SXAtom CachedAtom::Resolve() {
  atom_ = gHost.core->InternAtom(key_);
  return atom_;
}

}  // namespace vidadi
