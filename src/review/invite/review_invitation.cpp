/*
 * Mails an invitation to review a document, either through an installed inviter or by a plain mail
 * of its own. Two entry points look up the document's review record, choose the dialog's texts and
 * hand over to one common routine, which builds an FDF package naming the document and offers it
 * to the inviter. When the inviter declines, that routine shows the dialog itself and mails the
 * same package. The commands at the end turn the answer into a command status, with a separate
 * flag telling a failed mail from a user's cancel. The inviters live in one function-local static
 * that has to be emptied explicitly at release.
 */
#include "review/invite/review_invitation.h"

#include <map>
#include <utility>

#include "core/commands/parameterless_command.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/viewer_doc.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/review_names.h"
#include "review/invite/invitation_package.h"
#include "review/invite/invitation_script.h"
#include "review/workflow/doc_data_store.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "verd_alert.h"
#include "verd_command_handler.h"

namespace vidadi {

namespace {

constexpr const char* kCommandName = "InviteOthers";
constexpr const char* kOpenReviewCommandName = "InviteToOpenReview";
// The host remembers the user's "don't show again" choice under this key, so a changed key brings
// the notice back for everyone who had turned it off.
constexpr const char* kURLOnlyKey = "Vidadi:InviteURLOnly";
constexpr const char* kDialogName = "Dlg_BrowserReview";

// Owns the fallback only. The per-document inviters are plain pointers, so whoever supplies one
// must keep it alive as long as its entry stands.
struct Inviters {
  std::unique_ptr<CVXInviter> fallback;
  std::map<PDDoc, CVXInviter*> perDoc;
};

Inviters& TheInviters() {
  static Inviters inviters;
  return inviters;
}

// A document's own entry wins over the fallback. The result is null when neither exists, and the
// caller then treats the invitation as not handled.
CVXInviter* InviterFor(PDDoc doc) {
  const auto found = TheInviters().perDoc.find(doc);
  if (found != TheInviters().perDoc.end()) return found->second;
  return TheInviters().fallback.get();
}

std::string Text(StringId id) { return ReviewUtf8(CHostText(id)); }

/// Closes the package on every way out.
class StPackage {
 public:
  // Takes over the package; null is accepted and leaves nothing to close. Copying is deleted
  // because two holders would close the same document twice.
  explicit StPackage(ZilDoc fdf) : fdf_(fdf) {}
  ~StPackage() {
    if (fdf_ != nullptr)
      WarnOfHostError("close the invitation's package", "", [&] { gHost.zil->CloseDoc(fdf_); });
  }
  StPackage(const StPackage&) = delete;
  StPackage& operator=(const StPackage&) = delete;
  ZilDoc get() const { return fdf_; }

