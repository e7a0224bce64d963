/*
 * Lets scripts set and read the review state of a comment. Both entry points turn `self` into its
 * CPDAnnot, parse their arguments into engine values and look the model up by name through the
 * shared comment access. Setting then records a state for the current user, while reading builds
 * an array with one entry for each matching author. A failed model lookup raises its script error
 * where it happens, so the entry points just return false after it.
 */
#include "script/annots/annot_state_methods.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/script/annot_script_errors.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/text_string.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "script/annots/aes_annot.h"
#include "script/annots/annot_access.h"
#include "string_ids.h"

namespace vidadi {

namespace {

constexpr std::size_t kMessageSize = 256;

// Treats undefined and null alike, as an argument left out; an empty string still counts as given.
bool IsGiven(const CQS::Val& value) {
  const QSHFTValueType type = value.GetType();
  return type != kQSHFTUndefined && type != kQSHFTNull;
}

/// The registered model a script names, or error 14 under `where`.
StateModel* ModelNamed(QSHFTContext engine, const char* where, const CQS::Val& name) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  CHostText text = name.GetText();
  StateModel* model = collab != nullptr ? collab->FindStateModel(text.ToAtom()) : nullptr;
  // A missing comment access ends the same way as an unknown name: null, with the error already
  // raised here, so callers only pass the failure on.
  if (model == nullptr) {
    char message[kMessageSize];
    CopyLocalizedString(IDS_UNKNOWN_STATE_TYPE, message, sizeof message);
    ThrowAnnotScriptError(engine, where, kAnnotErrFailed, message);
  }
  return model;
}

}  // namespace

bool TransitionToState(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kWhere = "transitionToState";
  CPDAnnot* annot = CAESAnnot::AnnotOf(self);
  // Access is checked before the arguments are parsed, so a refused call fails the same way
  // whatever it was given.
  if (!CheckAnnotAccess(annot, AnnotAccess::kTransition, nullptr))
    return ThrowAnnotScriptError(engine, kWhere, kAnnotErrRefused);
  const CQS::Val modelName(engine);
  const CQS::Val stateName(engine);
  QSHFTArgSpec specs[] = {{"cStateType", kQSHFTString, kQSHFTOptionalArg, modelName.handle()},
                          {"cState", kQSHFTString, kQSHFTOptionalArg, stateName.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseAnnotArguments(engine, kWhere, args, specs)) return false;
  // Both arguments are declared optional, and a call that lacks either one succeeds without
  // changing anything.
  if (!IsGiven(modelName) || !IsGiven(stateName)) return true;
  const StateModel* model = ModelNamed(engine, kWhere, modelName);
  if (model == nullptr) return false;
  CHostText state = stateName.GetText();
  const ScopedPDPage page = annot->AcquirePage();
  SetVidadItateForCurrentUser(*model, annot->GetAnnotHandle(), page.get(), state.ToAtom());
  return true;
}

bool GetStateInModel(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                     void*) {
  constexpr const char* kWhere = "getStateInModel";
  CPDAnnot* annot = CAESAnnot::AnnotOf(self);
  if (annot == nullptr) return ThrowAnnotScriptError(engine, kWhere, kAnnotErrGone);
  const CQS::Val modelName(engine);
  const CQS::Val user(engine);
  QSHFTArgSpec specs[] = {{"cStateType", kQSHFTString, 0, modelName.handle()},
                          {"cUser", kQSHFTString, kQSHFTOptionalArg, user.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseAnnotArguments(engine, kWhere, args, specs)) return false;
  StateModel* model = ModelNamed(engine, kWhere, modelName);
  if (model == nullptr) return false;
  const ScopedPDPage page = annot->AcquirePage();
  CAgg byAuthor = GetVidadItatesByAuthor(*model, annot->GetAnnotHandle());
  const CTextStringPtr wanted(IsGiven(user) ? TextString::FromHostText(user.GetText().get())
                                            : nullptr);
  CAgg states;
  // Makes the value an array up front, so that a comment without matching replies yields an empty
  // array and not an empty value.
  states.AsArray();
  // With cUser given only that author passes; without it `wanted` is null and each author with a
  // reply is listed.
  for (auto& [author, latest] : byAuthor.AsStringDict()) {
    if (wanted && TextString::Compare(author.get(), wanted.get()) != 0) continue;
    CAggArray& list = latest.AsArray();
    if (list.empty()) continue;
    // Only the first reply of an author is reported, which is why empty lists are skipped before
    // this index.
    CAgg& reply = list[0];
    CAgg entry;
    entry.AsAtomDict();
    for (CachedAtom* key : {&property_names::gAuthor, &property_names::gState,
                            &property_names::gStateModel, &property_names::gModDate})
      entry.EntryByAtom(key->Get()) = reply.EntryByAtom(key->Get());
    // The display name is not copied from the reply: the state text becomes an atom and the model
    // supplies the string for it.
    CHostText stateText(reply.EntryByAtom(property_names::gState.Get()).AsTextString());
    entry.EntryByAtom(pdf_names::gName.Get()) = CAgg(model->GetCAggStringAt(stateText.ToAtom()));
    states.AsArray().PushBack(std::move(entry));
  }
  states.ConvertLowLevelLeaves();
  CAggToQSValue(result, states);
  return true;
}

}  // namespace vidadi
