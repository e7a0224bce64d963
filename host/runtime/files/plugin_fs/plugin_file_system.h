#pragma once
// File systems that plug-ins add through their records (VerdSupport's
// RegisterFileSystem): each is a driver (file_device.h) whose paths, open
// files and items reach the record's callbacks. A record is called only
// while it is registered and its plug-in is loaded; after that its paths
// and files refuse every operation instead of calling into a plug-in that
// is gone.

#include "verd_file_system_record.h"
#include "verd_types.h"

namespace verdant {

/// The VerdSupport operations (see verd_support_table.h).
SXFileSys RegisterPluginFileSystem(VerdExtension extension, const VerdFileSystemRecord* record);
void UnregisterPluginFileSystem(VerdExtension extension, const VerdFileSystemRecord* record);
SXFileSys FileSystemByName(SXAtom name);

}  // namespace verdant
