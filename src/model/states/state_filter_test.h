#pragma once
// The comment filter's review-state rules ask through this whether the
// current user set a state on a comment.

namespace vidadi {

/// Init step: gives the filter its test (after the collaboration manager).
bool InstallStateFilterTest();

}  // namespace vidadi
