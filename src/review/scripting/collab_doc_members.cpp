// The document's own Collab object, and the global members that act on
// one document's comments.

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/viewer_doc.h"
#include "core/text/utf16_text.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/collab/collab_mgr.h"
#include "review/collab/sync_button_animation.h"
#include "review/comparison/comment_store.h"
#include "review/mail/mail_package.h"
#include "review/scripting/collab_members.h"
#include "review/scripting/document_script_removal.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "ui/alerts/rich_alert.h"

namespace vidadi {

namespace {

using property_names::gAuthor;
using property_names::gReadOnly;

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The store a document's Collab calls use: the bound one, else one over the
/// document's "collabStore" object, else one of the default kind. A store
/// made for the call goes out.
CVidadItore* StoreForDoc(PDDoc doc, const std::string& user, std::unique_ptr<CVidadItore>& made) {
  // Without a collaboration manager there is no store and null comes back, which the callers turn
  // into a false answer. The pointer returned may be to the store in `made`, so the caller has to
  // keep `made` alive for as long as it uses the pointer.
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  return mgr == nullptr ? nullptr : mgr->CommentStoreFor(doc, user, made);
}

/// The script waits for its store's answer: the store does its work before
/// it answers, so the answer is the outcome, not "started".
class StScriptAwaitsStore {
 public:
  // The manager is looked up once and kept, so that the enter and the leave reach the same object;
  // when there is none, both are skipped.
  explicit StScriptAwaitsStore(PDDoc doc) : mgr_(CVXCollabMgr::Get()), doc_(doc) {
    if (mgr_ != nullptr) mgr_->EnterScriptAwait(doc_);
  }
  ~StScriptAwaitsStore() {
    if (mgr_ != nullptr) mgr_->LeaveScriptAwait(doc_);
  }
  // A copy would run the destructor a second time and leave the wait twice for one enter.
  StScriptAwaitsStore(const StScriptAwaitsStore&) = delete;
  StScriptAwaitsStore& operator=(const StScriptAwaitsStore&) = delete;

 private:
  CVXCollabMgr* mgr_;
  PDDoc doc_;
};

bool Init(CollabCall& call) {
  if (!call.Parse({{"cUser", ArgKind::kString, false}})) return false;
  std::unique_ptr<CVidadItore> made;
  CVidadItore* store = StoreForDoc(call.SelfDoc(), call.String(0).value_or(""), made);
  // Declared after `made`, so it is destroyed first: the wait ends before a store made for this
  // call is deleted.
  const StScriptAwaitsStore awaits(call.SelfDoc());
  // A missing store is answered with false and not with a script error, so the script can test the
  // result.
  call.SetBool(store != nullptr && store->Init(false));
  return true;
}

bool Sync(CollabCall& call) {
  if (!call.Parse({{"cUser", ArgKind::kString, false},
                   {"bUpdateStore", ArgKind::kBool},
                   {"bUpdateDoc", ArgKind::kBool}}))
    return false;
  std::unique_ptr<CVidadItore> made;
  CVidadItore* store = StoreForDoc(call.SelfDoc(), call.String(0).value_or(""), made);
  const StScriptAwaitsStore awaits(call.SelfDoc());
  // Both switches count as true when the script leaves them out: sync("a") runs Sync(true, true),
  // while sync("a", false) runs Sync(false, true).
  call.SetBool(store != nullptr && store->Sync(call.Bool(1, true), call.Bool(2, true)));
  return true;
}

bool DocID(CollabCall& call) {
  const PDDoc doc = call.SelfDoc();
  // No document and a document without an ID both read as "", so a script cannot tell the two
  // apart.
  call.SetString(doc == nullptr ? "" : GetDocIDString(doc).value_or(""));
  return true;
}

/// The document's file name, as the user sees it ("" without a file).
bool FileName(CollabCall& call) {
  call.SetString(DocDisplayName(call.SelfDoc()));
  return true;
}

bool IsOutlook(CollabCall& call) {
  call.SetBool(IsOutlookMailClient());
  return true;
}

bool GetUser(CollabCall& call) {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  const PDDoc doc = call.SelfDoc();
  // While the manager is in a store call for this document, the name can be read without
  // privilege; at other times, or with no document or manager, RequirePrivilege decides. The test
  // has to come first, because a refusal ends the call.
  const bool inStore = mgr != nullptr && doc != nullptr && mgr->IsInStoreCall(doc);
  if (!inStore && !call.RequirePrivilege(true)) return false;
  if (mgr != nullptr) call.SetString(ReviewUtf8(mgr->GetUserName(doc)));
  return true;
}

bool SetUser(CollabCall& call) {
  const PDDoc doc = call.SelfDoc();
  // Without a manager or a viewer document the assignment is dropped, yet the call still succeeds,
  // so the script sees no error.
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get(); mgr != nullptr && ViewerDocOf(doc) != nullptr)
    mgr->SetUserName(doc, ReviewText(StringOfValue(call.Value(0)).value_or("")));
  return true;
}

using FlagGetter = bool (CVXCollabMgr::*)(PDDoc) const;
using FlagSetter = void (CVXCollabMgr::*)(PDDoc, bool);

// The manager's method is a template argument, so each flag gets a plain function of its own whose
// address fits the member table. Without a manager the flag reads as false.
template <FlagGetter Get>
bool GetFlag(CollabCall& call) {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  call.SetBool(mgr != nullptr && (mgr->*Get)(call.SelfDoc()));
  return true;
}

// Writes are dropped under the same condition as in SetUser: the document needs a viewer document,
// though GetFlag reads without one.
template <FlagSetter Set>
bool SetFlag(CollabCall& call) {
  const PDDoc doc = call.SelfDoc();
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get(); mgr != nullptr && ViewerDocOf(doc) != nullptr)
    (mgr->*Set)(doc, QS().ValueAsBool(call.Value(0)));
  return true;
}

