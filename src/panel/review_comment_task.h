#pragma once
// The Comment task button of the window's task bar and its menu.

#include "verd_menus.h"

namespace vidadi {

/// Init step: makes the task (its command is registered with the host).
bool RegisterReviewAndCommentTask();
/// Term step.
bool UnregisterReviewAndCommentTask();

/// Adds the review workflow's items at the end of the task menu each time
/// it opens (the review commands install it; null: none).
using ReviewItemsBuilder = void (*)(VerdMenu menu);
void SetReviewItemsBuilder(ReviewItemsBuilder builder);

}  // namespace vidadi