 private:
  ZilDoc fdf_;
};

/// The identifiers of the older copy that the record's first proxy keeps.
std::pair<std::string, std::string> ProxyIdentifiers(CWorkflowInfo& record) {
  const SXCabinet proxy = CWorkflowMgr::GetInstance().FindFirstProxy(record.GetIDString());
  // Without a proxy both identifiers are empty strings, and the caller still writes them to the
  // package.
  if (proxy == nullptr) return {};
  return {ReadBytesEntry(proxy, "localPermanentID"),
          ReadBytesEntry(proxy, "localCurrentInstanceID")};
}

/// The document's name: its title, else its file name; "The PDF" without
/// either.
std::string DocumentName(PDDoc doc) {
  if (doc == nullptr) return "The PDF";
  std::string name = DocDisplayName(doc);
  return name.empty() ? std::string("The PDF") : name;
}

/// The sender's name for the message: the identity's name, else the login.
std::string SenderName() {
  CHostText name;
  // If reading the identity fails, the name stays empty and the login below is used.
  name.EnsureText();
  constexpr std::int32_t kNameField = 1;
  // Without an identity the login name stands in.
  Guarded(0, WarnOnError("read the user's name for an invitation", ""), [&] {
    gHost.verdView->GetIdentityField(kNameField, name.get());
    return 0;
  });
  std::string text = ReviewUtf8(name);
  if (text.empty()) {
    const char* login = std::getenv("USER");
    // getenv gives null for an unset variable, which a std::string must not be built from; the
    // name is then empty.
    text = login ? login : "";
  }
  return text;
}

/// Tells the user that the invitation leaves with the document's address
/// only, unless they asked not to be told again.
void TellURLOnly(VXDoc parent) {
  if (gHost.verdView->GetDontShowAgain(kURLOnlyKey) != 0) return;
  const CHostText message(IDS_INVITE_URL_ONLY);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = parent;
  alert.iconType = kVerdAlertNote;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  alert.checkBoxShown = 1;
  gHost.verdView->ShowAlert(&alert);
  // The host writes the box's state back into the record, so it can be read only after the alert
  // has closed.
  if (alert.checkBoxChecked != 0) gHost.verdView->PutDontShowAgain(kURLOnlyKey, 1);
}

/// Tells the user the invitation did not go, and why (`why`: the mail's own
/// reason, when it gave one).
void TellNotSent(VXDoc parent, const std::string& why) {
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

}  // namespace

void SetDefaultInviter(std::unique_ptr<CVXInviter> inviter) {
  TheInviters().fallback = std::move(inviter);
}

// Destroys the fallback but only forgets the per-document inviters, which are not owned here. An
// invitation after this finds no inviter and goes out as the plain mail.
bool ReleaseInviters() {
  TheInviters().perDoc.clear();
  TheInviters().fallback.reset();
  return true;
}

std::int32_t InviteReviewers(PDDoc doc, CWorkflowInfo* record, const std::string& title,
                             const std::optional<std::string>& instructions1,
                             const std::optional<std::string>& instructions2, bool* notSent) {
  // Cleared before any return, so a caller never reads a stale flag.
  if (notSent != nullptr) *notSent = false;
  // Declared ahead of the request that borrows it, so it is closed on every return below, after
  // the inviter and the mail are done with it.
  const StPackage package(NewFDFDocument());
  if (package.get() == nullptr) return kInviteCancelled;
  const std::string url = DocFileURL(doc).value_or("");
  SetFDFFile(package.get(), url);
  if (record != nullptr) {
    const auto [permanent, instance] = ProxyIdentifiers(*record);
    SetFDFIdentifier(package.get(), permanent, instance);
  }

  const std::string name = DocumentName(doc);
  // With a document named "Plan.pdf", "%docname%" in a template becomes "Plan.pdf". Placeholders
  // in braces, such as "{name}", pass through this round untouched.
  const std::map<std::string, std::string, std::less<>> places{{"docname", name}, {"url", url}};
  InviteRequest request;
  request.doc = doc;
  request.viewerDoc = ViewerDocOf(doc);
  request.package = package.get();
  EmailReviewInfo& dialog = request.dialog;
  dialog.doc = request.viewerDoc;
  dialog.helpID = kDialogName;
  dialog.title = title;
  dialog.inst1 = instructions1;
  dialog.inst2 =
      FillPlaceholders(instructions2.value_or(Text(IDS_INVITE_DEFAULT_INST2)), places, '%', '%');
  dialog.cc = "";
  dialog.bcc = "";
  dialog.subj = FillPlaceholders(Text(IDS_INVITE_DEFAULT_SUBJECT), {{"docname", name}}, '%', '%');
  dialog.msgLabel = Text(IDS_SEND_FOR_REVIEW_MSG_LABEL);
  const std::string defaultMessage = Text(IDS_INVITE_DEFAULT_MESSAGE);
  dialog.msg = FillPlaceholders(defaultMessage, places, '%', '%');

  CVXInviter* inviter = InviterFor(doc);
  const std::int32_t answer = inviter ? inviter->Invite(request) : kInviteNotHandled;
  // Copied before the answer is looked at, because a cancelled answer may also mean that the
  // inviter's mail failed.
  if (notSent != nullptr) *notSent = request.notSent;
  if (answer == kInviteCancelled || answer == kInviteSent) return answer;
  // Answer 1 keeps the message as the inviter left it; 3 builds it again from the default text.
  if (answer == 3) dialog.msg = FillPlaceholders(defaultMessage, places, '%', '%');
  // The brace placeholders are filled only on this path: with no identity name and the login
  // "ann", "{name}" becomes "ann".
  dialog.msg = FillPlaceholders(dialog.msg.value_or(""), {{"name", SenderName()}, {"url", url}});

  // Not handled by the inviter: the reviewers get the document's address.
  TellURLOnly(request.viewerDoc);
  // The package is an FDF file: named so, not after the PDF it names.
  const std::string fileName = DocDisplayName(doc);
  // "Plan.pdf" gives "Plan.fdf". A document without a name leaves the dialog's attachment as it
  // was and mails with an empty attachment name.
  const std::string attachment = fileName.empty() ? "" : InvitationAttachmentName(fileName);
  if (!attachment.empty()) dialog.attachment = attachment;
  if (!RunEmailReviewDialog(dialog)) return kInviteCancelled;
  // Built after the dialog has returned, so it carries the addresses and texts the user entered.
  const InvitationMail mail{attachment,
                            dialog.to,
                            dialog.cc.value_or(""),
                            dialog.bcc.value_or(""),
                            dialog.subj.value_or(""),
                            dialog.msg.value_or("")};
  const std::int32_t code = CatchHostError([&] { SendFDFByMail(package.get(), mail); });
  if (code == 0) return kInviteSent;
  // A mail that did not go is not an invitation sent.
  TellNotSent(request.viewerDoc, HostErrorText(code));
  // The answer is the same as for a user's cancel; only this flag tells the two apart.
  if (notSent != nullptr) *notSent = true;
  return kInviteCancelled;
}

// Serves e-mail reviews only. The record's "to" list decides the texts: empty means the plain
// caption, otherwise a title naming the document and a line about those already invited.
std::int32_t InviteOthersToReview(PDDoc doc, bool* notSent) {
  if (notSent != nullptr) *notSent = false;
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (record == nullptr || record->GetWorkflowType() != WorkflowType::kEmail)
    return kInviteNotHandled;
  // Nobody invited yet: this is the review's first invitation.
  if (record->GetString("to").value_or("").empty())
    return InviteReviewers(doc, record, Text(IDS_INVITE_GET_ADDRS_CAPTION), std::nullopt,
                           std::nullopt, notSent);
  const std::string title =
      FillPlaceholders(Text(IDS_INVITE_TITLE), {{"docname", DocumentName(doc)}}, '%', '%');
  return InviteReviewers(doc, record, title, Text(IDS_INVITE_ALREADY_THERE_INST1), std::nullopt,
                         notSent);
}

// Takes a review of any kind, as long as the document has a record, and does not look at who was
// invited before.
std::int32_t InviteToOpenReview(PDDoc doc, bool* notSent) {
  if (notSent != nullptr) *notSent = false;
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (record == nullptr) return kInviteNotHandled;
  const std::string title =
      FillPlaceholders(Text(IDS_INVITE_TITLE), {{"docname", DocumentName(doc)}}, '%', '%');
  return InviteReviewers(doc, record, title, std::nullopt, Text(IDS_INVITE_ALREADY_THERE_INST1),
                         notSent);
}

namespace {

VerdCommandStatus InviteToOpen(VerdCommand command, PDDoc doc) {
  bool notSent = false;
  // "Not handled" arrives here only when the document has no record: once InviteReviewers runs, it
  // answers either sent or cancelled.
  switch (InviteToOpenReview(doc, &notSent)) {
    case kInviteSent:
      return kVerdCommandDone;
    case kInviteNotHandled:
      return kVerdCommandNotRun;
    default:
      break;
  }
  // A plain cancel raises no error. After a failed mail the command's error procedure is called
  // first, and the status is still "cancelled".
  if (notSent) gHost.verdView->CommandErrorProc(command)(command, kErrGeneral);
  return kVerdCommandCancelled;
}

VerdCommandStatus InviteOthers(VerdCommand command, PDDoc doc) {
  bool notSent = false;
  switch (InviteOthersToReview(doc, &notSent)) {
    case kInviteSent:
      return kVerdCommandDone;
    case kInviteNotHandled:
      return kVerdCommandNotRun;
    default:
      break;
  }
  // The user was told; whoever ran the command hears it failed.
  if (notSent) gHost.verdView->CommandErrorProc(command)(command, kErrGeneral);
  return kVerdCommandCancelled;
}

}  // namespace

bool RegisterInviteCommands() {
  // Start-up answers false; the command is then unknown.
  return Guarded(false, WarnOnError("register the invitation commands", ""), [&] {
    ParameterlessCommand<IDS_TASKMENU_INVITE_EBR, &InviteOthers>::Register(kCommandName);
    // Both commands share one menu title; only their names and the functions they run differ.
    ParameterlessCommand<IDS_TASKMENU_INVITE_EBR, &InviteToOpen>::Register(kOpenReviewCommandName);
    return true;
  });
}

// Replaces, and thereby destroys, any earlier fallback. Until this has run, documents without an
// inviter of their own get the plain mail.
void InstallScriptInviter() { SetDefaultInviter(std::make_unique<CJSInviter>()); }

}  // namespace vidadi
