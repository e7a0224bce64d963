#pragma once
// Atoms of fixed keys, interned on first use.

#include "verd_types.h"

namespace vidadi {

/// A static cell holding the atom of one constant key. The first Get interns
/// the key through the host; later calls answer the kept atom.
class CachedAtom {
 public:
  constexpr explicit CachedAtom(const char* key) : key_(key) {}

  SXAtom Get();
  const char* key() const { return key_; }

 private:
  SXAtom Resolve();

  const char* key_;
  SXAtom atom_ = kNullAtom;
};

}  // namespace vidadi
