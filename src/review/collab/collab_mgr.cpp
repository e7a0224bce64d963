/*
 * Keeps, per document, who the commenting user is, which rights that user has and which comment
 * store is bound, and decides from these whether an edit to a comment may go ahead. One global
 * manager is created at start-up and reached through Get(), which the callbacks handed to other
 * modules also go through. State sits in maps keyed by PDDoc, and the presence of an
 * unsent-changes entry, not its value, makes a collaboration document. Explicitly stored answers
 * come first, then the record of an offline copy, then a default. ForgetDocument must run when a
 * document closes, since the keys are bare handles.
 */
#include "review/collab/collab_mgr.h"
#include "review/collab/sync_button_animation.h"

#include <algorithm>

#include "review/comparison/comment_store.h"
#include "review/workflow/doc_data_store.h"
#include "review/workflow/review_author_label.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/review/pd_offline_mgr.h"
#include "core/text/string_resources.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "string_ids.h"
#include "ui/propbar/props_toolbar.h"

namespace vidadi {

namespace {

// Set by CreateInstance and cleared by DestroyInstance. Code reached through callbacks reads it
// with Get() and has to handle null.
CVXCollabMgr* gCollabMgr = nullptr;

constexpr std::int32_t kLoginNameField = 0;
constexpr const char* kToolsShownPref = "showAnnotToolsWhenNoCollab";

// Flag bits of a property-edit test.
constexpr std::uint32_t kEditAnyValue = 1u << 0;
constexpr std::uint32_t kEditNeedsState = 1u << 2;

/// The offline registry's record of the document when it is an offline
/// copy (or, in the review repository, an online one) matched by its ID
/// string; null otherwise.
SXCabinet IdentityRecordOf(PDDoc doc) {
  // The flags start at zero, so a lookup that reports no match gives null. A record matched by
  // something other than the ID string is dropped as well, which keeps a weaker match from
  // granting an identity or rights.
  if (doc == nullptr) return nullptr;
  const CPDOfflineMgr& registry = CPDOfflineMgr::Get();
  std::uint32_t flags = 0;
  const SXCabinet record = registry.FindRecord(doc, registry.IsOnHearthFileSys(doc), &flags);
  return (flags & kMatchIDString) != 0 ? record : nullptr;
}

/// The name the review document signed with when it was taken offline;
/// empty when the record keeps none.
CHostText OfflineUserNameOf(SXCabinet record) {
  // Accepting a null record lets callers pass the result of IdentityRecordOf straight in. A
  // missing record and a record without a name both come out as empty text.
  if (record == nullptr) return {};
  const SXText kept = gHost.sxExtra->CabinetGetText(record, kOfflineUserNameKey);
  return kept == nullptr ? CHostText() : CHostText::Adopt(kept);
}

/// Whether the document is in an e-mail review or an approval.
bool SignsWithReviewLabel(PDDoc doc) {
  // HasInstance is tested first so that asking this question does not reach for a registry that is
  // not there.
  if (doc == nullptr || !CWorkflowMgr::HasInstance()) return false;
  const CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  return info != nullptr && (info->GetWorkflowType() == WorkflowType::kEmail ||
                             info->GetWorkflowType() == WorkflowType::kApproval);
}

// Only tests carrying kEditNeedsState look at the state. With flags 5 (both bits) and state 0 the
// edit is refused, whatever the key or value.
bool EditRefusedWithoutState(std::int16_t state, std::uint32_t flags) {
  return state == 0 && (flags & kEditNeedsState) != 0;
}

// A value of 0 is always editable; another value needs kEditAnyValue. Value 3 with flags 4 is
// refused, while value 3 with flags 5 passes, provided the state test passed before.
bool OtherKeyEditable(std::int16_t value, std::uint32_t flags) {
  return value == 0 || (flags & kEditAnyValue) != 0;
}

bool GenericEditProc(SXAtom key, std::uintptr_t, std::int16_t value, std::int16_t state,
                     std::uint32_t flags) {
  if (EditRefusedWithoutState(state, flags)) return false;
  // Without a document, privacy follows the document in front.
  if (key == pdf_names::gPrivacy.Get()) {
    // Null is looked up like any other key, so this is true only when SetPrivateVidadiAllowed was
    // called with a null document and true. With no manager the answer is false.
    const CVXCollabMgr* mgr = CVXCollabMgr::Get();
    return mgr != nullptr && mgr->ArePrivateVidadiAllowed(nullptr);
  }
  return OtherKeyEditable(value, flags);
}

// Handed out by GetPrivacyEditProc only after the document was found to allow private comments, so
// the privacy key passes here without asking the manager again. The state test still comes first
// and can refuse it.
bool PermissiveEditProc(SXAtom key, std::uintptr_t, std::int16_t value, std::int16_t state,
                        std::uint32_t flags) {
  if (EditRefusedWithoutState(state, flags)) return false;
  if (key == pdf_names::gPrivacy.Get()) return true;
  return OtherKeyEditable(value, flags);
}

/// The named state entries of a model: atom -> {"Name": display text}.
struct StateRow {
  // The state string becomes the atom that identifies the state, while the name is only the
  // localized text shown for it. Changing the string changes the identity of the state.
  const char* state;
  StringId name;
};

CAgg StatesOf(std::initializer_list<StateRow> rows) {
  CAgg states;
  states.AsAtomDict();
  for (const StateRow& row : rows) {
    // The reference points into the dictionary being built, so the nested dictionary is filled in
    // place and needs no copying back.
    CAgg& entry = states.EntryByAtom(gHost.core->InternAtom(row.state));
    entry.AsAtomDict();
    entry.EntryByName("Name") = CAgg(CHostText(row.name));
  }
  return states;
}

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

/// The models the comments panel, the handlers and scripts use by name.
void RegisterBuiltInModels(CVXCollabMgr& mgr) {
  // The last atom is the model's default state and matches one of the rows listed above it. The
  // atoms are the names other code looks up, so they stay fixed while the display texts come from
  // string resources.
  mgr.AddStateModel(StateModel(Atom("Review"), CHostText(IDS_ACTION_REVIEW),
                               StatesOf({{"None", IDS_STATE_NONE},
                                         {"Accepted", IDS_STATE_ACCEPT},
                                         {"Rejected", IDS_STATE_REJECT},
                                         {"Cancelled", IDS_STATE_CANCELLED},
                                         {"Completed", IDS_STATE_COMPLETED}}),
                               Atom("None"), {.history = true}));
  // The check mark of the comments panel: out of menus, no history.
  mgr.AddStateModel(
      StateModel(Atom("Marked"), CHostText(IDS_ACTION_MARKED),
                 StatesOf({{"Marked", IDS_STATE_MARKED}, {"Unmarked", IDS_STATE_UNMARKED}}),
                 Atom("Unmarked"), {.hidden = true}));
  // An approver's decision, kept on the approver's status marker: out of
  // menus (the approval toolbar sets it), with history.
  mgr.AddStateModel(StateModel(Atom("ApprovalStatus"), CHostText(IDS_ACTION_APPROVAL),
                               StatesOf({{"None", IDS_STATE_NONE},
                                         {"Approve", IDS_STATE_APPROVAL_CONFIRM},
                                         {"Reject", IDS_STATE_APPROVAL_DENY}}),
                               Atom("None"), {.hidden = true, .history = true}));
}

}  // namespace

CVXCollabMgr::CVXCollabMgr() {
  RegisterNotices();
  // The test captures nothing and asks Get() each time, so it answers false while no manager is
  // set instead of holding on to a particular object.
  CVidadItore::SetAdminTest([](PDDoc doc) {
    const CVXCollabMgr* mgr = CVXCollabMgr::Get();
    return mgr != nullptr && mgr->HasAdminPrivileges(doc);
  });
}

// Takes back both hooks the constructor installed, before the members they rely on are destroyed.
CVXCollabMgr::~CVXCollabMgr() {
  CVidadItore::SetAdminTest(nullptr);
  UnregisterNotices();
}

// Removing first keeps the list free of duplicates, so an observer is told once per change. The
// list holds bare pointers and does not own them: an observer has to be removed before it is
// destroyed.
void CVXCollabMgr::AddObserver(CVXCollabMgrObserver* observer) {
  RemoveObserver(observer);
  observers_.push_back(observer);
}

// Tell walks a copy of the list, so removing an observer during a notification takes effect from
// the next one, not the one under way.
void CVXCollabMgr::RemoveObserver(CVXCollabMgrObserver* observer) {
  const auto found = std::find(observers_.begin(), observers_.end(), observer);
  if (found != observers_.end()) observers_.erase(found);
}

bool CVXCollabMgr::SetStoreSettings(const std::string& kind, const std::string& settings) {
  // Observers are told only after the registry took the settings, so they can read the new values
  // back from it. A refused kind tells nobody.
  if (!storeKinds_.SetSettings(kind, settings)) return false;
  Tell([&](CVXCollabMgrObserver& observer) { observer.OnStoreSettingsChanged(kind); });
  return true;
}

bool CVXCollabMgr::SetDefaultStoreKind(const std::string& kind) {
  if (!storeKinds_.SetDefaultKind(kind)) return false;
  Tell([&](CVXCollabMgrObserver& observer) { observer.OnDefaultStoreChanged(); });
  return true;
}

std::unique_ptr<CVidadItore> CVXCollabMgr::CreateStore(const std::string& kind, PDDoc doc,
                                                       const std::string& user) {
  // An unknown kind and a kind registered without a creator both give null. The new store is not
  // bound to the document; that takes a separate call such as SetDocStoreEntry.
  StoreKind* entry = storeKinds_.Find(kind);
  if (entry == nullptr || !entry->create) return nullptr;
  return std::unique_ptr<CVidadItore>(entry->create(kind, doc, user));
}

// The pointer is borrowed. It stops being valid when SetDocStoreEntry replaces or removes the
// store, or when ForgetDocument drops the document.
CVidadItore* CVXCollabMgr::GetStoreForDoc(PDDoc doc) const {
  const auto found = stores_.find(doc);
  return found == stores_.end() ? nullptr : found->second.get();
}

void CVXCollabMgr::SetDocStoreEntry(PDDoc doc, std::unique_ptr<CVidadItore> store) {
  if (store)
    stores_[doc] = std::move(store);
  else
    stores_.erase(doc);
}

// The count allows nested calls: after two EnterStoreCall and one LeaveStoreCall it is 1, and the
// document still counts as being in a call.
bool CVXCollabMgr::IsInStoreCall(PDDoc doc) const {
  const auto found = storeCalls_.find(doc);
  return found != storeCalls_.end() && found->second > 0;
}

void CVXCollabMgr::LeaveStoreCall(PDDoc doc) {
  const auto found = storeCalls_.find(doc);
  // The entry goes when the count reaches zero. A leave without an entry is ignored, which covers
  // a document forgotten while its store call was still running.
  if (found != storeCalls_.end() && --found->second <= 0) storeCalls_.erase(found);
}

void CVXCollabMgr::LeaveScriptAwait(PDDoc doc) {
  const auto found = scriptAwaits_.find(doc);
  // Erasing at zero matters here, because IsScriptAwaitingStore tests only whether an entry
  // exists. An entry left at 0 would keep answering true.
  if (found != scriptAwaits_.end() && --found->second <= 0) scriptAwaits_.erase(found);
}

bool CVXCollabMgr::CreateInstance() {
  // A repeated call succeeds without making a second manager or registering the models and hooks
  // again.
  if (gCollabMgr != nullptr) return true;
  gCollabMgr = new CVXCollabMgr();
  // The models go in before Register publishes the manager, so whoever reaches it that way finds
  // them present.
  RegisterBuiltInModels(*gCollabMgr);
  Register(gCollabMgr);
  SetBrowserInfoSource([](PDDoc doc) {
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    if (mgr == nullptr) return BrowserReviewInfo{};
    return BrowserReviewInfo{mgr->GetCommentsURL(doc), mgr->GetTrackerUI(doc)};
  });
  return true;
}

bool CVXCollabMgr::DestroyInstance() {
  // The outside references are withdrawn first: the browser source, then the registered comment
  // access. Only then is the object they lead to deleted.
  SetBrowserInfoSource(nullptr);
  if (gCollabMgr != nullptr) Register(nullptr);
  delete gCollabMgr;
  gCollabMgr = nullptr;
  return true;
}

CVXCollabMgr* CVXCollabMgr::Get() { return gCollabMgr; }

bool CreateCollabMgr() { return CVXCollabMgr::CreateInstance(); }
bool DestroyCollabMgr() { return CVXCollabMgr::DestroyInstance(); }

// ---- identity ----

bool CVXCollabMgr::IsCollabDoc(PDDoc doc) const {
  const auto found = unsentChanges_.find(doc);
  return doc != nullptr && found != unsentChanges_.end();
}

// Never adds an entry, so calling this cannot turn an ordinary document into a collaboration
// document. Setting the value already held is silent, so observers hear real changes only.
void CVXCollabMgr::SetUnsentChanges(PDDoc doc, bool pending) {
  if (doc == nullptr) return;
  const auto found = unsentChanges_.find(doc);
  // Only a collaboration document keeps the flag; binding a store makes one.
  if (found == unsentChanges_.end() || found->second == pending) return;
  found->second = pending;
  Tell([&](CVXCollabMgrObserver& observer) { observer.OnUnsentChangesChanged(doc); });
}

bool CVXCollabMgr::HasUnsentChanges(PDDoc doc) const {
  const auto found = unsentChanges_.find(doc);
  return found != unsentChanges_.end() && found->second;
}

CHostText CVXCollabMgr::GetUserName(PDDoc doc) const {
  // The first source that yields a name wins: the stored name, the offline record, the review
  // label, the login name, then the guest name. A null document skips the first three.
  if (const auto stored = userNames_.find(doc); doc != nullptr && stored != userNames_.end())
    return stored->second;
  // An offline copy signs as its review document did, so that what comes
  // back online is the reviewer's own.
  if (doc != nullptr && !IsCollabDoc(doc))
    if (CHostText kept = OfflineUserNameOf(IdentityRecordOf(doc)); !kept.IsEmpty()) return kept;
  // E-mail reviews and approvals sign as shared reviews do, once the
  // identity has an address to sign with.
  if (SignsWithReviewLabel(doc) && !IdentityEmailAddress().empty()) return ReviewAuthorLabel();
  CHostText name;
  // The host writes the name into an existing text, so one has to be there before its handle is
  // passed.
  name.EnsureText();
  // A host that cannot name the user leaves the guest name.
  CatchHostError([&] { gHost.verdView->GetIdentityField(kLoginNameField, name.get()); });
  if (name.IsEmpty()) name = CHostText(IDS_COLLAB_GUEST);
  return name;
}

// Empty text erases the entry, so a stored name is never empty and GetUserName can return it
// unchecked. Observers are told even when the name is the same as before.
void CVXCollabMgr::SetUserName(PDDoc doc, const CHostText& name) {
  if (doc == nullptr) return;
  if (name.IsEmpty())
    userNames_.erase(doc);
  else
    userNames_[doc] = name;
  Tell([&](CVXCollabMgrObserver& observer) { observer.OnUserNameChanged(doc); });
  CVidadiPropsToolbar::RefreshAllSoon();  // the bar names who new comments are by
}

namespace {

// Uses find rather than the index operator, so asking about an unknown document adds no entry.
std::string KeptText(const std::map<PDDoc, std::string>& kept, PDDoc doc) {
  const auto found = kept.find(doc);
  return found == kept.end() ? std::string() : found->second;
}

// Erasing on empty text makes "never given" and "given as empty" the same state. Null documents
// are not stored.
void KeepText(std::map<PDDoc, std::string>& kept, PDDoc doc, const std::string& text) {
  if (doc == nullptr) return;
  if (text.empty())
    kept.erase(doc);
  else
    kept[doc] = text;
}

}  // namespace

std::string CVXCollabMgr::GetCommentsURL(PDDoc doc) const { return KeptText(commentsURLs_, doc); }

std::string CVXCollabMgr::GetTrackerUI(PDDoc doc) const { return KeptText(trackerUIs_, doc); }

void CVXCollabMgr::SetCommentsURL(PDDoc doc, const std::string& url) {
  KeepText(commentsURLs_, doc, url);
}

void CVXCollabMgr::SetTrackerUI(PDDoc doc, const std::string& url) {
  KeepText(trackerUIs_, doc, url);
}

bool CVXCollabMgr::IdentityAnswer(const std::map<PDDoc, bool>& overrides, PDDoc doc, bool collab,
                                  const char* offlineKey) {
  // An explicit answer settles it even when it is false: with false stored and true in the offline
  // record, the result is false. This comes before the null test, so an answer stored under null
  // counts too.
  if (const auto found = overrides.find(doc); found != overrides.end()) return found->second;
  // Otherwise only the record of an offline copy, which kept its review
  // document's identity, can grant it.
  if (doc == nullptr || collab) return false;
  const SXCabinet record = IdentityRecordOf(doc);
  // A record that keeps no user name grants no rights, whatever its flags say. The test also stops
  // a null record here, before the flag is read from it.
  if (OfflineUserNameOf(record).IsEmpty()) return false;
  return gHost.sxExtra->CabinetGetBool(record, offlineKey, false);
}

bool CVXCollabMgr::ArePrivateVidadiAllowed(PDDoc doc) const {
  return IdentityAnswer(privateAllowed_, doc, IsCollabDoc(doc), kOfflinePrivateAllowedKey);
}
bool CVXCollabMgr::HasAdminPrivileges(PDDoc doc) const {
  return IdentityAnswer(adminPrivileges_, doc, IsCollabDoc(doc), kOfflineAdminKey);
}
bool CVXCollabMgr::ShowsBasicAuditTrail(PDDoc doc) const {
  return IdentityAnswer(basicAuditTrail_, doc, IsCollabDoc(doc), kOfflineAuditTrailKey);
}
void CVXCollabMgr::SetPrivateVidadiAllowed(PDDoc doc, bool on) { privateAllowed_[doc] = on; }
void CVXCollabMgr::SetAdminPrivileges(PDDoc doc, bool on) { adminPrivileges_[doc] = on; }
void CVXCollabMgr::SetBasicAuditTrail(PDDoc doc, bool on) { basicAuditTrail_[doc] = on; }
void CVXCollabMgr::SetAnnotToolsShown(PDDoc doc, bool on) { toolsShown_[doc] = on; }

bool CVXCollabMgr::AreAnnotToolsShown(PDDoc doc) const {
  // The preference wins over the per-document setting: when it is on, the tools show even where
  // SetAnnotToolsShown stored false.
  if (CVXPrefMgr::HasInstance() && CVXPrefMgr::Instance().GetValue(kToolsShownPref).AsBool())
    return true;
  const auto found = toolsShown_.find(doc);
  return found != toolsShown_.end() && found->second;
}

// The result can be a null pointer, which callers have to test before calling through it.
PrivacyEditProc CVXCollabMgr::GetPrivacyEditProc(PDDoc doc) const {
  if (doc == nullptr) return &GenericEditProc;
  return ArePrivateVidadiAllowed(doc) ? &PermissiveEditProc : nullptr;
}

bool CVXCollabMgr::IsReviewWorkflowDoc(PDDoc doc) const {
  // Asked while comments are made: only a registry that exists is asked.
  return doc != nullptr && CWorkflowMgr::HasInstance() &&
         CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr;
}

// ---- permissions ----

bool CVXCollabMgr::CanModifyAnnot(PDDoc doc, CPDAnnot& annot, CAgg* props) const {
  // Administrators pass before any author is read, so authorship matters only to everybody else.
  if (HasAdminPrivileges(doc)) return true;
  CHostText author;
  annot.GetTextProperty(property_names::gAuthor.Get(), author);
  if (author.IsEmpty() && props != nullptr && props->HasEntryByAtom(property_names::gAuthor.Get()))
    author = CHostText(props->EntryByAtom(property_names::gAuthor.Get()).AsTextString());
  // Without props, an annotation lacking an author is compared as empty text, so it does not count
  // as the user's own unless the user's name is empty too.
  return author.Compare(GetUserName(doc)) == 0;
}

// One null or foreign annotation refuses the whole list, for administrators as well in the case of
// null. An empty list passes.
bool CVXCollabMgr::CanModifyVidadi(PDDoc doc, const AnnotList& annots) const {
  for (CPDAnnot* annot : annots) {
    if (annot == nullptr || !CanModifyAnnot(doc, *annot, nullptr)) return false;
  }
  return true;
}

bool CVXCollabMgr::AreVidadiNewOrShared(PDDoc, const AnnotList& annots) const {
  // No document is bound to a shared review store, so only new comments pass.
  for (CPDAnnot* annot : annots) {
    if (annot == nullptr || !annot->IsNew()) return false;
  }
  return true;
}

bool CVXCollabMgr::CanPerformAnnotOperation(PDDoc doc, AnnotOperation operation,
                                            const AnnotList& annots) const {
  if (operation == AnnotOperation::kModify) {
    bool allowed = true;
    // Both tests must pass in a collaboration document. Administrators get through the first with
    // other people's comments, but the second still limits them to new ones. Outside collaboration
    // documents neither is asked, leaving the document permission and the filter to decide.
    if (IsCollabDoc(doc))
      allowed = CanModifyVidadi(doc, annots) && AreVidadiNewOrShared(doc, annots);
    if (!allowed || doc == nullptr) return false;
    // A permission the host cannot tell is a refusal of the operation.
    const bool granted = Guarded(false, [&] {
      return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermCreate, 0) ==
             kPDPermGranted;
    });
    if (!granted) return false;
  }
  // An empty list has nothing for the filter to judge. A modify request with an empty list
  // therefore depends only on the checks above, which is how a null annotation passed to
  // CanPerformOperationOnAnnot is answered.
  if (operation == AnnotOperation::kFilter || annots.empty()) return true;
  CPDAnnotFilter* filter = AnnotFilter();
  // With no filter installed nothing more restricts the operation. The enum's numeric value is
  // handed to the filter, so renumbering AnnotOperation would change what the filter is asked.
  return filter == nullptr || filter->MatchesAll(static_cast<std::uint32_t>(operation), annots);
}

