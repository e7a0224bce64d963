/*
 * Reads and writes review states, which are kept as hidden replies carrying a state and the name
 * of its model. CollectStateReplies walks the reply tree into a flat list, and the queries filter
 * that list by model and author, a later reply replacing an earlier one.
 * SetVidadItateForCurrentUser adds a reply or updates one inside a factory batch. It takes the
 * author from the same rule as the current-user queries, so a state that was set is found again
 * under the same name.
 */
#include "model/states/state_replies.h"

#include <algorithm>
#include <set>

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/text/text_string.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"
#include "model/props/property_names.h"
#include "model/states/new_comment_author.h"
#include "string_ids.h"

namespace vidadi {

namespace {

namespace keys = model_keys;

constexpr const char* kActionPlaceholder = "{action}";
constexpr const char* kUserPlaceholder = "{user}";

/// Orders dictionaries as the host compares them, for the set of replies met.
struct ObjectLess {
  bool operator()(ZilObj a, ZilObj b) const { return gHost.zil->CompareObjects(a, b) < 0; }
};
using SeenSet = std::set<ZilObj, ObjectLess>;

/// The registry's object for a host annotation, or null.
CPDAnnot* ModelAnnot(PDAnnot handle) {
  // Validity is checked before the factory sees the handle, so a stale handle gives null here.
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr || handle == nullptr || !gHost.pdModel->AnnotIsValid(handle))
    return nullptr;
  return factory->FindOrCreateAnnot(kNoPageHint, handle);
}

CAgg ReadProperty(CPDAnnot& annot, CachedAtom& key) {
  CAgg value;
  annot.GetProperty(key.Get(), value);
  return value;
}

bool IsEmptyText(CAgg& value) {
  return value.GetKind() == kAggEmpty || TextString::IsEmpty(value.AsTextString());
}

/// The atom a text property names; kNullAtom when empty.
SXAtom AtomOfText(CAgg& value) {
  if (IsEmptyText(value)) return kNullAtom;
  return CHostText(value.AsTextString()).ToAtom();
}

CHostText TextOfAtom(SXAtom atom) {
  return CHostText(gHost.core->AtomText(atom), HostTextForm::kPDFText);
}

/// A reply of the model whose state the model knows.
bool CountsForModel(const StateModel& model, CPDAnnot& reply) {
  CAgg replyModel = ReadProperty(reply, property_names::gStateModel);
  CAgg state = ReadProperty(reply, property_names::gState);
  // An empty state becomes kNullAtom, which StateModelHasState refuses, so such a reply does not
  // count.
  return AtomOfText(replyModel) == model.name() && StateModelHasState(model, AtomOfText(state));
}

// Depth first, each reply before its own replies: if B and C answer A, and D answers B, the list
// is B, D, C. Callers that take the last match rely on this order, which is that of the tree and
// not of the dates.
void WalkStateReplies(PDAnnot annot, StateReplyList& out, SeenSet& seen) {
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(annot);
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot handle = gHost.pdModel->AnnotReplyAt(annot, i);
    if (handle == nullptr || !gHost.pdModel->AnnotIsValid(handle)) continue;
    // Replies that answer each other in a ring are walked once.
    if (!seen.insert(gHost.pdModel->AnnotObject(handle)).second) continue;
    CPDAnnot* reply = ModelAnnot(handle);
    // A reply that is no state reply is passed over with everything below it.
    if (reply == nullptr || !IsStateReply(*reply)) continue;
    out.push_back(reply);
    WalkStateReplies(handle, out, seen);
  }
}

/// The name a reply uses to answer `target`; a comment without one is
/// given one, as every comment made here has.
CAgg ReplyLinkTo(PDAnnot target) {
  CPDAnnot* parent = ModelAnnot(target);
  if (parent == nullptr)
    RaiseHostError(kErrBadParameter, "the comment to reply to is not one of this document's");
  CHostText name;
  parent->GetTextProperty(property_names::gName.Get(), name);
  if (name.IsEmpty()) {
    // The factory is not null here, since ModelAnnot needed it to find the parent.
    AnnotFactory()->AssignUniqueName(parent->GetPageIndex(), target);
    // Read back, as the assigned name is not returned.
    parent->GetTextProperty(property_names::gName.Get(), name);
  }
  if (name.IsEmpty())
    RaiseHostError(kErrBadParameter, "the comment to reply to has no name and none could be given");
  return CAgg(name);
}

}  // namespace

bool IsStateReply(CPDAnnot& reply) {
  // The flag is tested first, so visible replies are turned down without reading properties.
  if ((gHost.pdModel->AnnotFlags(reply.GetAnnotHandle()) & kPDAnnotHidden) == 0) return false;
  CAgg state = ReadProperty(reply, property_names::gState);
  CAgg model = ReadProperty(reply, property_names::gStateModel);
  return !IsEmptyText(state) && !IsEmptyText(model);
}

