#pragma once
// The review items of the Review & Comment menu: sending one's comments
// back to the initiator of an e-mail review, merging a returned copy,
// inviting more reviewers and reminding them. Each item shows only for
// the documents it can act on.
//
// Main thread only; the items are made anew each time the menu opens.

#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

/// Adds the items at the end of the menu.
void AddReviewWorkflowMenuItems(VerdMenu menu);
/// The task menu's review part, then summaries, the tracker and how-to (the start-up hands it
/// to the Review & Comment task menu).
void AddTaskReviewItems(VerdMenu menu);
/// The Comments menu's "Vidadi:SendReviewReminder", which the tracker's
/// reminder link runs (and scripts by name), shown for e-mail reviews the
/// user started.
void AddCommentsMenuReminder();

/// The actions, for the front document (also reached as commands).
void SendCommentsToAuthor();
void SendReviewReminder();
/// The reminder for a document: mailed to everyone its record invited (the
/// user sees the mail first); said to the user when nobody was invited.
void SendReviewReminderFor(PDDoc doc);
/// Registers the "SendReviewReminder" command (scripts, batch runs), which
/// reminds the invitees of the command's document.
bool RegisterReminderCommand();
void MergeFrontCopy();
void InviteOthers();

/// Whether the front document is the user's copy of an e-mail review they
/// received, started, or a returned copy of one.
bool IsReceivedEmailReview(PDDoc doc);
bool IsStartedEmailReview(PDDoc doc);
bool IsReturnedEmailCopy(PDDoc doc);

}  // namespace vidadi