bool InitiatorEmail(CollabCall& call) {
  const PDDoc doc = call.SelfDoc();
  const CWorkflowInfo* info =
      doc == nullptr ? nullptr : CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  // There are three outcomes: no workflow record leaves the result unset, a record with direction
  // 0 gives "", and any other direction gives the "from" address, or "" if that is not recorded.
  if (info != nullptr)
    call.SetString(info->GetDirection() != 0 ? info->GetString("from").value_or("") : "");
  return true;
}

bool ReviewersEmail(CollabCall& call) {
  // Unlike initiatorEmail, this getter needs privilege, and it asks before looking at the
  // document, so a refused script does not learn whether a workflow record exists.
  if (!call.RequirePrivilege()) return false;
  const PDDoc doc = call.SelfDoc();
  const CWorkflowInfo* info =
      doc == nullptr ? nullptr : CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (info != nullptr) call.SetString(info->GetString("to").value_or(""));
  return true;
}

bool TakeOwnershipOfComments(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  const PDDoc doc = call.SelfDoc();
  if (ViewerDocOf(doc) == nullptr) return call.Fail(kCollabErrNotFound);
  CPDAnnotFactory* factory = AnnotFactory();
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (factory == nullptr || mgr == nullptr) return true;
  CPDAnnotFactory::AnnotList annots;
  factory->ListVidadi(doc, annots, 0, false, kFilterEverything);
  // The name to compare with is the one the manager holds for this document, the same one the
  // "user" member reads and sets. Comments already under that name stay out of `others`, so
  // neither answer below touches them.
  const CHostText user = mgr->GetUserName(doc);
  CPDAnnotFactory::AnnotList others;
  for (CPDAnnot* annot : annots) {
    CHostText author;
    annot->GetTextProperty(gAuthor.Get(), author);
    if (author.Compare(user) != 0) others.push_back(annot);
  }
  // With no comments by others there is nothing to decide, and the dialog is not shown.
  if (others.empty()) return true;
  // Take them over, delete them, or leave them: only an explicit choice
  // changes anything, and deleting is one step the user can undo.
  RichAlertDesc desc;
  desc.doc = ViewerDocOf(doc);
  desc.messageId = IDS_SHARED_REVIEW_TAKE_OWNERSHIP_INITIATOR_DELETE;
  desc.button1Id = IDS_OK;
  desc.button2Id = IDS_CANCEL;
  desc.button3Id = IDS_COLLAB_TAKE_OWNERSHIP_DELETE;
  const std::int32_t answer = RunFancyAlertDialog(desc);
  if (answer == kRichAlertOk) {
    for (CPDAnnot* annot : others)
      annot->SetProperty(gAuthor.Get(), CAgg(user), AnnotChange::kRecordAndStamp);
  } else if (answer == kRichAlertOther) {
    factory->DeleteVidadi(others, true);
  }
  return true;
}

bool AnimateSyncButtonMember(CollabCall& call) {
  if (!call.Parse({{"bAnimate", ArgKind::kBool}})) return false;
  // Leaving the argument out counts as false. The true set next only says that the call ran; it is
  // not the state of the animation.
  AnimateSyncButton(call.Bool(0, false));
  call.SetBool(true);
  return true;
}

