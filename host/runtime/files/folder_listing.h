#pragma once
// Folder listings of VerdSupport: every item of a folder, on disk or in a
// driver's file system, handed out one at a time.

#include "verd_files.h"
#include "verd_support_table.h"
#include "verd_types.h"

namespace verdant {

/// The VerdSupport operations (see verd_support_table.h).
VerdFolderListing FirstFolderItem(SXFileSys fileSys, SXPath folder, VerdFileInfo* info,
                                  SXPath* outItem);
bool NextFolderItem(VerdFolderListing listing, VerdFileInfo* info, SXPath* outItem);
void EndFolderListing(VerdFolderListing listing);

}  // namespace verdant
