// Review folders, e-mail information, identity, rich alerts and the
// review preferences of the Collab object.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/script/script_aggregate.h"
#include "core/text/utf16_text.h"
#include "dialogs/identity_dialog.h"
#include "review/scripting/collab_members.h"
#include "review/ui/email_review_dialog.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_mgr.h"
#include "script/script_dates.h"
#include "ui/alerts/rich_alert.h"

namespace vidadi {

namespace {

// Implements the settings and dialogs of the Collab object. The functions read their arguments
// from the CollabCall and pass the work to the workflow manager, the preference store or a dialog,
// then write the answer into the call's result. Folder lists live in CWorkflowMgr and preferences
// under string keys in the store that Prefs() returns, so nothing is kept here between calls. The
// longest path is CollectEmailInfo, which checks its texts, fills a structure, runs a dialog on it
// and turns the structure into a script object.
const QSHFTTable& QS() { return *gHost.qshft.table; }

// Keys into the preference store. The getter and setter of a preference must use the same key, and
// changing one would cut scripts off from values already saved under it.
constexpr const char* kLastBBRURL = "lastBBRURL";
constexpr const char* kMaxCommentsSize = "maxPDFCommentsSize";
constexpr const char* kFinalApprovalEmail = "sendFinalApprovalEmail";

/// The plug-in's preference store, made on first use.
CVXPrefMgr* Prefs() { return &CVXPrefMgr::Instance(); }

bool GetReviewFolder(CollabCall& call) {
  if (!call.Parse({{"cCategory", ArgKind::kString, false}, {"oDoc", ArgKind::kValue}}))
    return false;
  // The document may be left out, but then there is no record to ask and the call ends in the same
  // not-found error as a document without a review.
  CWorkflowInfo* info = call.Has(1) ? ResolveReviewDocument(call.Value(1)) : nullptr;
  if (info == nullptr) return call.Fail(kCollabErrNotFound);
  // A review that has no folder yet gives an empty string, not undefined.
  call.SetString(info->GetString("folder").value_or(""));
  return true;
}

bool SetReviewFolder(CollabCall& call) {
  if (!call.Parse({{"cCategory", ArgKind::kString, false},
                   {"oDoc", ArgKind::kValue, false},
                   {"cFolder", ArgKind::kString, false}}))
    return false;
  CWorkflowInfo* info = ResolveReviewDocument(call.Value(1));
  if (info == nullptr) return call.Fail(kCollabErrNotFound);
  info->SetString("folder", call.String(2).value_or(""), true);
  return true;
}

/// Privileged, or no document stands behind the call. A document counts
/// before its window exists too: its own scripts run as it opens.
bool PrivilegedOrNoDoc(CollabCall& call) {
  // Privilege settles the matter before any document is looked up. Otherwise one sign of a
  // document is enough to refuse: the engine's current one, the one behind the called object, or a
  // document script that is running.
  if (call.IsPrivileged()) return true;
  const PDDoc current = CollabCall::DocOf(QS().CurrentDocObject(call.engine()));
  const bool doc =
      current != nullptr || call.SelfDoc() != nullptr || QS().InOwnDocumentScript(call.engine());
  return !doc || call.Fail(kCollabErrRefused);
}

// One body for adding and removing, chosen at compile time, so both members check their arguments
// and rights in the same way.
template <bool Add>
bool ChangeReviewFolders(CollabCall& call) {
  if (!call.Parse({{"cCategory", ArgKind::kString, false}, {"cFolder", ArgKind::kString, false}}) ||
      !PrivilegedOrNoDoc(call))
    return false;
  const std::string category = call.String(0).value_or("");
  const std::string folder = call.String(1).value_or("");
  // An empty category or folder name changes nothing and still counts as success.
  if (category.empty() || folder.empty()) return true;
  if (Add)
    CWorkflowMgr::GetInstance().AddToFolder(category, folder);
  else
    CWorkflowMgr::GetInstance().RemoveFromFolder(category, folder);
  return true;
}

bool GetReviewFolders(CollabCall& call) {
  if (!call.Parse({{"cCategory", ArgKind::kString, false}})) return false;
  bool known = false;
  const std::vector<std::string> folders =
      CWorkflowMgr::GetInstance().GetFolder(call.String(0).value_or(""), &known);
  // An unknown category leaves the result undefined, while a known one without folders goes on and
  // yields a list with no entries.
  if (!known) return true;
  CAgg list;
  CAggArray& items = list.AsArray();
  for (const std::string& folder : folders) items.PushBack(CAgg(ReviewText(folder)));
  CAggToQSValue(call.result(), list);
  return true;
}

/// A text argument and its limit in UTF-16 units.
struct TextLimit {
  std::size_t argument;
  std::size_t limit;
};

bool CollectEmailInfo(CollabCall& call) {
  // The values are argument positions, so the order must match the Parse list below entry by
  // entry: kTo is 0, kDeadDate is 11 and kReviewStatusDisabled is 22. An entry added in one place
  // only would shift the arguments after it.
  enum : std::size_t {
    kTo,
    kToShow,
    kCc,
    kBcc,
    kSubj,
    kAttach,
    kMsgLabel,
    kMsg,
    kTitle,
    kInst1,
    kInst2,
    kDeadDate,
    kHelpID,
    kToDisabled,
    kUseToShow,
    kToSelected,
    kCcDisabled,
    kBccDisabled,
    kSubjDisabled,
    kMsgDisabled,
    kDeadDateDisabled,
    kReplyToAllDisabled,
    kReviewStatusDisabled
  };
  if (!call.Parse({{"to", ArgKind::kString},
                   {"toShow", ArgKind::kString},
                   {"cc", ArgKind::kString},
                   {"bcc", ArgKind::kString},
                   {"subj", ArgKind::kString},
                   {"attach", ArgKind::kString},
                   {"msgLabel", ArgKind::kString},
                   {"msg", ArgKind::kString},
                   {"title", ArgKind::kString},
                   {"inst1", ArgKind::kString},
                   {"inst2", ArgKind::kString},
                   {"deadDate", ArgKind::kValue},
                   {"helpID", ArgKind::kString},
                   {"toDisabled", ArgKind::kBool},
                   {"useToShow", ArgKind::kBool},
                   {"toSelected", ArgKind::kBool},
                   {"ccDisabled", ArgKind::kBool},
                   {"bccDisabled", ArgKind::kBool},
                   {"subjDisabled", ArgKind::kBool},
                   {"msgDisabled", ArgKind::kBool},
                   {"deadDateDisabled", ArgKind::kBool},
                   {"replyToAllDisabled", ArgKind::kBool},
                   {"reviewStatusDisabled", ArgKind::kBool}}))
    return false;
  // The rows are in no special order, since each names its argument. The deadline and the switches
  // are not texts and have no limit.
  constexpr TextLimit kLimits[] = {{kTo, 10240},      {kToShow, 5120}, {kCc, 10240},
                                   {kBcc, 10240},     {kSubj, 2048},   {kMsg, 51200},
                                   {kMsgLabel, 1024}, {kTitle, 1024},  {kAttach, 1024},
                                   {kHelpID, 512},    {kInst1, 1024},  {kInst2, 1024}};
  // The global object carries no document: the script's own document stands in.
  const PDDoc doc = call.SelfDoc() != nullptr
                        ? call.SelfDoc()
                        : CollabCall::DocOf(QS().CurrentDocObject(call.engine()));
  const std::string docName = DocDisplayName(doc);
  // Every text of the call is read through this function, for the limit check and for the dialog
  // alike, so both see the same expanded string.
  const auto text = [&](std::size_t i) -> std::optional<std::string> {
    std::optional<std::string> value = call.String(i);
    // Only these four texts have the document's name filled in. In others, such as inst2,
    // %docname% stays as written.
    if (value && (i == kSubj || i == kTitle || i == kMsg || i == kInst1)) {
      for (std::size_t at; (at = value->find("%docname%")) != std::string::npos;)
        value->replace(at, 9, docName);
    }
    return value;
  };
  // The check comes before the dialog's data is filled, so one text that is too long stops the
  // whole call. Length is counted after the document's name is filled in, and in UTF-16 units, not
  // bytes: a two-byte UTF-8 letter such as é counts as 1, and a four-byte emoji as 2. A long
  // document name can therefore push a title past its 1024.
  for (const TextLimit& limit : kLimits)
    if (const auto value = text(limit.argument);
        value && Utf16FromUtf8(*value).size() > limit.limit)
      return call.Fail(kCollabErrNotFound);

  EmailReviewInfo info;
  info.doc = ViewerDocOf(doc);
  info.title = text(kTitle);
  info.inst1 = text(kInst1);
  info.inst2 = text(kInst2);
  info.to = text(kTo).value_or("");
  info.toShow = text(kToShow);
  info.cc = text(kCc);
  info.bcc = text(kBcc);
  info.subj = text(kSubj);
  info.msg = text(kMsg);
  info.msgLabel = text(kMsgLabel);
  info.attachment = text(kAttach);
  info.helpID = text(kHelpID).value_or("");
  info.toDisabled = call.Bool(kToDisabled, false);
  info.useToShow = call.Bool(kUseToShow, false);
  info.toSelected = call.Bool(kToSelected, false);
  info.ccDisabled = call.Bool(kCcDisabled, false);
  info.bccDisabled = call.Bool(kBccDisabled, false);
  info.subjDisabled = call.Bool(kSubjDisabled, false);
  info.msgDisabled = call.Bool(kMsgDisabled, false);
  // The one switch that is on by default: unless the script passes false, the reply-to-all choice
  // is disabled and the answer has no replyToAll.
  info.replyToAllDisabled = call.Bool(kReplyToAllDisabled, true);
  const bool deadDateDisabled = call.Bool(kDeadDateDisabled, false);
  DateTimeRec deadline;
  // A negative year stands for no date. If the script gives no deadDate the year stays -1, and the
  // test near the end leaves deadDate out of the answer.
  deadline.year = -1;
  if (call.Has(kDeadDate)) ScriptValueToDate(call.Value(kDeadDate), deadline);
  if (!deadDateDisabled) info.deadline = deadline;

  // When the dialog reports false the call still succeeds, with an undefined result, so scripts
  // must test for an answer before reading its fields.
  if (!RunEmailReviewDialog(info)) return true;
  const QSHFTObject answer = QS().NewObjectOfClass(call.engine(), "Object");
  // Takes over the value it is given: both key and value are released once the property is set.
  // Callers pass a newly made value and must not release it again.
  const auto put = [&](const char* name, QSHFTValue value) {
    const QSHFTValue key = QS().NewStringValue(call.engine(), name);
    QS().PutProperty(answer, key, value);
    QS().ReleaseValue(key);
    QS().ReleaseValue(value);
  };
  // Fields without a text are put as empty strings, so the five text properties exist in each
  // answer.
  const auto putText = [&](const char* name, const std::optional<std::string>& value) {
    put(name, QS().NewStringValue(call.engine(), value.value_or("").c_str()));
  };
  putText("to", info.to);
  putText("cc", info.cc);
  putText("bcc", info.bcc);
  putText("subj", info.subj);
  putText("msg", info.msg);
  if (!info.replyToAllDisabled)
    put("replyToAll", QS().NewBoolValue(call.engine(), info.replyToAll));
  if (!deadDateDisabled && deadline.year >= 0) {
    const QSHFTValue date = QS().NewValue(call.engine());
    DateToScriptValue(date, deadline);
    put("deadDate", date);
  }
  // The result takes the object before the local reference is released; the other way round, the
  // object could be gone when it is handed over.
  call.SetObject(answer);
  QS().ReleaseObject(answer);
  return true;
}

bool FinalApprovalEmailEnabled(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  CVXPrefMgr* prefs = Prefs();
  call.SetBool(prefs == nullptr || prefs->GetValue(kFinalApprovalEmail).AsBool());
  return true;
}

bool EnableFinalApprovalEmail(CollabCall& call) {
  if (!call.RequirePrivilege() || !call.Parse({{"sendEmail", ArgKind::kBool}})) return false;
  // Called with no argument, the function turns the e-mail on.
  if (CVXPrefMgr* prefs = Prefs()) prefs->SetValue(kFinalApprovalEmail, CAgg(call.Bool(0, true)));
  return true;
}

bool GetIdentity(CollabCall& call) {
  if (!call.Parse(
          {{"bShowDontShowAgain", ArgKind::kBool}, {"cInstructionalText", ArgKind::kString}}))
    return false;
  // The instruction text is optional and becomes an empty string when it is left out. The script
  // gets the dialog's own result as a boolean.
  CZDMIdentityDlg dialog(false, Utf16FromUtf8(call.String(1).value_or("")));
  call.SetBool(dialog.Run());
  return true;
}

/// hasIdentityEmail(): whether the user's identity gives an e-mail address
/// (a review's mails come back to it). The address itself is not told.
bool HasIdentityEmail(CollabCall& call) {
  call.SetBool(!IdentityEmail().empty());
  return true;
}

bool AlertWithHelp(CollabCall& call) {
  if (!call.RequirePrivilege() || !call.Parse({{"cMsg", ArgKind::kString, false},
                                               {"cTip", ArgKind::kString, false},
                                               {"cTitle", ArgKind::kString},
                                               {"cPref", ArgKind::kString}}))
    return false;
  // These texts, and the key below, are named locals because desc stores only their raw pointers.
  // They have to live until RunFancyAlertDialog returns.
  const CHostText message = ReviewText(call.String(0).value_or(""));
  const CHostText tip = ReviewText(call.String(1).value_or(""));
  const CHostText title = ReviewText(call.String(2).value_or(""));
  const std::string key = call.String(3).value_or("");
  RichAlertEntry entries[1];
  entries[0].text = tip.get();
  RichAlertDesc desc;
  desc.doc = ViewerDocOf(CollabCall::DocOf(QS().CurrentDocObject(call.engine())));
  if (call.Has(2)) desc.title = title.get();
  desc.message = message.get();
  desc.entries = entries;
  // An empty tip gives an alert with no entries; the array is still attached, but the count of 0
  // keeps it from being read.
  desc.entryCount = tip.IsEmpty() ? 0 : 1;
  desc.button1Id = kUseDefaultLabel;
  // The check box appears only when the script names a preference key, since without one there is
  // nowhere to keep the user's choice.
  if (!key.empty()) {
    desc.checkBoxLabelId = kUseDefaultLabel;
    desc.dontShowAgainKey = key.c_str();
  }
  RunFancyAlertDialog(desc);
  return true;
}

bool GetLastBBRURL(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  if (CVXPrefMgr* prefs = Prefs()) {
    CAgg& value = prefs->GetValue(kLastBBRURL);
    // A URL that was never stored reads as undefined, not as an empty string.
    if (value.GetKind() != kAggEmpty) call.SetString(ReviewUtf8(CHostText(value.AsTextString())));
  }
  return true;
}

bool SetLastBBRURL(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  // A property setter finds the assigned value as argument 0. A value that gives no string is
  // stored as empty text, so the next read returns an empty string.
  if (CVXPrefMgr* prefs = Prefs())
    prefs->SetValue(kLastBBRURL, CAgg(ReviewText(StringOfValue(call.Value(0)).value_or(""))));
  return true;
}

bool GetMaxCommentsSize(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  CVXPrefMgr* prefs = Prefs();
  call.SetInt(prefs != nullptr ? prefs->GetValue(kMaxCommentsSize).AsInt() : 5);
  return true;
}

bool SetMaxCommentsSize(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  const double size = QS().ValueAsNumber(call.Value(0));
  // The range is tested before the cast, because converting a double outside the range of int32 is
  // undefined behaviour in C++. NaN and the infinities fail the first test, and -0.5 fails the
  // second.
  if (!std::isfinite(size) || size < 0 || size > std::numeric_limits<std::int32_t>::max())
    return call.Fail(kCollabErrNotFound, "maxPDFCommentsSize takes a number of megabytes");
  if (CVXPrefMgr* prefs = Prefs())
    prefs->SetValue(kMaxCommentsSize, CAgg(static_cast<std::int32_t>(size)));
  return true;
}

}  // namespace

// A fourth entry is a setter: lastBBRURL and maxPDFCommentsSize can be assigned. The strings are
// the names that scripts use, so renaming one breaks its callers.
const CollabMember kSettingsMembers[] = {
    {"collectEmailInfo", &CollectEmailInfo},
    {"lastBBRURL", nullptr, &GetLastBBRURL, &SetLastBBRURL},
    {"maxPDFCommentsSize", nullptr, &GetMaxCommentsSize, &SetMaxCommentsSize},
    {"alertWithHelp", &AlertWithHelp},
    {"getReviewFolder", &GetReviewFolder},
    {"setReviewFolder", &SetReviewFolder},
    {"addReviewFolder", &ChangeReviewFolders<true>},
    {"removeReviewFolder", &ChangeReviewFolders<false>},
    {"getReviewFolders", &GetReviewFolders},
    {"finalApprovalEmailEnabled", &FinalApprovalEmailEnabled},
    {"enableFinalApprovalEmail", &EnableFinalApprovalEmail},
    {"getIdentity", &GetIdentity},
    {"hasIdentityEmail", &HasIdentityEmail},
};
const std::size_t kSettingsMemberCount = std::size(kSettingsMembers);

}  // namespace vidadi
