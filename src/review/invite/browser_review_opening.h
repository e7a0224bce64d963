#pragma once
// A browser-based review's copy opening: the copy the initiator put at the
// review's web address carries the script "VidadiBrowserReview", which sets
// up the review's comment store and registers the review. Opened from that
// address (the external window's private copy, or a web document opened in
// the window), the script runs again once the window shows the document;
// the review is then recorded for the reader as a browser-based review at
// the address, and the document takes its comment store with the others'
// comments. A copy opened again finds its record and binds the store as it
// opens, through the record's start-up script.
//
// Main thread only.

#include "verd_types.h"

namespace vidadi {

/// The name of the script in the copy's "JavaScript" name tree.
inline constexpr const char* kBrowserReviewCopyScript = "VidadiBrowserReview";

/// Told of every document that opens (the collaboration manager's open
/// handlers): a copy opened from a web address, with the browser review's
/// script and no record yet, gets its script run when its window shows.
void OnBrowserReviewCopyOpened(PDDoc doc);

/// The start-up step that adds the handler.
bool StartBrowserReviewOpening();

}  // namespace vidadi
