#pragma once
// The initiator's side of an e-mail review when a document opens: a
// reviewer's returned copy is offered for merging into the review's own
// document, which then takes its comments as one undoable step; and an
// approval's own document reports how its approvers decided.
//
// Main thread only.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// Merges the comments of a returned copy into its review's document
/// (opened when it is not). Answers the comments that came in, 0 when
/// there was nothing to merge into, or a negated host error.
std::int32_t MergeReturnedCopy(PDDoc copy);

/// What the opening of a document means for an e-mail review or an
/// approval (the collaboration manager calls it).
void OnReviewDocOpened(PDDoc doc);

/// The approval outcome of the review's own document: 2 when there are
/// approvers and every one approved, 1 when one rejected, 0 otherwise.
std::int32_t ApprovalOutcome(PDDoc doc);

/// The start-up step: the manager learns to merge and to tell.
bool InstallReviewMerge();

}  // namespace vidadi
