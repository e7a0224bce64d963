// registerReview and registerApproval: a document becomes part of a review
// in the workflow registry.

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/collab/browser_review_registration.h"
#include "review/collab/collab_mgr.h"
#include "review/scripting/collab_members.h"
#include "review/scripting/collab_shared_review.h"
#include "review/scripting/document_script_removal.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_mgr.h"
#include "script/script_dates.h"
#include "string_ids.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kSection = "Collab";
constexpr const char* kRegistrationPref = "EnableReviewRegistration";
// The plug-in's own preference: reviews open the toolbars they ask for.
constexpr const char* kOpenToolbarsPref = "openToolbarsForReviews";
constexpr std::int16_t kFirstDeadYear = 1901;
constexpr std::int16_t kLastDeadYear = 2198;

bool Permitted(PDDoc doc, std::int32_t operation) {
  return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, operation, 0) == kPDPermGranted;
}

/// The initiator's text: a string or a String object; nothing otherwise.
std::optional<std::string> InitiatorText(QSHFTValue value) {
  if (QS().ValueType(value) == kQSHFTString) return StringOfValue(value);
  if (QS().ValueType(value) != kQSHFTObjectType) return std::nullopt;
  const QSHFTClass cls = QS().ValueClass(value);
  if (cls == nullptr || std::string_view(QS().ClassName(cls)) != "String") return std::nullopt;
  return StringOfValue(value);
}

void ShowNote(VXDoc parent, StringId message) {
  const CHostText text(message);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = parent;
  alert.iconType = kVerdAlertCaution;
  alert.message = text.get();
  alert.buttons[0].shown = 1;
  gHost.verdView->ShowAlert(&alert);
}

std::optional<DateTimeRec> DateArgument(const CollabCall& call, std::size_t i) {
  if (!call.Has(i)) return std::nullopt;
  DateTimeRec date;
  if (!ScriptValueToDate(call.Value(i), date)) return std::nullopt;
  return date;
}

/// The boolean member of the toolbars object, or the default.
bool ToolbarFlag(QSHFTObject toolbars, const char* name, bool defaultValue) {
  if (toolbars == nullptr) return defaultValue;
  const QSHFTValue key = QS().NewStringValue(QS().GetEngine(toolbars), name);
  const QSHFTValue value = QS().NewValue(QS().GetEngine(toolbars));
  bool flag = defaultValue;
  if (QS().GetPropertyInto(toolbars, key, value) && QS().ValueType(value) != kQSHFTUndefined)
    flag = QS().ValueAsBool(value);
  QS().ReleaseValue(value);
  QS().ReleaseValue(key);
  return flag;
}

}  // namespace

