/*
 * Registers a comment state model at start-up, removes it at shutdown, and in between sets single
 * comments to its pending state. Marking looks the model up by the atom it was registered under,
 * so it has an effect only between those two calls.
 */
#include "features/migrate/migration_states.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "model/states/state_replies.h"
#include "string_ids.h"

namespace vidadi {

namespace {

CachedAtom& gModel = pdf_names::gMigrationStatus;
CachedAtom& gNone = pdf_names::gMigrationNone;
CachedAtom& gPending = pdf_names::gMigrationPending;
CachedAtom& gConfirmed = pdf_names::gMigrationConfirmed;

// Builds a dictionary keyed by state atom. Each value is itself a dictionary whose "Name" holds
// the text for a string id, so a new state needs one more row here.
CAgg MigrationStates() {
  CAgg states;
  states.AsAtomDict();
  const struct {
    CachedAtom& state;
    StringId name;
  } rows[] = {{gNone, IDS_MIGRATION_MODEL_NONE},
              {gPending, IDS_MIGRATION_MODEL_PENDING},
              {gConfirmed, IDS_MIGRATION_MODEL_ACCEPTED}};
  for (const auto& row : rows) {
    CAgg& entry = states.EntryByAtom(row.state.Get());
    entry.AsAtomDict();
    entry.EntryByName("Name") = CAgg(CHostText(row.name));
  }
  return states;
}

}  // namespace

bool RegisterMigrationStates() {
  CVXCommentAccess* mgr = CVXCommentAccess::Get();
  // Without a comment manager there is nothing to register with, and false reports that;
  // unregistering answers true either way.
  if (mgr == nullptr) return false;
  mgr->AddStateModel(StateModel(gModel.Get(), CHostText(IDS_MIGRATION_MODEL), MigrationStates(),
                                gNone.Get(), {.history = true}));
  return true;
}

bool UnregisterMigrationStates() {
  if (CVXCommentAccess* mgr = CVXCommentAccess::Get()) mgr->RemoveStateModel(gModel.Get());
  return true;
}

void MarkMigrationPending(CPDAnnot& annot) {
  CVXCommentAccess* mgr = CVXCommentAccess::Get();
  const StateModel* model = mgr != nullptr ? mgr->FindStateModel(gModel.Get()) : nullptr;
  if (model == nullptr) return;
  // The scoped page has to stay alive across the next call, which works on its raw handle.
  const ScopedPDPage page = annot.AcquirePage();
  SetVidadItateForCurrentUser(*model, annot.GetAnnotHandle(), page.get(), gPending.Get());
}

}  // namespace vidadi