bool AddedAnnotCount(CollabCall& call) {
  // The global object has no document of its own: it counts for the
  // document the script runs for.
  PDDoc doc = call.SelfDoc();
  if (doc == nullptr) doc = CollabCall::DocOf(QS().CurrentDocObject(call.engine()));
  CPDAnnotFactory* factory = AnnotFactory();
  call.SetInt(doc != nullptr && factory != nullptr ? factory->GetNewAnnotCount(doc) : 0);
  return true;
}

bool MakeAllCommentsReadOnly(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kObject, false},
                   {"undoable", ArgKind::kBool},
                   {"selfDestruct", ArgKind::kBool}}))
    return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(0));
  // The permission is checked before anything is changed, and a missing document is refused in the
  // same way as a denied one.
  if (doc == nullptr ||
      gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermModify, 0) != kPDPermGranted)
    return call.Fail(kCollabErrRefused);
  // For a document without a viewer document, an unprivileged script gets a successful call with
  // no result and nothing changed; only the path to the end sets true.
  if (ViewerDocOf(doc) == nullptr && !call.IsPrivileged()) return true;
  // The 2 is the position of selfDestruct in the argument list parsed above, so the two must
  // change together.
  RemoveCallingScriptWhenAsked(call, doc, 2);
  gHost.pdModel->SetDocFlags(doc, kPDDocRequiresFullSave);
  SetAllCommentsReadOnly(doc);
  call.SetBool(true);
  return true;
}

}  // namespace

// Marks each listed comment read-only inside one annotation list batch. A host error in the loop
// is caught, so that the batch is closed before the error goes on to the caller; raised directly,
// it would skip EndAnnotListBatch. Comments handled before the failure have already been set by
// then. Without an annotation factory it does nothing.
void SetAllCommentsReadOnly(PDDoc doc) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  CPDAnnotFactory::AnnotList annots;
  factory->ListVidadi(doc, annots, 0, false, kFilterEverything);
  gHost.pdModel->BeginAnnotListBatch(doc);
  const std::int32_t code = CatchHostError([&] {
    for (CPDAnnot* annot : annots)
      annot->SetProperty(gReadOnly.Get(), CAgg(true), AnnotChange::kQuiet);
  });
  gHost.pdModel->EndAnnotListBatch(doc);
  Reraise(code);
}

// Each entry has the name scripts use, then a method, or null followed by a getter and, for
// properties that can be written, a setter. "docID", for example, has no setter, while "user" has
// both.
const CollabMember kDocMembers[] = {
    {"init", &Init},
    {"sync", &Sync},
    {"animateSyncButton", &AnimateSyncButtonMember},
    {"docID", nullptr, &DocID},
    {"fileName", nullptr, &FileName},
    {"isOutlook", nullptr, &IsOutlook},
    {"user", nullptr, &GetUser, &SetUser},
    {"showAnnotToolsWhenNoCollab", nullptr, &GetFlag<&CVXCollabMgr::AreAnnotToolsShown>,
     &SetFlag<&CVXCollabMgr::SetAnnotToolsShown>},
    {"privateVidadiAllowed", nullptr, &GetFlag<&CVXCollabMgr::ArePrivateVidadiAllowed>,
     &SetFlag<&CVXCollabMgr::SetPrivateVidadiAllowed>},
    {"haveAdminPrivs", nullptr, &GetFlag<&CVXCollabMgr::HasAdminPrivileges>,
     &SetFlag<&CVXCollabMgr::SetAdminPrivileges>},
    {"showBasicAuditTrail", nullptr, &GetFlag<&CVXCollabMgr::ShowsBasicAuditTrail>,
     &SetFlag<&CVXCollabMgr::SetBasicAuditTrail>},
    {"initiatorEmail", nullptr, &InitiatorEmail},
    {"reviewersEmail", nullptr, &ReviewersEmail},
    {"takeOwnershipOfComments", &TakeOwnershipOfComments},
    {"testSharedReviewComment", &TestSharedReviewComment},
};
const std::size_t kDocMemberCount = std::size(kDocMembers);

// These sit on the global object, which has no document of its own, so addedAnnotCount falls back
// to the document the script runs for and makeAllCommentsReadOnly takes its document as an
// argument.
const CollabMember kDocGlobalMembers[] = {
    {"addedAnnotCount", nullptr, &AddedAnnotCount},
    {"makeAllCommentsReadOnly", &MakeAllCommentsReadOnly},
};
const std::size_t kDocGlobalMemberCount = std::size(kDocGlobalMembers);

}  // namespace vidadi