bool StateModelHasState(const StateModel& model, SXAtom state) {
  const std::vector<SXAtom>& states = model.stateList();
  return state != kNullAtom && std::find(states.begin(), states.end(), state) != states.end();
}

void CollectStateReplies(PDAnnot annot, StateReplyList& out) {
  if (annot == nullptr || !gHost.pdModel->AnnotIsValid(annot)) return;
  // Starts with the comment itself, so a ring that leads back to it does not list it as its own
  // reply.
  SeenSet seen{gHost.pdModel->AnnotObject(annot)};
  WalkStateReplies(annot, out, seen);
}

// Returns a dictionary from author to an array of at most one entry, the author's last reply that
// counts. A caller with several models to ask passes its collected list, which saves walking the
// tree for each; with null the tree is walked here.
CAgg GetStateRepliesByAuthor(const StateModel& model, PDAnnot annot, const TextString* author,
                             const StateReplyList* collected) {
  StateReplyList own;
  if (collected == nullptr) {
    CollectStateReplies(annot, own);
    collected = &own;
  }
  // A null or empty author filters nothing.
  const bool anyAuthor = author == nullptr || TextString::IsEmpty(author);
  CAgg result;
  // Gives the result its kind at once, so that without replies it is still a dictionary.
  result.AsStringDict();
  for (CPDAnnot* reply : *collected) {
    CAgg entry;
    entry.AsAtomDict();
    for (CachedAtom* key : {&property_names::gStateModel, &property_names::gAuthor,
                            &property_names::gState, &property_names::gModDate})
      entry.EntryByAtom(key->Get()) = ReadProperty(*reply, *key);
    CAgg replyAuthor = entry.EntryByAtom(property_names::gAuthor.Get());
    // Replies without an author are grouped under the empty name.
    if (replyAuthor.GetKind() == kAggEmpty)
      replyAuthor = CAgg(CHostText("", HostTextForm::kPDFText));
    // The author's key is made before the filters, so an author whose replies all fail them still
    // appears, with an empty array. Readers must check for that before taking an element.
    CAgg& byAuthor = result.EntryByTextKey(replyAuthor.AsTextString());
    byAuthor.AsArray();
    const bool passes = anyAuthor || TextString::Compare(replyAuthor.AsTextString(), author) == 0;
    if (!passes || !CountsForModel(model, *reply)) continue;
    entry.EntryByAtom(pdf_names::gAnnot.Get()) = CAgg(reply->GetAnnotHandle());
    // Drops the earlier entry, so the last reply that counts is the one left.
    byAuthor.AsArray().Resize(0);
    byAuthor.AsArray().PushBack(std::move(entry));
  }
  return result;
}

CAgg GetVidadItatesByAuthor(const StateModel& model, PDAnnot annot) {
  return GetStateRepliesByAuthor(model, annot, nullptr, nullptr);
}

// Holds one state at most: if the author's replies say first X and then Y, the result is Y alone.
std::vector<SXAtom> GetVidadItatesOfAuthor(const StateModel& model, PDAnnot annot,
                                           const CHostText& author) {
  StateReplyList replies;
  CollectStateReplies(annot, replies);
  std::vector<SXAtom> states;
  for (CPDAnnot* reply : replies) {
    CHostText replyAuthor;
    reply->GetTextProperty(property_names::gAuthor.Get(), replyAuthor);
    if (replyAuthor.Compare(author) != 0 || !CountsForModel(model, *reply)) continue;
    CAgg state = ReadProperty(*reply, property_names::gState);
    states.assign(1, AtomOfText(state));
  }
  // An author with no counting reply is taken to be in the model's default state; a model without
  // a default gives an empty list.
  if (states.empty() && model.defaultState() != kNullAtom) states.push_back(model.defaultState());
  return states;
}

bool AnnotHasStateByAuthor(const StateModel& model, PDAnnot annot, SXAtom state,
                           const CHostText& author) {
  CPDAnnot* commented = ModelAnnot(annot);
  // A comment with a negative page index has no state, not even the default one.
  if (commented == nullptr || commented->GetPageIndex() < 0) return false;
  const std::vector<SXAtom> states = GetVidadItatesOfAuthor(model, annot, author);
  return std::find(states.begin(), states.end(), state) != states.end();
}

// Runs the signing rule on an empty dictionary, so the answer is the name a new reply would be
// signed with.
CHostText GetCurrentStateAuthor(PDDoc doc) {
  CAgg props;
  props.AsAtomDict();
  ApplyAuthorOfNewAnnot(doc, props);
  if (!props.HasEntryByAtom(property_names::gAuthor.Get()))
    return CHostText("", HostTextForm::kPDFText);
  return CHostText(props.EntryByAtom(property_names::gAuthor.Get()).AsTextString());
}

bool AnnotHasStateByCurrentUser(const StateModel& model, PDAnnot annot, SXAtom state) {
  CPDAnnot* commented = ModelAnnot(annot);
  if (commented == nullptr) return false;
  return AnnotHasStateByAuthor(model, annot, state,
                               GetCurrentStateAuthor(commented->GetDocument()));
}

