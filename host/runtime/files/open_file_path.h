#pragma once
// The path an open file was opened at.

#include "verd_types.h"

namespace verdant {

/// VerdSupport.OpenFilePath (see verd_support_table.h).
SXPath OpenFilePath(SXFile file);

}  // namespace verdant