bool CollabRegisterReview(CollabCall& call) {
  enum : std::size_t {
    kDoc,
    kInitiator,
    kInitScript,
    kInvitees,
    kCc,
    kBcc,
    kSentDate,
    kDeadDate,
    kUi,
    kToolbars,
    kSelfDestruct,
    kId,
    kSource,
    kDriver,
    kRequireSave
  };
  if (!call.Parse({{"doc", ArgKind::kObject, false},
                   {"initiator", ArgKind::kValue, false},
                   {"initScript", ArgKind::kString},
                   {"invitees", ArgKind::kString},
                   {"cc", ArgKind::kString},
                   {"bcc", ArgKind::kString},
                   {"sentDate", ArgKind::kValue},
                   {"deadDate", ArgKind::kValue},
                   {"ui", ArgKind::kBool},
                   {"toolbars", ArgKind::kValue},
                   {"selfDestruct", ArgKind::kBool},
                   {"id", ArgKind::kString},
                   {"source", ArgKind::kString},
                   {"driver", ArgKind::kString},
                   {"requireSave", ArgKind::kBool}}))
    return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(kDoc));
  if (!gHost.verdView->GetPrefBool(kSection, kRegistrationPref, true) || doc == nullptr ||
      !Permitted(doc, kPDPermCreate))
    return call.Fail(kCollabErrRefused);
  const std::optional<std::string> id = call.String(kId);
  bool ui = call.Bool(kUi, true);
  // A document may not hide the consent to a shared review from its user.
  if (id && !ui && !call.IsPrivileged()) ui = true;

  // Common preparation. A batch or console script may work on a document
  // that no window shows. A document's own script registers only once its
  // window shows it (the review's scripts are run again then); before, as
  // the host opens the document, it does nothing.
  const VXDoc viewer = ViewerDocOf(doc);
  if (viewer == nullptr && !call.IsPrivileged()) return true;
  if (gHost.coreTool->IsPackageDoc(doc)) return call.Fail(kCollabErrRefused);
  RemoveCallingScriptWhenAsked(call, doc, kSelfDestruct);
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  call.SetBool(true);

  const std::optional<std::string> initiator = InitiatorText(call.Value(kInitiator));
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  CWorkflowInfo* existing = nullptr;
  CWorkflowInfo* followed = nullptr;
  if (id) {
    existing = registry.FindWorkflowInfoByID(*id);
    if (existing != nullptr && existing->GetWorkflowType() != WorkflowType::kShared)
      existing = nullptr;
  } else {
    existing = registry.FindWorkflowInfo(doc, false);
    followed = registry.FindWorkflowInfo(doc, true);
  }

  if (existing != nullptr) {
    {
      const StWorkflowSuspend suspended(registry);
      const struct {
        std::size_t argument;
        const char* key;
      } lists[] = {{kInvitees, "to"}, {kCc, "cc"}, {kBcc, "bcc"}};
      for (const auto& list : lists)
        if (const auto added = call.String(list.argument))
          existing->SetString(list.key,
                              MergeAddressList(existing->GetString(list.key).value_or(""), *added));
      if (const auto script = call.String(kInitScript)) existing->SetString("initJS", *script);
    }
    if (id)
      BindSharedReview(doc, *id, call.String(kSource).value_or(""),
                       call.String(kDriver).value_or(""), ui);
    return true;
  }

  if (followed != nullptr && followed->GetWorkflowType() != WorkflowType::kBrowser &&
      !ShownInBrowser(doc)) {
    if (collab != nullptr) collab->SuppressMergePrompt(doc);
    if (ui)
      ShowNote(viewer, followed->GetDirection() != 0 ? IDS_REOPEN_INVITATION_REVIEWER
                                                     : IDS_REOPEN_INVITATION_INIT);
    call.SetBool(false);
    return true;
  }

  CWorkflowInfo* record = nullptr;
  {
    const StWorkflowSuspend suspended(registry);
    if (id) {
      // A shared review's comments travel through the resource
      // synchronizer: no record without one, and the caller is told so.
      record = BindSharedReview(doc, *id, call.String(kSource).value_or(""),
                                call.String(kDriver).value_or(""), ui);
      if (record == nullptr) call.SetBool(false);
      if (record != nullptr && call.Bool(kRequireSave, false)) {
        char instance[256];
        const std::int32_t n = gHost.pdModel->GetFileID(doc, 1, instance, sizeof instance);
        std::string hex;
        for (std::int32_t i = 0; i < n; ++i) {
          char pair[3];
          std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(instance[i]));
          hex += pair;
        }
        record->SetString("originalInstanceID", hex);
      }
    } else if (ShownInBrowser(doc) ||
               (StBrowserReviewScript::IsRunningFor(doc) && DocWebAddress(doc))) {
      // A browser review: the record keeps the document's web address,
      // which every reviewer opens, never the copy's path.
      record = &registry.AddWorkflowForDoc(doc, true);
      record->SetWorkflowType(WorkflowType::kBrowser);
    } else {
      // No full save is asked for: the reviewer's saves append to their
      // copy as every save does, which keeps its signatures valid.
      record = &registry.AddWorkflowForDoc(doc, false);
      record->SetWorkflowType(WorkflowType::kEmail);
    }
    if (record != nullptr) {
      // For a shared review the initiator is a reviewer too, on the same
      // record kind: only someone else's review is a received one.
      const bool received = initiator.has_value() &&
                            (record->GetWorkflowType() != WorkflowType::kShared ||
                             ReviewText(IdentityEmail()).Compare(ReviewText(*initiator)) != 0);
      record->SetBool("direction", received);
      if (initiator) record->SetString("from", *initiator);
      if (const auto to = call.String(kInvitees)) record->SetString("to", *to);
      if (const auto cc = call.String(kCc)) record->SetString("cc", *cc);
      if (const auto bcc = call.String(kBcc)) record->SetString("bcc", *bcc);
      if (const auto sent = DateArgument(call, kSentDate)) record->SetDate("sentDate", sent);
      if (const auto dead = DateArgument(call, kDeadDate);
          dead && dead->year >= kFirstDeadYear && dead->year <= kLastDeadYear)
        record->SetDate("deadDate", dead);
      if (const auto script = call.String(kInitScript)) record->SetString("initJS", *script);
      const QSHFTObject toolbars = call.Object(kToolbars);
      record->SetBool("autoShowCommentingToolbar", ToolbarFlag(toolbars, "Commenting", true));
      const bool advanced = ToolbarFlag(toolbars, "AdvCommenting", false);
      record->SetBool("autoShowAdvCommentingToolbar", advanced);
      record->SetBool("autoShowMeasuringToolbar", advanced);
    }
  }
  if (record != nullptr && record->GetWorkflowType() != WorkflowType::kShared &&
      CVXPrefMgr::HasInstance() && CVXPrefMgr::Instance().GetValue(kOpenToolbarsPref).AsBool())
    CWorkflowInfo::ShowToolbars(viewer, record);
  return true;
}

