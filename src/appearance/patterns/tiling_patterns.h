#pragma once
// Uncoloured tiling patterns (the squiggly wave and four hatches) kept in a
// document's resources, and the pattern colour spaces that paint them: a
// fill selects "Pattern+<base>" with "cs", then the colour and the pattern
// name with "scn".

#include "verd_types.h"

namespace vidadi {

/// A new pattern stream stored under `name` in the resources' "Pattern"
/// dictionary; the null object for an unknown name or when the host fails.
ZilObj CreateTilingPattern(ZilObj resources, SXAtom name);
/// The resources' pattern of that name, or the null object.
ZilObj FindTilingPattern(ZilObj resources, SXAtom name);
/// A new [/Pattern /<base>] stored as "Pattern+<base>" in "ColorSpace".
ZilObj CreatePatternColorSpace(ZilObj resources, SXAtom base);
/// The resources' colour space of that name, or the null object.
ZilObj FindPatternColorSpace(ZilObj resources, SXAtom name);
/// The stored "Pattern+<base>", made when absent.
ZilObj GetPatternColorSpace(ZilObj resources, SXAtom base);
/// The atom of "Pattern+" and the base's name.
SXAtom PatternColorSpaceName(SXAtom base);

}  // namespace vidadi
