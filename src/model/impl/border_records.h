#pragma once
// The border records of an annotation: its "BS" (or legacy "Border") style
// and its "BE" effect.

#include <array>
#include <cstdint>

#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

inline constexpr std::int32_t kMaxDashCount = 10;

struct BorderStyleRec {
  SXAtom style = kNullAtom;                 // "S" solid, "D" dashed, or any other name as read
  Fixed width{};                            // 1.0 by default
  std::array<Fixed, kMaxDashCount> dash{};  // the first dashCount are used
  std::int32_t dashCount = 0;

  /// Field by field, the unused dash entries included.
  friend bool operator==(const BorderStyleRec&, const BorderStyleRec&) = default;
};

struct BorderEffectRec {
  SXAtom style = kNullAtom;  // "S" none, "C" cloudy
  Fixed intensity{};

  friend bool operator==(const BorderEffectRec&, const BorderEffectRec&) = default;
};

}  // namespace vidadi