// Looks at the last state of each author in each model, and one that differs from the default is
// enough. The replies are collected once and shared by all models.
bool AnnotHasNonDefaultState(PDAnnot annot, bool includeHidden) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  if (collab == nullptr) return false;
  StateReplyList replies;
  CollectStateReplies(annot, replies);
  for (auto& [name, model] : collab->StateModels()) {
    if (model.hidden() && !includeHidden) continue;
    CAgg byAuthor = GetStateRepliesByAuthor(model, annot, nullptr, &replies);
    for (auto& [author, latest] : byAuthor.AsStringDict()) {
      CAggArray& list = latest.AsArray();
      // Left empty by an author who has no counting reply in this model.
      if (list.empty()) continue;
      CAgg state = list.Back().EntryByAtom(property_names::gState.Get());
      // In a model without a default, any state it knows counts as non-default.
      if (model.defaultState() == kNullAtom || AtomOfText(state) != model.defaultState())
        return true;
    }
  }
  return false;
}

// Keeps every counting reply of all authors, in walk order, where the other queries keep only the
// last.
std::vector<CAgg> GetVidadItateHistory(const StateModel& model, PDAnnot annot) {
  StateReplyList replies;
  CollectStateReplies(annot, replies);
  std::vector<CAgg> history;
  for (CPDAnnot* reply : replies) {
    if (!CountsForModel(model, *reply)) continue;
    CAgg props;
    reply->GetProperties(props, false);
    history.push_back(std::move(props));
  }
  return history;
}

// Returns 1 on success; failures are raised. A model with history gets a new reply each time.
// Without history the author's own last reply of the model is updated, and one is made only if
// there is none.
std::int32_t SetVidadItateForCurrentUser(const StateModel& model, PDAnnot annot, PDPage page,
                                         SXAtom state) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) RaiseHostError(kErrGeneral, "no comments are managed in this document");
  const PDDoc doc = gHost.pdModel->DocOfPage(page);
  factory->BeginBatch(doc);
  // The error is held back so that EndBatch runs on failure too; it is raised again once the batch
  // is closed.
  const std::int32_t error = CatchHostError([&] {
    StateReplyList replies;
    CollectStateReplies(annot, replies);
    PDAnnot target = annot;
    CPDAnnot* updated = nullptr;
    if (!replies.empty() && model.history()) {
      // The new reply answers the last one collected, of whatever model or author, so with R2
      // answering R1 the next one answers R2. With no replies yet it answers the comment itself.
      target = replies.back()->GetAnnotHandle();
    } else if (!replies.empty()) {
      // Readers take the author's last reply of the model; so is it updated.
      const CHostText author = GetCurrentStateAuthor(doc);
      // Runs to the end without stopping at a match, since the last one is wanted.
      for (CPDAnnot* reply : replies) {
        CHostText replyAuthor;
        reply->GetTextProperty(property_names::gAuthor.Get(), replyAuthor);
        CAgg replyModel = ReadProperty(*reply, property_names::gStateModel);
        if (AtomOfText(replyModel) == model.name() && replyAuthor.Compare(author) == 0)
          updated = reply;
      }
    }
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(property_names::gType.Get()) = CAgg(pdf_names::gText.Get());
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(gHost.pdModel->PageNumberOfPage(page));
    props.EntryByAtom(property_names::gState.Get()) = CAgg(TextOfAtom(state));
    props.EntryByAtom(property_names::gStateModel.Get()) = CAgg(TextOfAtom(model.name()));
    // Must come before the contents are built, which quote the author.
    ApplyAuthorOfNewAnnot(doc, props);
    CHostText contents(IDS_ACTION_CONTENT);
    contents.ReplacePlaceholder(kActionPlaceholder, TextOfAtom(state));
    if (props.HasEntryByAtom(property_names::gAuthor.Get()))
      contents.ReplacePlaceholder(
          kUserPlaceholder,
          CHostText(props.EntryByAtom(property_names::gAuthor.Get()).AsTextString()));
    props.EntryByAtom(property_names::gContents.Get()) = CAgg(contents);
    if (updated != nullptr) {
      updated->SetProperties(props, AnnotChange::kRecordAndStamp);
      // Leaves only the lambda; the batch is still ended below.
      return;
    }
    // Made hidden and linked, so that the recorded creation is the whole reply.
    props.EntryByAtom(property_names::gHidden.Get()) = CAgg(true);
    // May give the target a name first, and raises if it cannot, before any reply is made.
    props.EntryByAtom(property_names::gInReplyTo.Get()) = ReplyLinkTo(target);
    if (factory->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp) == nullptr)
      RaiseHostError(kErrGeneral, "the state reply could not be made");
  });
  factory->EndBatch(doc, nullptr, nullptr, false);
  Reraise(error);
  return 1;
}

}  // namespace vidadi
