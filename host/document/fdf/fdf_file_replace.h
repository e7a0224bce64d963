#pragma once
// VerdSupport.ReplaceFile: a whole new file renamed over its target.

#include <cstdint>

#include "verd_types.h"

namespace verdant::fdf {

std::int32_t ReplaceFile(SXFileSys fileSys, SXPath written, SXPath target);

}  // namespace verdant::fdf
