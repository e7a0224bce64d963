#pragma once
// PDF stream objects made from open host files: the CoreTool operations of
// the section "files and streams" (contracts in coretool_table.h).

#include <cstdint>

#include "verd_types.h"

namespace verdant {

ZilObj NewStreamFromFile(ZilDoc doc, SXFile file, const SXAtom* filters, std::int32_t filterCount);
ZilObj CompleteStream(ZilObj stream);

}  // namespace verdant
