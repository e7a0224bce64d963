#pragma once
// The listing of a review folder that Collab.uriEnumerateFiles hands to
// scripts: an object of class "SharedReview" whose method uriNextFile
// answers the URL of one item after the other. Main thread.

#include <string>

#include "qshft_table.h"

namespace vidadi {

/// A new listing object over the folder of the URI (its share mounted as
/// far as the user allows), held for the caller; null when the engine makes
/// no object. A folder that cannot be reached lists nothing.
QSHFTObject NewFolderListingObject(QSHFTContext engine, const std::string& folderURI);

}  // namespace vidadi
