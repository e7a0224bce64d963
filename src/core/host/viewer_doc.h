#pragma once
// The viewer document of a model document, asked of the host.

#include "verd_types.h"

namespace vidadi {

/// The viewer document that shows `doc`; null for null, and when no window
/// shows it (the host answers that by raising, which is no failure here).
VXDoc ViewerDocOf(PDDoc doc);

}  // namespace vidadi
