// CJSInviter: the document's own "invite" script first; otherwise the
// e-mail review dialog and the invitation package carrying the script that
// registers the review where a reviewer opens it.
#include <chrono>
#include <optional>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/script_calls.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_call.h"
#include "review/collab/review_names.h"
#include "review/invite/invitation_package.h"
#include "review/invite/invitation_script.h"
#include "review/invite/inviter.h"
#include "review/invite/script_value_source.h"
#include "review/mail/approval_copy.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr const char* kInvitationKey = "AfterPermsReady";
constexpr const char* kLibrary = "HostReviewLibrary";
constexpr const char* kCheckExpression = "CBCanDoWorkflowCheckExpr";

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// A property of an object into a new value (the caller releases it).
QSHFTValue Property(QSHFTContext engine, QSHFTObject object, const char* name) {
  const QSHFTValue key = QS().NewStringValue(engine, name);
  const QSHFTValue value = QS().NewValue(engine);
  if (object == nullptr || !QS().GetPropertyInto(object, key, value)) QS().InitValue(value);
  QS().ReleaseValue(key);
  return value;
}

class StValue {
 public:
  explicit StValue(QSHFTValue value) : value_(value) {}
  ~StValue() { QS().ReleaseValue(value_); }
  StValue(const StValue&) = delete;
  StValue& operator=(const StValue&) = delete;
  QSHFTValue get() const { return value_; }
  bool IsObject() const { return QS().ValueType(value_) == kQSHFTObjectType; }
  bool IsEmpty() const {
    const QSHFTValueType type = QS().ValueType(value_);
    return type == kQSHFTUndefined || type == kQSHFTNull;
  }

 private:
  QSHFTValue value_;
};

/// "\" turned into "/" and percent escapes decoded.
std::string DecodedFileURL(PDDoc doc) {
  std::string url = DocFileURL(doc).value_or("");
  for (char& c : url)
    if (c == '\\') c = '/';
  std::string out;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '%' && i + 2 < url.size() &&
        std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
      out += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
      continue;
    }
    out += url[i];
  }
  return out;
}

/// The answer of the document's own "invite" script, when it gave one.
std::optional<InviteResult> AnswerOfScriptHook(QSHFTContext engine, QSHFTObject docObject,
                                               bool hasRecord, PDDoc doc) {
  const StValue collab(Property(engine, docObject, "Collab"));
  if (!collab.IsObject()) return std::nullopt;
  const QSHFTObject collabObject = QS().ValueAsObject(collab.get());
  const StValue invite(Property(engine, collabObject, "invite"));
  if (!invite.IsObject() || !QS().IsFunction(invite.get())) return std::nullopt;

  QSHFTValue args[3] = {QS().NewObjectValue(engine, docObject),
                        QS().NewBoolValue(engine, hasRecord),
                        QS().NewStringValue(engine, DecodedFileURL(doc).c_str())};
  const QSHFTObject list = QS().NewArgumentList(engine, args, 3);
  for (QSHFTValue arg : args) QS().ReleaseValue(arg);
  const StValue result(QS().NewValue(engine));
  const StValue libraryDefault(Property(engine, docObject, "ANDefaultInvite"));
  // The document's own ANDefaultInvite may be one its script put there.
  bool isDefault = false;
  if (libraryDefault.IsObject() && IsLibraryDocMethod(engine, docObject, "ANDefaultInvite")) {
    const QSHFTObject library = QS().ValueAsObject(libraryDefault.get());
    const QSHFTObject hook = QS().ValueAsObject(invite.get());
    isDefault = library == hook;
    QS().ReleaseObject(hook);
    QS().ReleaseObject(library);
  }
  // The library's own function is called as it is; a document's own one
  // under the plug-in's internal event, as the document's script, so that
  // nothing it does borrows the trust of the script that asked to invite.
  if (isDefault) {
    QS().CallMethod(collabObject, "invite", list, result.get());
  } else {
    CallOwnDocumentScript(collabObject, doc, "invite", list, result.get());
  }
  QS().ReleaseObject(list);
  switch (QS().ValueType(result.get())) {
    case kQSHFTBoolean:
      return QS().ValueAsBool(result.get()) ? kInviteSent : kInviteNotHandled;
    case kQSHFTNumber: {
      const double number = QS().ValueAsNumber(result.get());
      if (number > 0) return kInviteSent;
      return number < 0 ? kInviteNotHandled : kInviteCancelled;
    }
    default:
      return std::nullopt;
  }
}

/// The review library's check expression; nothing when the library is not
/// loaded. The document's own property is not asked: a document could make
/// its invitation run anything on the reviewer's side.
std::optional<std::string> LibraryCheckExpression(QSHFTContext engine) {
  const StValue library(Property(engine, QS().GlobalObject(engine), kLibrary));
  if (!library.IsObject()) return std::nullopt;
  const StValue expression(Property(engine, QS().ValueAsObject(library.get()), kCheckExpression));
  if (QS().ValueType(expression.get()) != kQSHFTString) return std::nullopt;
  return StringOfValue(expression.get());
}

/// Tells the user the invitation did not go, and why (`why`: the mail's
/// own reason, when it gave one).
void ShowMailFailure(VXDoc parent, const std::string& why) {
  std::string text = ReviewUtf8(CHostText(IDS_INVITE_NOT_SENT_NO_MAIL));
  if (!why.empty()) text += "\n\n" + why;
  const CHostText message = ReviewText(text);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = parent;
  alert.iconType = kVerdAlertStop;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  // The alert is the report: one that cannot be shown is logged.
  Guarded(0, WarnOnError("show an alert of the invitation", ""),
          [&] { return gHost.verdView->ShowAlert(&alert); });
}

