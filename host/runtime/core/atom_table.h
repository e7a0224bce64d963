#pragma once
// Atoms: interned names, 32 bits, never released.

#include <string_view>

#include "verd_types.h"

namespace verdant {

/// The atom of a name, interning it when new.
SXAtom InternAtom(std::string_view name);
/// The atom of a name that is interned already, or kNullAtom.
SXAtom FindAtom(std::string_view name);
/// The name of an atom, valid until the process ends. Raises
/// kErrBadParameter for an atom that was never interned.
const char* AtomText(SXAtom atom);

}  // namespace verdant
