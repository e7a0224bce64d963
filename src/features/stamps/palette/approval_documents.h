#pragma once
// The documents opened since the stamps palette last looked: the first one
// the user received in an approval workflow turns the palette to the
// approval stamps, so that the approver finds them at hand.

namespace vidadi {

/// From start-up until StopWatchingApprovalDocuments.
void WatchApprovalDocuments();
void StopWatchingApprovalDocuments();

}  // namespace vidadi
