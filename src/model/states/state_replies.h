#pragma once
// Review states of comments. A state lives in the document as a hidden
// "Text" reply of the comment (a state reply) whose "state" and
// "stateModel" texts say which state of which model its author set.
// Replies are walked depth first in the host's order; in a model with
// history each new state reply answers the previous one, so the last one
// in walk order is the newest.

#include <cstdint>
#include <vector>

#include "core/agg/agg.h"
#include "core/review/state_model.h"
#include "core/text/host_text.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class TextString;

using StateReplyList = std::vector<CPDAnnot*>;

bool StateModelHasState(const StateModel& model, SXAtom state);

/// A hidden reply that carries a state and its model.
bool IsStateReply(CPDAnnot& reply);

/// Appends the state replies of the annotation in walk order. A reply met
/// twice (a cycle of replies) is not walked again.
void CollectStateReplies(PDAnnot annot, StateReplyList& out);

/// A string dictionary keyed by author: each value an array holding at
/// most the author's last state reply of the model, as {"stateModel",
/// "author", "state", "modDate", "Annot"}. Authors whose replies are all of
/// other models are listed with an empty array. A null or empty `author`
/// lets every author through; a null `collected` collects the replies.
CAgg GetStateRepliesByAuthor(const StateModel& model, PDAnnot annot, const TextString* author,
                             const StateReplyList* collected);
CAgg GetVidadItatesByAuthor(const StateModel& model, PDAnnot annot);

/// The author's current state, else the model's default, else nothing.
std::vector<SXAtom> GetVidadItatesOfAuthor(const StateModel& model, PDAnnot annot,
                                           const CHostText& author);
bool AnnotHasStateByAuthor(const StateModel& model, PDAnnot annot, SXAtom state,
                           const CHostText& author);
/// The author a new comment of the document gets.
CHostText GetCurrentStateAuthor(PDDoc doc);
bool AnnotHasStateByCurrentUser(const StateModel& model, PDAnnot annot, SXAtom state);
/// Whether any author's current state in any model (hidden ones only with
/// `includeHidden`) differs from that model's default.
bool AnnotHasNonDefaultState(PDAnnot annot, bool includeHidden);
/// The properties of every state reply of the model, in walk order.
std::vector<CAgg> GetVidadItateHistory(const StateModel& model, PDAnnot annot);

/// Sets the current user's state of the annotation on its acquired page:
/// a new state reply, or in a model without history the user's last one
/// updated. The change is one batch of the document; host errors travel
/// on after the batch is closed. Answers 1.
std::int32_t SetVidadItateForCurrentUser(const StateModel& model, PDAnnot annot, PDPage page,
                                         SXAtom state);

}  // namespace vidadi
