#pragma once
// Shared reviews seen from a review document: joining one (the record made
// and its store bound) and binding the store again when the document opens.
// Main thread only.

#include <string>

#include "verd_types.h"

namespace vidadi {

class CWorkflowInfo;

/// Binds the document to the shared review `reviewID` whose comments live
/// at `source`: an existing record of that review and source is bound
/// again; otherwise (after the user's consent, with `ui`) a new record is
/// made and its store bound. Null when there is no synchronizer or the user
/// declined (then the existing record, if any).
CWorkflowInfo* BindSharedReview(PDDoc doc, const std::string& reviewID, const std::string& source,
                                const std::string& driver, bool ui);

/// A document with a shared-review record opened: its store is bound.
void BindSharedReviewOnOpen(PDDoc doc);

/// Init step: shared-review documents get their store when they open.
bool StartSharedCollab();

}  // namespace vidadi
