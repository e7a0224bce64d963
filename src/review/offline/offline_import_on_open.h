#pragma once
// A review document whose local copy was taken offline gets that copy's
// comments when it opens in a window again: forced when the user went back
// online from the copy, else when the copy changed since it was last taken
// in. The user's own comments in the review document make way for the
// copy's, but only once the copy's comments were read.
//
// Main thread only.

#include "verd_types.h"

namespace vidadi {

/// Init step (after the collaboration manager): follows the documents that
/// open and the offline registry's imports.
bool InstallOfflineImportOnOpen();
/// Term step.
bool RemoveOfflineImportOnOpen();

/// The import for a document now in a window (what the opening leads to).
/// Answers whether comments came in.
bool ImportOfflineCopyInto(PDDoc online);

}  // namespace vidadi
