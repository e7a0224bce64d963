#pragma once
// The types of searchable items plug-ins registered besides page text
// (CoreTool.RegisterSearchObjectType); comments are "Markup".

#include <vector>

#include "verd_panel_record.h"

namespace verdant::search_types {

void RegisterSearchObjectType(const VerdSearchObjectType* type);
/// The registered types, in the order registered.
const std::vector<const VerdSearchObjectType*>& Types();

}  // namespace verdant::search_types
