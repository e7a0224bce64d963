#pragma once
// The review buttons of the "Commenting" toolbar and the synchronising
// items of the Comments menu. They stay in place for every document and
// show, hide, enable and disable themselves by the front document's
// review: Work Offline and Synchronize for a document whose comments a
// review's store keeps, Go Back Online for an offline copy, Send Comments
// for an e-mail review the user received; Get Latest Comments and Send
// Comments in the menu follow Synchronize.
//
// Main thread only; made by the init sequence, deleted by the term sequence.

#include "review/commands/review_tool_button.h"
#include "verd_types.h"

namespace vidadi {

/// Whether the front document's comments may be synchronised with its
/// review's store: a document that grants changing comments, that the
/// collaboration manager keeps a store for, and that is no shared review
/// (whose own status bar synchronises it).
bool IsReviewSyncAvailable();
/// Whether the document is an offline copy that can go back online.
bool CanGoBackOnline(PDDoc doc);

/// Starts or stops the Synchronize button's send-and-receive animation
/// (nothing before the button is made).
void SetSyncAnimation(bool on);

/// The init and term steps. `first`, when given, makes the toolbar's first button (the Show
/// button, which the comments panel owns).
bool CreateReviewButtons(ReviewButtonMaker first);
bool DestroyReviewButtons();

}  // namespace vidadi
