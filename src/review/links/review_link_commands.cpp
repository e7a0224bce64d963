#include "review/links/review_link_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/script/script_calls.h"
#include "core/text/host_text.h"
#include "core/text/percent_coding.h"
#include "core/warnings/warning_channel.h"
#include "review/browser/address_keeper.h"
#include "review/invite/invite_on_open.h"
#include "review/invite/review_invitation.h"
#include "review/links/feed_conversion.h"
#include "review/links/shared_review_invitation.h"
#include "review/mail/approval_start.h"
#include "review/mail/mail_package.h"
#include "review/offline/offline_records.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "send_mail_table.h"
#include "string_ids.h"
#include "sync/manager/resource_manager.h"
#include "ui/alerts/alert_builder.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr std::int32_t kFirstButton = 1;

/// An alert of the command, bracketed as every alert a link raises.
class StLinkAlertScope {
 public:
  StLinkAlertScope() {
    if (gHost.verdViewUI->BeginAlertScope != nullptr) gHost.verdViewUI->BeginAlertScope(nullptr);
  }
  ~StLinkAlertScope() {
    if (gHost.verdViewUI->EndAlertScope != nullptr) gHost.verdViewUI->EndAlertScope();
  }
  StLinkAlertScope(const StLinkAlertScope&) = delete;
  StLinkAlertScope& operator=(const StLinkAlertScope&) = delete;
};

bool ConfirmRemoval(const std::string& name) {
  CHostText question(IDS_REVIEW_PANEL_CONFIRM_REMOVE);
  question.ReplacePlaceholder("%s", ReviewText(name));
  const StLinkAlertScope scope;
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertCaution);
  alert.SetMessage(gHost.sxExtra->DuplicateText(question.get()), true);
  alert.AddButtonWithTextId(1, IDS_OK);
  alert.AddButtonWithTextId(2, IDS_CANCEL);
  return alert.Show(nullptr) == kFirstButton;
}

void Tell(StringId id, const std::string& placeholder, const std::string& value) {
  CHostText message(id);
  if (!placeholder.empty()) message.ReplacePlaceholder(placeholder.c_str(), ReviewText(value));
  const StLinkAlertScope scope;
  AlertNote(nullptr, gHost.sxExtra->DuplicateText(message.get()), nullptr, kVerdAlertNote,
            AlertOption::kNone, AlertText::kTaken);
}

SXCabinet OfflineRecordOf(const std::string& id) {
  COfflineRecords& records = COfflineRecords::Get();
  if (SXCabinet found = records.FindRecordByKey(id, true, nullptr)) return found;
  return records.FindRecordByKey(id, false, nullptr);
}

/// Opens the file in a window, or in a run without windows as a document
/// kept open until the run ends.
void OpenPath(const std::string& path) { gHost.verdView->OpenDocAtPath(path.c_str()); }

/// Opens the offline copy of the ID; false when no record holds it.
bool OpenOfflineCopyById(const std::string& id) {
  const SXCabinet record = OfflineRecordOf(id);
  if (record == nullptr) return false;
  const std::string path = COfflineRecords::Get().LocalCopyPath(record);
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) {
    Tell(IDS_LINK_OFFLINE_COPY_MISSING, "%s", path);
    return true;
  }
  OpenPath(path);
  return true;
}

void OpenReview(const std::string& id, const std::string& type) {
  if (type != "offline") {
    if (CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id)) {
      if (info->OpenDoc(false) != nullptr || info->Has("remoteURL")) return;
      std::error_code error;
      const std::string path = info->LocalPath();
      if (!path.empty() && std::filesystem::exists(path, error)) {
        OpenPath(path);  // also where no window can show it
        return;
      }
      info->OpenDoc(true);  // the user may locate it
      return;
    }
  }
  // No review of this ID here: the user is told instead of nothing happening.
  if (!OpenOfflineCopyById(id)) Tell(IDS_LINK_NO_REVIEW, "", "");
}

