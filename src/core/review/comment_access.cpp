/*
 * Holds the pointer to the registered implementation and the map of state models by name; Get()
 * answers null until Register has been called.
 */
#include "core/review/comment_access.h"

namespace vidadi {

namespace {

CVXCommentAccess* gAccess = nullptr;

}  // namespace

CVXCommentAccess* CVXCommentAccess::Get() { return gAccess; }

void CVXCommentAccess::Register(CVXCommentAccess* access) { gAccess = access; }

void CVXCommentAccess::AddStateModel(StateModel model) {
  // Taken before the model is moved into the map.
  const SXAtom name = model.name();
  stateModels_.insert_or_assign(name, std::move(model));
}

bool CVXCommentAccess::RemoveStateModel(SXAtom name) { return stateModels_.erase(name) != 0; }

// The pointer stays good while other models come and go. Replacing this model assigns into the
// same entry, and removing it ends the pointer.
StateModel* CVXCommentAccess::FindStateModel(SXAtom name) {
  const auto found = stateModels_.find(name);
  return found != stateModels_.end() ? &found->second : nullptr;
}

}  // namespace vidadi
