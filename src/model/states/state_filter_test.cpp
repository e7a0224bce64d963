/*
 * Hands the comment filter a function that looks up the state model by name and asks the state
 * replies about the current user.
 */
#include "model/states/state_filter_test.h"

#include "core/review/comment_access.h"
#include "model/filter/pd_annot_filter_rules.h"
#include "model/pd_annot.h"
#include "model/states/state_replies.h"

namespace vidadi {

namespace {

bool CurrentUserHasState(CPDAnnot& annot, SXAtom modelName, SXAtom state) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  StateModel* model = collab != nullptr ? collab->FindStateModel(modelName) : nullptr;
  // Without a collaboration manager or a model of that name, the answer is no.
  return model != nullptr && AnnotHasStateByCurrentUser(*model, annot.GetAnnotHandle(), state);
}

}  // namespace

bool InstallStateFilterTest() {
  SetReviewStateTest(&CurrentUserHasState);
  return true;
}

}  // namespace vidadi