void RemoveReview(const std::string& id) {
  if (CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id)) {
    if (ConfirmRemoval(info->GetDocName())) CWorkflowMgr::GetInstance().RemoveRecord(*info);
    return;
  }
  const SXCabinet record = OfflineRecordOf(id);
  if (record == nullptr) return;
  const std::string path = COfflineRecords::Get().LocalCopyPath(record);
  if (path.empty()) return;
  if (ConfirmRemoval(std::filesystem::path(path).filename().string()))
    COfflineRecords::Get().RemoveRecord(record);
}

bool HasMail() { return IsPresent(gHost.sendMail); }

/// A browser-based review: the invitation waits for the review's document
/// at its address. A local file is shown here, where the invitation waits;
/// any other address goes to the desktop's browser.
void InviteToBrowserReview(CWorkflowInfo& info) {
  const std::string remote = info.GetString("remoteURL").value_or("");
  std::size_t length = 0;
  char* decoded = PercentDecode(remote.data(), remote.size(), &length, {.strict = true});
  const std::string url = decoded != nullptr ? std::string(decoded, length) : remote;
  std::free(decoded);
  QueueInviteOnOpenEncoded(url);
  if (const std::optional<std::string> path = PathOfFileURL(remote)) {
    OpenPath(*path);
    return;
  }
  info.OpenDoc(false);
}

/// An e-mail review: its document is shown for the invitation, and closed
/// again when the link opened it.
void InviteToEmailReview(const std::string& id) {
  CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
  const bool wasOpen = info->doc() != nullptr;
  if (!wasOpen) info->OpenDoc(true);
  info = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
  if (info == nullptr || info->doc() == nullptr) return;
  const PDDoc doc = info->doc();
  const VXDoc shown = gHost.verdView->DocOfPDDoc(doc);
  {
    const StLinkAlertScope scope;
    InviteToOpenReview(doc);
  }
  if (!wasOpen && shown != nullptr) gHost.verdView->CloseDocWindow(shown);
}

void DeferredInvite(void* data) {
  std::unique_ptr<std::string> id(static_cast<std::string*>(data));
  Guarded(false, ReportToUser, [&] {
    CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(*id);
    if (info == nullptr) return true;
    switch (info->GetWorkflowType()) {
      case WorkflowType::kBrowser:
        InviteToBrowserReview(*info);
        break;
      case WorkflowType::kEmail:
        InviteToEmailReview(*id);
        break;
      case WorkflowType::kShared:
        // A mail that could not go was shown to the user by the mail itself.
        if (const std::int32_t code = CatchHostError([&] { SendSharedReviewInvitation(*info); });
            code != kErrMailNotSent)
          Reraise(code);
        break;
      default:
        break;  // an approval invites its approvers by itself
    }
    return true;
  });
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void EmailAllReviewers(const std::string& id) {
  CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
  if (info == nullptr || !HasMail()) return;
  ReviewMail mail;
  mail.to = info->GetString("to").value_or("");
  mail.cc = info->GetString("cc").value_or("");
  mail.bcc = info->GetString("bcc").value_or("");
  mail.message = ReviewUtf8(CHostText(IDS_REVIEW_FOLLOWUP_SUBJECT));
  Replace(mail.message, "{review}", info->GetDocName());
  Replace(mail.message, "{initiator}",
          info->GetDirection() != 0 ? info->GetString("from").value_or("") : std::string());
  mail.interactive = true;
  // A mail that does not go was shown to the user by the host.
  CatchHostError([&] { SendReviewMail(mail); });
}

void Initiate(const std::string& kind) {
  struct Kind {
    const char* name;
    const char* function;
  };
  static constexpr Kind kKinds[] = {{"OnlineReview", "ANSendForBrowserReview"},
                                    {"EmailReview", "ANSendForReview"},
                                    {"SharedReview", "ANSendForSharedReview"},
                                    {"ApprovalWorkflow", "ANStartApproval"}};
  for (const Kind& one : kKinds) {
    if (kind != one.name) continue;
    if (kind == "SharedReview" && !IsSynchronizerEnabled()) return;
    const QSHFTTable& qs = *gHost.qshft.table;
    const QSHFTContext engine = qs.GetAppEngine();
    const QSHFTObject global = qs.GlobalObject(engine);
    // The review starts for the document in front; the review functions
    // take the document they act on (with none, they are given the global
    // object and say that a document is wanted).
    const VXDoc front = GetUsableDoc(nullptr);
    const QSHFTObject docObject =
        front != nullptr ? qs.DocScriptObject(gHost.verdView->PDDocOfDoc(front)) : nullptr;
    QSHFTValue argument = qs.NewObjectValue(engine, docObject != nullptr ? docObject : global);
    const QSHFTObject list = qs.NewArgumentList(engine, &argument, 1);
    const QSHFTValue result = qs.NewValue(engine);
    // An approval's own dialog shows the user its mail before the first copy goes.
    std::optional<StApprovalStart> approval;
    if (kind == "ApprovalWorkflow") approval.emplace();
    // What the review's own function says is its to show; a host error around it is logged here.
    WarnOfHostError("run a review's own function from a link", one.function,
                    [&] { CallScriptMethod(global, one.function, list, result); });
    qs.ReleaseValue(result);
    qs.ReleaseObject(list);
    qs.ReleaseValue(argument);
    return;
  }
}

/// A browser-based review's invitation link opens the review's document in
/// the external window. Only a web address: a link from a mail does not
/// make the program open files of this computer.
void OpenWebAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find("://"));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (url.find("://") == std::string::npos || (scheme != "http" && scheme != "https") ||
      url.find_first_of(" \r\n") != std::string::npos)
    RaiseHostError(kErrBadParameter, "only http and https addresses are opened");
  QueueURLToOpen(url);
}

}  // namespace

