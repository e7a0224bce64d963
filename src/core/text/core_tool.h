#pragma once
// The "CoreTool" table for text conversions, imported on first use when the
// plug-in does not hold it yet.

#include "coretool_table.h"

namespace vidadi {

/// The table, or null when the host has none.
const CoreToolTable* TextCoreTool();

}  // namespace vidadi
