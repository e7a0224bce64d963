#pragma once
// Whether the user takes part in any shared review: the synchronizer is
// started early for one, since its comment feeds are to be brought in.
// Main thread only.

namespace vidadi {

/// True when a review record of a shared review exists (the search stops
/// at the first).
bool AnySharedReviewRecords();

}  // namespace vidadi
