#pragma once
// Conduit's file system: paths made from a ConduitRequestSpec
// ("EFSOpenData"), opened as HttpRequestFile devices.

#include "verd_types.h"

namespace verdant {

/// The handle of the request file system (registered on first use).
SXFileSys RequestFileSystem();

}  // namespace verdant
