/*
 * Installs the review-state test, which finds a state model by name and asks it about the current
 * user's state on an annotation.
 */
#include "state_filter_test.h"

#include "collab_mgr.h"
#include "pd_annot.h"
#include "pd_annot_filter_rules.h"
#include "state_replies.h"

namespace vidadi {

namespace {

bool CurrentUserHasState(CPDAnnot& annot, SXAtom modelName, SXAtom state) {
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  // Without a manager or a matching model the answer is false.
  StateModel* model = collab != nullptr ? collab->FindStateModel(modelName) : nullptr;
  return model != nullptr && AnnotHasStateByCurrentUser(*model, annot.GetAnnotHandle(), state);
}

}  // namespace

bool InstallStateFilterTest() {
  SetReviewStateTest(&CurrentUserHasState);
  return true;
}

}  // namespace vidadi
