#pragma once
// Paths kept in cabinets (SXExtra's CabinetPutPath and CabinetGetPath): a
// pointer entry holding the cabinet's own copy of the path and its file
// system, released with the entry.

#include "verd_types.h"

namespace verdant::cabinet_ops {

void PutPath(SXCabinet cabinet, const char* key, SXFileSys fileSys, SXPath path);
/// The cabinet's path (its file system into `outFileSys` when given), or null.
SXPath GetPath(SXCabinet cabinet, const char* key, SXFileSys* outFileSys);

}  // namespace verdant::cabinet_ops
