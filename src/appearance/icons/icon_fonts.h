#pragma once
// The standard font resources an icon's form names (its font set).

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// For each bit of the font set (0x1 "TiRo" up to 0x8000 "KaMi"): puts the
/// font under its short name into the "Font" dictionary of `resources` and,
/// for the first, "Text" at the front of "ProcSet". The font is the one the
/// document's form resources hold under that name, made there when absent.
void AddIconFontResources(ZilDoc doc, ZilObj resources, std::uint32_t fontSet);

}  // namespace vidadi
