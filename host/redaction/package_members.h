#pragma once
// The PDF documents a package carries as embedded files, opened one at a
// time so that their redaction marks can be applied, and written back.

#include <cstdint>

#include "coretool_table.h"

namespace verdant::redaction {

/// CoreTool.IsPackageDoc and CoreTool.UpdatePackageMembers (see
/// coretool_table.h).
bool IsPackageDoc(PDDoc doc);
std::int32_t UpdatePackageMembers(PDDoc package, bool (*proc)(PDDoc member, void* clientData),
                                  void* clientData);

}  // namespace verdant::redaction