/// The copy's script: it records the review where a reviewer opens the copy,
/// once (a copy the reviewer saved and opens again is their review already).
std::string CopyRegistrationScript(const std::string& invitation) {
  return "if (typeof Collab == \"object\" && !Collab.isEmailReview(this)) {\n" + invitation +
         "\n}\n";
}

/// The initiator's record keeps everyone invited: reminders go to them.
void RecordInvitees(PDDoc doc, const EmailReviewInfo& dialog) {
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (record == nullptr || record->GetDirection() != 0) return;
  record->SetString("to", MergeAddressList(record->GetString("to").value_or(""), dialog.to));
  if (dialog.cc && !dialog.cc->empty())
    record->SetString("cc", MergeAddressList(record->GetString("cc").value_or(""), *dialog.cc));
  if (dialog.bcc && !dialog.bcc->empty())
    record->SetString("bcc", MergeAddressList(record->GetString("bcc").value_or(""), *dialog.bcc));
}

std::int64_t NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

InviteResult CJSInviter::Invite(InviteRequest& request) {
  const QSHFTObject docObject = QS().DocScriptObject(request.doc);
  if (docObject == nullptr) return kInviteNotHandled;
  const QSHFTContext engine = QS().GetEngine(docObject);
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(request.doc, false);
  const StQSEngine inside(engine);

  if (const auto answer = AnswerOfScriptHook(engine, docObject, record != nullptr, request.doc))
    return *answer;

  const StValue storeType(Property(engine, docObject, "collabStoreType"));
  // An e-mail review keeps no store (its comments come back by mail), yet
  // its invitation must still record the review where the reviewer opens
  // it, or the reviewer could not send comments back.
  const bool emailReview = record != nullptr && record->GetWorkflowType() == WorkflowType::kEmail;
  if (storeType.IsEmpty() && !emailReview) return kInviteNotHandled;
  const StValue storeSettings(Property(engine, docObject, "collabStoreSettings"));
  const std::optional<std::string> check = LibraryCheckExpression(engine);
  if (!check) return kInviteNotHandled;

  InvitationScriptValues values;
  values.checkExpression = *check;
  values.versionMessage = ReviewUtf8(CHostText(IDS_SEND_FOR_REVIEW_VERSION_ERR));
  if (!storeType.IsEmpty()) {
    values.storeName = ScriptValueSource(storeType.get());
    values.storeSettings = ScriptValueSource(storeSettings.get());
  }

  EmailReviewInfo& dialog = request.dialog;
  if (!dialog.title) dialog.title = ReviewUtf8(CHostText(IDS_INVITE_GET_ADDRS_CAPTION));
  dialog.doc = request.viewerDoc;
  const std::string fileName = DocDisplayName(request.doc);
  // An e-mail review's reviewers get the document itself, each a copy of
  // their own that records the review as it opens; a review with a store
  // sends the package that names the document.
  const bool sendsCopy = emailReview && storeType.IsEmpty();
  const std::string attachment =
      sendsCopy ? CopyName(request.doc) : InvitationAttachmentName(fileName);
  if (sendsCopy || !fileName.empty()) dialog.attachment = attachment;
  if (record != nullptr) {
    if (auto dead = record->GetDate("deadDate")) dialog.deadline = *dead;
  }

  for (;;) {
    if (!RunEmailReviewDialog(dialog)) return kInviteCancelled;
    values.initiator = IdentityEmail();
    values.to = dialog.to;
    values.cc = dialog.cc.value_or("");
    values.sentMilliseconds = NowMilliseconds();
    if (sendsCopy) {
      ApprovalCopyMail copy;
      copy.to = dialog.to;
      copy.cc = dialog.cc.value_or("");
      copy.bcc = dialog.bcc.value_or("");
      copy.subject = dialog.subj.value_or("");
      copy.message = dialog.msg.value_or("");
      copy.script = CopyRegistrationScript(InvitationScript(values));
      copy.scriptName = kEmailReviewScriptName;
      copy.interactive = false;  // the dialog was the user's look at the mail
      const std::int32_t code = CatchHostError([&] { MailApprovalCopy(request.doc, copy); });
      if (code == 0) {
        RecordInvitees(request.doc, dialog);
        return kInviteSent;
      }
      request.notSent = true;
      ShowMailFailure(request.viewerDoc, HostErrorText(code));
      if (dialog.answeredUnshown) return kInviteCancelled;
      continue;
    }
    AddFDFScript(request.package, kInvitationKey, InvitationScript(values));
    InvitationMail mail{attachment,
                        dialog.to,
                        dialog.cc.value_or(""),
                        dialog.bcc.value_or(""),
                        dialog.subj.value_or(""),
                        dialog.msg.value_or("")};
    const std::int32_t code = CatchHostError([&] { SendFDFByMail(request.package, mail); });
    if (code == 0) {
      RecordInvitees(request.doc, dialog);
      return kInviteSent;
    }
    request.notSent = true;
    ShowMailFailure(request.viewerDoc, HostErrorText(code));
    RemoveFDFScript(request.package, kInvitationKey);
    // Without a window the same answers would come again: the invitation
    // ends here, not sent.
    if (dialog.answeredUnshown) return kInviteCancelled;
  }
}

}  // namespace vidadi
