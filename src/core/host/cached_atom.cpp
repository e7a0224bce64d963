/*
 * Keeps an interned atom; while it is kNullAtom, each Get asks the host again.
 */
#include "core/host/cached_atom.h"

#include "core/host/host_tables.h"

namespace vidadi {

SXAtom CachedAtom::Get() { return atom_ == kNullAtom ? Resolve() : atom_; }

SXAtom CachedAtom::Resolve() {
  atom_ = gHost.core->InternAtom(key_);
  return atom_;
}

}  // namespace vidadi
