#pragma once
// The feed panels of the review tracker's feeds: pages that show, for a
// review, its document, kind, initiator, dates, reviewers and comment
// counts with the actions its kind allows; for a server, whether it answers
// and the reviews on it; for an offline copy, where it is and the way back
// online. Their links are the program's own and are followed here.

#include <string>

#include "tracker/feedui/rss_feed_ui.h"

namespace vidadi {

/// Registers the three panels under their UI names (once).
void RegisterReviewPanels();

}  // namespace vidadi
