#pragma once
// The review tracker container: the "Reviews" tab of the tracker, with its
// five local feeds (updated reviews, my reviews, reviews I take part in,
// offline copies, review servers). It follows the review records and
// republishes every source once, from one deferred call, after any burst
// of changes.
//
// Owner: the plug-in (made in the init sequence after the registries it
// follows, ended at unload). Main thread only.

#include <string>

namespace vidadi {

bool CreateReviewTrackerContainer();
bool DestroyReviewTrackerContainer();
/// Selects a review's item in the tracker, opening it first when closed.
void ShowReviewInTracker(const std::string& reviewId);

}  // namespace vidadi
