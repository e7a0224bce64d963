#pragma once
// The Comment task button of the window's task bar and its menu.

namespace vidadi {

/// Init step: makes the task (its command is registered with the host).
bool RegisterReviewAndCommentTask();
/// Term step.
bool UnregisterReviewAndCommentTask();

}  // namespace vidadi
