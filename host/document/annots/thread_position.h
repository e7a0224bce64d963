#pragma once
// CoreTool: where a comment stands in the thread of replies it belongs to.

#include <cstdint>

#include "verd_types.h"

namespace verdant::threads {

/// See CoreTool.GetThreadPosition.
void GetThreadPosition(PDAnnot annot, std::int32_t* index, std::int32_t* count);

}  // namespace verdant::threads
