// The Collab members that carry an approval from approver to approver: the
// approval library asks who comes next and mails the document's copies
// through them.
#include <string>
#include <string_view>

#include "core/host/viewer_doc.h"
#include "review/mail/approval_copy.h"
#include "review/mail/approval_start.h"
#include "review/scripting/collab_members.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "send_mail_table.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The approval record of the document the call names, when the caller may
/// act on it: a privileged script, or the approval's own document. Else the
/// call fails and null comes back.
CWorkflowInfo* OwnApproval(CollabCall& call, PDDoc doc) {
  if (doc == nullptr) {
    call.Fail(kCollabErrNotFound);
    return nullptr;
  }
  const PDDoc current = CollabCall::DocOf(QS().CurrentDocObject(call.engine()));
  if (!call.IsPrivileged() && current != doc && call.SelfDoc() != doc) {
    call.Fail(kCollabErrRefused);
    return nullptr;
  }
  CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  if (info == nullptr || info->GetWorkflowType() != WorkflowType::kApproval) {
    call.Fail(kCollabErrNotFound, "the document is in no approval");
    return nullptr;
  }
  return info;
}

/// getNextApprover(doc): the address the approval goes to next, "" after
/// the last approver.
bool GetNextApprover(CollabCall& call) {
  if (!call.Parse({{"doc", ArgKind::kObject, false}})) return false;
  const CWorkflowInfo* info = OwnApproval(call, CollabCall::DocOf(call.Object(0)));
  if (info == nullptr) return false;
  call.SetString(SplitFirstAddress(info->GetString("to").value_or("")).first);
  return true;
}

/// routeApproval(doc, cWhere, cSubject, cMsg, bUI): mails a copy of the
/// document to the next approver ("next"; the copy records the approval
/// there with the approvers after that one) or back to the initiator
/// ("initiator"; the copy records nothing). Answers the address it went
/// to, "" when the user cancelled the mail.
bool RouteApproval(CollabCall& call) {
  enum : std::size_t { kDoc, kWhere, kSubject, kMessage, kUi };
  if (!call.Parse({{"doc", ArgKind::kObject, false},
                   {"cWhere", ArgKind::kString, false},
                   {"cSubject", ArgKind::kString},
                   {"cMsg", ArgKind::kString},
                   {"bUI", ArgKind::kBool}}))
    return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(kDoc));
  CWorkflowInfo* info = OwnApproval(call, doc);
  if (info == nullptr) return false;
  const std::string where = call.String(kWhere).value_or("");
  if (where != "next" && where != "initiator") return call.Fail(kCollabErrNotFound);

  std::string initiator = info->GetString("from").value_or("");
  if (initiator.empty() && info->GetDirection() == 0) {
    // The initiator's own address, as the identity gives it.
    initiator = IdentityEmail();
    if (!initiator.empty()) info->SetString("from", initiator);
  }
  if (initiator.empty())
    return call.Fail(kCollabErrFailed,
                     "the approval does not say who started it: set your e-mail address in the "
                     "identity preferences");
  ApprovalCopyMail mail;
  if (where == "next") {
    const auto [next, rest] = SplitFirstAddress(info->GetString("to").value_or(""));
    if (next.empty()) return call.Fail(kCollabErrFailed, "no approver comes after this one");
    mail.to = next;
    mail.script = ApprovalScript(initiator, rest);
  } else {
    mail.to = initiator;
  }
  mail.subject = call.String(kSubject).value_or("");
  mail.message = call.String(kMessage).value_or("");
  // A document's own call always shows the mail to the user first; a start
  // from the menu has shown it in the approval's own dialog.
  mail.interactive = call.Bool(kUi, true) ||
                     (!call.IsPrivileged() && !IsApprovalStarting() && ViewerDocOf(doc) != nullptr);
  const std::int32_t code = CatchHostError([&] { MailApprovalCopy(doc, mail); });
  if (code == kErrMailCancelled) {
    call.SetString("");
    return true;
  }
  if (code != 0) return call.Fail(kCollabErrFailed, HostErrorText(code).c_str());
  call.SetString(mail.to);
  return true;
}

}  // namespace

const CollabMember kApprovalMembers[] = {
    {"getNextApprover", &GetNextApprover},
    {"routeApproval", &RouteApproval},
};
const std::size_t kApprovalMemberCount = std::size(kApprovalMembers);

}  // namespace vidadi