VerdCommandStatus RunReviewCommand(const LinkParams& params) {
  static constexpr const char* kKeys[] = {
      "open", "remove", "preference", "invite", "emailAllReviewers", "initiate", "openURL"};
  if (std::none_of(std::begin(kKeys), std::end(kKeys),
                   [&](const char* key) { return params.count(key) != 0; }))
    RaiseMissingParameter("Review",
                          "open, remove, preference, invite, emailAllReviewers, initiate or "
                          "openURL");
  if (HasLinkParam(params, "open"))
    OpenReview(LinkParam(params, "open"), LinkParam(params, "type"));
  if (HasLinkParam(params, "remove")) RemoveReview(LinkParam(params, "remove"));
  if (params.count("preference") != 0)
    TellUserOfHostError("show the Collaboration preferences", "", [] {
      gHost.verdViewUI->ShowPreferencesPanel(gHost.core->InternAtom("Collaboration"));
    });
  if (HasLinkParam(params, "invite") && HasMail() &&
      CWorkflowMgr::GetInstance().FindWorkflowInfoByID(LinkParam(params, "invite")) != nullptr)
    gHost.verdViewUI->PostDeferredCall(&DeferredInvite,
                                       new std::string(LinkParam(params, "invite")));
  if (HasLinkParam(params, "emailAllReviewers"))
    EmailAllReviewers(LinkParam(params, "emailAllReviewers"));
  if (HasLinkParam(params, "initiate")) Initiate(LinkParam(params, "initiate"));
  if (HasLinkParam(params, "openURL")) OpenWebAddress(LinkParam(params, "openURL"));
  return kVerdCommandDone;
}

bool StopReviewLinkCommands() {
  CancelFeedConversions();
  return true;
}

bool RegisterReviewLinkCommands() {
  // Start-up answers false; the links are then unknown commands.
  return Guarded(false, WarnOnError("register the review links", ""), [] {
    LinkCommand<&RunReviewCommand>::Register("Review");
    LinkCommand<&RunInboxCommand>::Register("Inbox");
    return true;
  });
}

}  // namespace vidadi
