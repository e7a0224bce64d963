#pragma once
// The commands that "verdant:" links reach: "Review" acts on a review
// record or an offline copy by its ID ("open", "type", "remove",
// "preference", "invite", "emailAllReviewers", "initiate"), "Inbox" on the
// feeds of the synchronizer ("addFeed", "updateFeed", "removeFeed",
// "convert", "selectFeed", "container"). Several keys of one link all act,
// in that order. Main thread only.

#include "review/links/link_command.h"

namespace vidadi {

/// The init step: registers both commands with the host.
bool RegisterReviewLinkCommands();
/// The term step: a feed conversion still waiting for its feed stops (the
/// commands themselves stay with the host).
bool StopReviewLinkCommands();

/// The work of the two commands (also what a test runs directly).
VerdCommandStatus RunReviewCommand(const LinkParams& params);
VerdCommandStatus RunInboxCommand(const LinkParams& params);

}  // namespace vidadi
