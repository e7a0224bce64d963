#pragma once
// New PDF stream objects from the bytes of a host stream: the Zil operation
// of the section "streams" (contract in zil_table.h).

#include <cstdint>

#include "verd_types.h"

namespace verdant {

ZilObj NewStreamFromBytes(ZilDoc doc, SXStream source, std::int64_t start, bool encode,
                          ZilObj attributes, ZilObj decodeParms, std::int64_t length);

}  // namespace verdant
