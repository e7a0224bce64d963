#pragma once
// Colour values as content operators and PDF arrays, and between spaces.

#include <cstdint>
#include <string>

#include "core/agg/color_value.h"
#include "verd_types.h"

namespace vidadi {

/// The colour-setting operator without a line feed ("0.5 g", "1 0 0 RG",
/// "0 0 0 1 k"); RGB with three equal components takes the gray form; empty
/// for none or an unknown space.
std::string ToOperator(const ColorValue& color, bool stroke);

/// A new direct array of 1, 3 or 4 numbers (empty for none).
ZilObj ToZilArray(ZilDoc doc, const ColorValue& color);
/// Reads an array of 1, 3 or 4 numbers (another length gives none); answers
/// null and leaves `out` alone when the object is no array.
ColorValue* FromZilArray(ZilObj array, ColorValue& out);

bool IsSpace(const ColorValue& color, std::uint8_t space);
/// Converts in place; false (and unchanged) for an unknown target space.
bool ConvertTo(ColorValue& color, std::uint8_t target);
/// The colour as 0..255 RGB, rounded half up; false when it cannot convert.
bool GetRGB8(const ColorValue& color, std::uint16_t& red, std::uint16_t& green,
             std::uint16_t& blue);

}  // namespace vidadi
