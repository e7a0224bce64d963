#pragma once
// The documents opened since the stamps palette last looked: the first one
// the user received in an approval workflow turns the palette to the
// approval stamps, so that the approver finds them at hand.

#include "verd_types.h"

namespace vidadi {

/// Whether the user received a document for approval. The review code, which keeps the
/// workflows, registers the answer at start-up; until then no document counts.
using ApprovalDocumentTest = bool (*)(PDDoc doc);
void SetApprovalDocumentTest(ApprovalDocumentTest test);

/// From start-up until StopWatchingApprovalDocuments.
void WatchApprovalDocuments();
void StopWatchingApprovalDocuments();

}  // namespace vidadi