bool CVXCollabMgr::CanPerformOperationOnAnnot(PDDoc doc, AnnotOperation operation,
                                              CPDAnnot* annot) const {
  AnnotList annots;
  if (annot != nullptr) annots.push_back(annot);
  return CanPerformAnnotOperation(doc, operation, annots);
}

void CVXCollabMgr::ApplyAuthorDefault(PDDoc doc, CAgg& props) const {
  // Any one of three grounds is enough: a collaboration document, a workflow record or an offline
  // record. Otherwise props stay untouched. Where one applies, an author already in props is
  // overwritten.
  if (!IsCollabDoc(doc) && !IsReviewWorkflowDoc(doc) && IdentityRecordOf(doc) == nullptr) return;
  props.EntryByAtom(property_names::gAuthor.Get()) = CAgg(GetUserName(doc));
}

void CVXCollabMgr::ForgetDocument(PDDoc doc) {
  // Dropping the unsent-changes entry ends the document's standing as a collaboration document, so
  // anything still to be published has to go out before this call.
  for (auto* flags :
       {&unsentChanges_, &toolsShown_, &privateAllowed_, &adminPrivileges_, &basicAuditTrail_})
    flags->erase(doc);
  userNames_.erase(doc);
  commentsURLs_.erase(doc);
  trackerUIs_.erase(doc);
  // Destroys the bound store, so pointers obtained earlier from GetStoreForDoc must not be used
  // afterwards.
  stores_.erase(doc);
  storeCalls_.erase(doc);
  scriptAwaits_.erase(doc);
  // A sync dropped with its document no longer turns the button.
  if (backgroundSyncs_.erase(doc) > 0 && backgroundSyncs_.empty()) AnimateSyncButton(false);
  mergeSuppressed_.erase(doc);
}

}  // namespace vidadi