bool CollabRegisterApproval(CollabCall& call) {
  enum : std::size_t {
    kDoc,
    kInitiator,
    kInitiating,
    kInitScript,
    kInvitees,
    kCc,
    kSentDate,
    kDeadDate,
    kUi,
    kSelfDestruct,
    kInitiatorEmail
  };
  if (!call.Parse({{"doc", ArgKind::kObject, false},
                   {"initiator", ArgKind::kValue, false},
                   {"bInitiating", ArgKind::kBool},
                   {"initScript", ArgKind::kString},
                   {"invitees", ArgKind::kString},
                   {"cc", ArgKind::kString},
                   {"sentDate", ArgKind::kValue},
                   {"deadDate", ArgKind::kValue},
                   {"ui", ArgKind::kBool},
                   {"selfDestruct", ArgKind::kBool},
                   {"initiatorEmail", ArgKind::kBool}}))
    return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(kDoc));
  if (doc == nullptr || !Permitted(doc, kPDPermCreate)) return call.Fail(kCollabErrRefused);
  const VXDoc viewer = ViewerDocOf(doc);
  if (viewer == nullptr && !call.IsPrivileged()) return true;
  if (gHost.coreTool->IsPackageDoc(doc)) return call.Fail(kCollabErrRefused);
  RemoveCallingScriptWhenAsked(call, doc, kSelfDestruct);
  call.SetBool(true);

  const bool initiating = call.Bool(kInitiating, false);
  const std::optional<std::string> initiator = InitiatorText(call.Value(kInitiator));
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  if (registry.FindWorkflowInfo(doc, false) != nullptr) return true;
  // A record this document leads to goes; another file's record (a copy
  // that shares the permanent ID) stays that file's.
  if (CWorkflowInfo* followed = registry.FindWorkflowInfo(doc, true);
      followed != nullptr && !IsRecordOfAnotherFile(*followed, doc))
    registry.RemoveRecord(*followed);
  // The approver's saves append, as for a review (no full save asked for).
  {
    const StWorkflowSuspend suspended(registry);
    CWorkflowInfo& record = registry.AddWorkflowForDoc(doc, false);
    record.SetBool("direction", !initiating);
    // An approver's record keeps the initiator too: the final approval and
    // a rejection go back there.
    if (initiator) record.SetString("from", *initiator);
    if (const auto to = call.String(kInvitees)) record.SetString("to", *to);
    if (const auto cc = call.String(kCc)) {
      record.SetString("cc", *cc);
      record.SetBool("initiatorEmailRequest", call.Bool(kInitiatorEmail, true));
    }
    if (const auto dead = DateArgument(call, kDeadDate)) record.SetDate("deadDate", dead);
    if (const auto script = call.String(kInitScript)) record.SetString("initJS", *script);
    record.SetWorkflowType(WorkflowType::kApproval);
    record.SetInt("workflow_state", 0);
  }
  // Approvers stamp the document; its comments are not theirs to change.
  SetAllCommentsReadOnly(doc);
  return true;
}

}  // namespace vidadi
