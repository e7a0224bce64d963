#pragma once
// What a review's document does as it opens and as comments come into it:
// the review's toolbars show (when the user's Reviewing preference says
// so), a received e-mail review shows its how-to page, and comments placed
// into an e-mail review are reported once the import is over.
//
// Main thread only. Installed by the init sequence, taken out by the term
// sequence.

namespace vidadi {

bool InstallReviewDocOpenHandlers();
bool RemoveReviewDocOpenHandlers();

}  // namespace vidadi
