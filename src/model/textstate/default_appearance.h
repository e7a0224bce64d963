#pragma once
// The default appearance ("DA") of a text comment: colour and text-state
// operators and the "Tf" that names the font resource and size, read into a
// record, changed field by field and written back.

#include <cstdint>
#include <string_view>

#include "core/agg/color_value.h"
#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

struct TextString;

struct DefaultAppearance {
  ColorValue strokeColour;      // "RG", "G", "K" (also "R")
  ColorValue fillColour;        // "rg", "g", "k" (also "r"): the text colour
  Fixed charSpacing;            // "Tc"
  Fixed wordSpacing;            // "Tw"
  Fixed horizontalScaling;      // "Tz", in percent
  Fixed leading;                // "TL"
  Fixed rise;                   // "Ts"
  std::int32_t renderMode = 0;  // "Tr"
  Fixed fontSize;               // "Tf", second operand
  SXAtom fontName = kNullAtom;  // "Tf", first operand without its slash

  /// Black in gray for both colours, 100% scaling, 12 points of "Helv".
  void Init();
  /// Appends the "DA" text to `out`: with `onlyNonDefaults` just the values
  /// that differ from Init's, always ending in the "Tf" item.
  void Write(bool onlyNonDefaults, TextString* out) const;
};

/// Resets the record, then applies the operators in order. False when an
/// operator lacks its operands; the record keeps what came before it.
bool ParseDefaultAppearance(std::string_view text, DefaultAppearance& record);
bool ParseDefaultAppearance(const TextString* text, DefaultAppearance& record);

}  // namespace vidadi
