#pragma once
// Temporary files that documents are opened from (a copy carried inside a
// review package, a document made from a script's stream): each goes once
// its document closes, with the private folder it was made in, so that the
// temporary folder keeps nothing of a session after it. A file the user saved
// into since (its size or time changed) is the user's and stays.
//
// Main thread only (the host's notifications come there).

#include <string>

#include "verd_types.h"

namespace vidadi {

/// Removes `path` when `doc` closes (and its folder too, when
/// `withFolder`: the folder was made for it alone); also as the plug-in
/// ends for a document still open then. The file is judged by its size and
/// time now.
void RemoveWhenDocumentCloses(PDDoc doc, const std::string& path, bool withFolder);

/// The files waiting for their documents to close (for tests).
std::size_t TempDocumentCopiesWaiting();

}  // namespace vidadi
