/*
 * Builds the review items of the task and Comments menus and carries out their commands. Shown and
 * Run turn plain functions into the viewer's item procedures: Shown tests the front document and
 * hides the item on an error, while Run reports an error to the user. The tests read the
 * document's workflow record, whose type and direction tell a started review from a received one.
 * The reminder can also be run as a registered command, which is given its document instead of
 * taking the front one.
 */
#include "review/commands/review_menu_commands.h"

#include <string>

#include "review/collab/collab_mgr.h"
#include "review/commands/review_how_to_pages.h"
#include "review/commands/review_tool_buttons.h"
#include "review/invite/review_invitation.h"
#include "review/mail/comments_to_initiator.h"
#include "review/mail/mail_package.h"
#include "review/offline/offline_commands.h"
#include "review/sharedui/shared_review_status.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

#include "core/commands/parameterless_command.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/script/script_calls.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "sync/manager/resource_manager.h"
#include "tracker/window/tracker_module.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/summarize_items.h"
#include "ui/menus/viewer_documents.h"
#include "verd_command_handler.h"

namespace vidadi {

namespace {

// Put before the short names in AddReviewWorkflowMenuItems: "MergeComments" becomes
// "Vidadi:CollabTaskMenu:MergeComments".
constexpr const char* kMenuPrefix = "Vidadi:CollabTaskMenu:";
constexpr const char* kCommentsMenu = "Vidadi:TopLevelMenuComments";
constexpr const char* kReminderItem = "Vidadi:SendReviewReminder";
constexpr const char* kReminderCommand = "SendReviewReminder";

PDDoc FrontDoc() {
  const VXDoc viewer = GetUsableDoc(nullptr);
  return viewer == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(viewer);
}

CWorkflowInfo* RecordOf(PDDoc doc, bool follow) {
  // A null document counts as one without a record, so the callers need not test for it first.
  if (doc == nullptr) return nullptr;
  return CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, follow);
}

bool Granted(PDDoc doc, std::int32_t operation) {
  // Asked by the items' visibility procedures at every menu update: a permission the host cannot
  // tell is a refusal.
  return Guarded(false, [&] {
    return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, operation, 0) == kPDPermGranted;
  });
}

std::string Text(StringId id) { return ReviewUtf8(CHostText(id)); }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that itself contains the
  // placeholder, such as a review titled "{review}", is not replaced again. `from` must not be
  // empty: an empty text is found everywhere and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

/// The document's file name, as the review calls it.
std::string DocumentName(PDDoc doc) {
  // A document without a URL gives an empty name; a URL without a slash is kept whole, since npos
  // + 1 is 0.
  const std::string url = DocFileURL(doc).value_or("");
  return url.substr(url.rfind('/') + 1);
}

// Item procedures; each answers false (hidden) when something is missing.
template <bool (*Test)(PDDoc)>
bool Shown(void*) {
  // A visibility procedure answers: the item is hidden.
  return Guarded(false, [] { return Test(FrontDoc()); });
}

// The template makes a procedure with the viewer's signature for each action, so that no error
// leaves it and the action needs no item data.
template <void (*Action)()>
void Run(void*) {
  Guarded(0, ReportToUser, [] {
    Action();
    return 0;
  });
}

}  // namespace

bool IsReceivedEmailReview(PDDoc doc) {
  CWorkflowInfo* info = RecordOf(doc, false);
  // Approvals pass as well as e-mail reviews, since only the browser and shared types are ruled
  // out; SendCommentsToAuthor tells the two apart. Direction 0 is the initiator's own copy. Both
  // viewing and modifying comments must be granted.
  return info != nullptr && info->GetWorkflowType() != WorkflowType::kBrowser &&
         info->GetWorkflowType() != WorkflowType::kShared && info->GetDirection() != 0 &&
         Granted(doc, kPDPermView) && Granted(doc, kPDPermModify);
}

bool IsStartedEmailReview(PDDoc doc) {
  CWorkflowInfo* info = RecordOf(doc, false);
  // Stricter than the received test: an approval does not count here, even on its initiator's
  // side.
  return info != nullptr && info->GetWorkflowType() == WorkflowType::kEmail &&
         info->GetDirection() == 0;
}

bool IsReturnedEmailCopy(PDDoc doc) {
  // A returned copy has no record of its own, but following leads to the review it belongs to. A
  // document with its own record is a started or received review, so this test never holds
  // together with the other two.
  if (doc == nullptr || RecordOf(doc, false) != nullptr) return false;
  CWorkflowInfo* followed = RecordOf(doc, true);
  return followed != nullptr && followed->GetWorkflowType() == WorkflowType::kEmail;
}

void SendCommentsToAuthor() {
  const PDDoc doc = FrontDoc();
  if (doc == nullptr) return;
  CWorkflowInfo* info = RecordOf(doc, false);
  // A document without a record takes the ordinary comments method, as an e-mail review does.
  const char* member = info != nullptr && info->GetWorkflowType() == WorkflowType::kApproval
                           ? "ANSendApprovalToAuthor"
                           : "ANSendCommentsToAuthor";
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTObject docObject = qs.DocScriptObject(doc);
  // Without a script object there is nothing to call, and nothing has been made yet that needs
  // releasing.
  if (docObject == nullptr) return;
  const QSHFTContext engine = qs.GetEngine(docObject);
  QSHFTValue argument = qs.NewObjectValue(engine, docObject);
  const QSHFTObject list = qs.NewArgumentList(engine, &argument, 1);
  const QSHFTValue result = qs.NewValue(engine);
  // Lives until the function returns, so it covers the whole script call.
  const StOwnCommentsSend own;
  const std::int32_t code =
      CatchHostError([&] { CallScriptMethodForDoc(docObject, doc, member, list, result); });
  qs.ReleaseValue(result);
  qs.ReleaseObject(list);
  qs.ReleaseValue(argument);
  Reraise(code);
}

void SendReviewReminder() { SendReviewReminderFor(FrontDoc()); }

void SendReviewReminderFor(PDDoc doc) {
  CWorkflowInfo* info = RecordOf(doc, false);
  // Also covers a null document, which is what SendReviewReminder passes when no document is in
  // front.
  if (info == nullptr) return;
  // A review without a title goes by the document's file name, both in the mail and in what the
  // user is told.
  const std::string name = info->GetString("title").value_or(DocumentName(doc));
  ReviewMail mail;
  mail.to = info->GetString("to").value_or("");
  if (mail.to.empty()) {
    // Nobody to remind: said, not silently dropped.
    TellUser({"send a review reminder", name, Text(IDS_REVIEW_REMINDER_NOBODY)});
    return;
  }
  mail.cc = info->GetString("cc").value_or("");
  mail.bcc = info->GetString("bcc").value_or("");
  mail.subject = Text(IDS_REVIEW_FOLLOWUP_SUBJECT);
  // Only a browser review's text needs the address of the document; a missing one leaves "{url}"
  // replaced by nothing.
  if (info->GetWorkflowType() == WorkflowType::kBrowser)
    mail.message = Replace(Text(IDS_REVIEW_REMINDER_BROWSER), "{url}",
                           info->GetString("remoteURL").value_or(""));
  else if (info->GetWorkflowType() == WorkflowType::kEmail)
    mail.message = Text(IDS_REVIEW_REMINDER_EMAIL);
  // Done once for both texts, after the message for the type is chosen. For a review titled
  // "Plan", each "{review}" becomes "Plan".
  mail.subject = Replace(mail.subject, "{review}", name);
  mail.message = Replace(mail.message, "{review}", name);
  // The user sees the reminder before it goes. A failure is one alert,
  // which says what did not go and the mail's reason: the host shows none.
  mail.interactive = true;
  mail.report = false;
  if (const std::int32_t code = CatchHostError([&] { SendReviewMail(mail); });
      code != 0 && !IsCancelError(code))
    TellUser({"send a review reminder", name, ReasonOfHostError(code)});
}

void MergeFrontCopy() {
  const PDDoc doc = FrontDoc();
  // The test is made again because the item's visibility was worked out earlier, and another
  // document may be in front by now. It also turns away a null document.
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get(); mgr != nullptr && IsReturnedEmailCopy(doc))
    mgr->ScheduleMerge(doc, false);
}

void InviteOthers() {
  const PDDoc doc = FrontDoc();
  if (doc != nullptr) InviteOthersToReview(doc);
}

namespace {

// These small functions give the tests and actions the exact signatures that Shown and Run take as
// template arguments.
bool IsOfflineCopy(PDDoc doc) { return CanGoBackOnline(doc); }

// The document is ignored: the shared review status is asked without one.
bool IsSharedReviewDoc(PDDoc) { return IsSharedReviewStatusDoc(); }
bool CanWorkDisconnectedNow(PDDoc) { return CanWorkDisconnected(); }
void CheckForNewComments() { CheckSharedReviewComments(true); }
void WorkDisconnected() {
  if (const PDDoc doc = FrontDoc()) SetSharedReviewConnected(doc, false);
}

}  // namespace

void AddReviewWorkflowMenuItems(VerdMenu menu) {
  struct Item {
    const char* name;
    StringId title;
    VerdMenuItemExecuteProc execute;
    VerdMenuItemComputeProc visible;
  };
  // The items are added whatever the document is; `visible` decides at each menu update which of
  // them show. A new item needs a test that answers false for a null document.
  const Item items[] = {
      {"GoBackOnline", IDS_TASKMENU_BBR_GO_BACK_ONLINE, &Run<&GoBackOnlineOnFront>,
       &Shown<&IsOfflineCopy>},
      {"SendCommentsToAuthor", IDS_TASKMENU_EBR_SEND_COMMENTS_TO_AUTHOR,
       &Run<&SendCommentsToAuthor>, &Shown<&IsReceivedEmailReview>},
      {"MergeComments", IDS_TASKMENU_EBR_MERGE_COMMENTS, &Run<&MergeFrontCopy>,
       &Shown<&IsReturnedEmailCopy>},
      {"InviteOthers", IDS_TASKMENU_INVITE_EBR, &Run<&InviteOthers>, &Shown<&IsStartedEmailReview>},
      {"SendReviewReminder", IDS_TASKMENU_EBR_SEND_REVIEW_REMINDER, &Run<&SendReviewReminder>,
       &Shown<&IsStartedEmailReview>},
      {"PublishComments", IDS_TASKMENU_SHARED_REVIEW_PUBLISH_COMMENTS, &Run<&PublishSharedReview>,
       &Shown<&IsSharedReviewDoc>},
      {"CheckForNewComments", IDS_TASKMENU_SHARED_REVIEW_CHECK_FOR_NEW_COMMENTS,
       &Run<&CheckForNewComments>, &Shown<&IsSharedReviewDoc>},
      {"WorkDisconnected", IDS_TASKMENU_SHARED_REVIEW_WORK_DISCONNECTED, &Run<&WorkDisconnected>,
       &Shown<&CanWorkDisconnectedNow>},
  };
  for (const Item& item : items) {
    const std::string name = std::string(kMenuPrefix) + item.name;
    AddMenuItemWithVisibleProc(menu, name.c_str(), item.title,
                               {.execute = item.execute, .visible = item.visible}, nullptr,
                               kVerdMenuEnd, nullptr);
  }
}

namespace {

// Serves as both the enable and the visibility procedure of the tracker item.
bool TrackerShown(void*) {
  // A visibility procedure answers: the item is hidden.
  return Guarded(false, [] { return IsSynchronizerEnabled(); });
}

void ShowTracker(void*) {
  Guarded(0, ReportToUser, [] {
    tracker_module::OpenReviewTracker();
    return 0;
  });
}

// Hides the how-to item for a document in an external window, while HasFrontDoc only greys it when
// no document is open.
bool HowToShown(void*) {
  // A visibility procedure answers: the item is hidden.
  return Guarded(false, [] { return EvaluateEnableConditions(kNotExternalDoc); });
}

bool HasFrontDoc(void*) {
  // An enable procedure answers: the item is greyed.
  return Guarded(false, [] { return GetUsableDoc(nullptr) != nullptr; });
}

void ShowHowTo(void*) {
  Guarded(0, ReportToUser, [] {
    const VXDoc doc = GetUsableDoc(nullptr);
    if (doc == nullptr) return 0;
    // The page is chosen before the panel is shown, so the panel comes up with the right one.
    gHost.verdViewUI->SetHowToPage(doc, kCommentTaskHowTo);
    gHost.verdViewUI->ShowHowToPanel(doc);
    return 0;
  });
}

/// Starts a review of the front document as the Review link's "initiate"
/// does; the data names the kind.
void StartReview(void* data) {
  Guarded(0, ReportToUser, [data] {
    // The data must be a zero-terminated text: "EmailReview" gives
    // "verdant:Review?initiate=EmailReview".
    const std::string link =
        std::string("verdant:Review?initiate=") + static_cast<const char*>(data);
    gHost.verdView->OpenCommandLink(link.c_str());
    return 0;
  });
}

}  // namespace

namespace {

VerdCommandStatus RemindFromCommand(VerdCommand, PDDoc doc) {
  // The command can be called without the menu, so it makes the test that otherwise hides the
  // item.
  if (!IsStartedEmailReview(doc)) return kVerdCommandNotRun;
  // Said to the user where it failed; the command ran.
  Guarded(0, ReportToUser, [&] {
    SendReviewReminderFor(doc);
    return 0;
  });
  return kVerdCommandDone;
}

}  // namespace

bool RegisterReminderCommand() {
  // Start-up answers false; the command is then unknown.
  return Guarded(false, WarnOnError("register the review reminder command", ""), [&] {
    // The title and the procedure are template arguments, so each such command is a type of its
    // own and only the name is passed here.
    ParameterlessCommand<IDS_TASKMENU_EBR_SEND_REVIEW_REMINDER, &RemindFromCommand>::Register(
        kReminderCommand);
    return true;
  });
}

void AddCommentsMenuReminder() {
  const VerdViewTable& view = *gHost.verdView.table;
  // Holds the acquired menu until the function returns, on the early return too.
  const StMenuHold menu(view.AcquireMenuByName(view.GetMenubar(), kCommentsMenu));
  if (menu.get() == nullptr) return;
  // The name differs from that of the task menu's reminder, which carries kMenuPrefix, so the two
  // items can be told apart.
  AddMenuItemWithVisibleProc(
      menu.get(), kReminderItem, IDS_TASKMENU_EBR_SEND_REVIEW_REMINDER,
      {.execute = &Run<&SendReviewReminder>, .visible = &Shown<&IsStartedEmailReview>}, nullptr,
      kVerdMenuEnd, nullptr);
}

/// The task menu's review part, then summaries, the tracker and how-to.
void AddTaskReviewItems(VerdMenu menu) {
  // Static because the item keeps the pointer as its data and StartReview reads it when the item
  // is chosen, long after this function has returned. Not const, since the data is passed as a
  // plain void pointer.
  static char kEmail[] = "EmailReview";
  static char kApproval[] = "ApprovalWorkflow";
  AddMenuItem(menu, "Vidadi:StartEmailReview", IDS_START_EMAIL_REVIEW,
              {.execute = &StartReview, .enable = &HasFrontDoc}, nullptr, kVerdMenuEnd, kEmail);
  AddMenuItem(menu, "Vidadi:StartApproval", IDS_START_APPROVAL,
              {.execute = &StartReview, .enable = &HasFrontDoc}, nullptr, kVerdMenuEnd, kApproval);
  // A shared review's comments travel through the resource synchronizer:
  // without it the review could not start.
  if (IsSynchronizerEnabled()) {
    static char kShared[] = "SharedReview";
    AddMenuItem(menu, "Vidadi:StartSharedReview", IDS_START_SHARED_REVIEW,
                {.execute = &StartReview, .enable = &HasFrontDoc}, nullptr, kVerdMenuEnd, kShared);
  }
  AddReviewWorkflowMenuItems(menu);
  AddMenuSeparator(menu, kVerdMenuEnd);
  AddMenuItem(menu, "Vidadi:SummarizeComments", IDS_SUMMDLG_MENU_ITEM,
              {.execute = &SummarizeCommentsItem, .enable = &CanSummarizeItem}, nullptr,
              kVerdMenuEnd, nullptr);
  // The separator is added inside the test, so that without the tracker no two separators follow
  // each other.
  if (IsSynchronizerEnabled()) {
    AddMenuSeparator(menu, kVerdMenuEnd);
    // TrackerShown asks again at each update, because the synchronizer may be turned off after the
    // menu was built.
    AddMenuItemTitled(menu, "Vidadi:Tracker", Text(IDS_TRACK_MENU_TITLE).c_str(),
                      {.execute = &ShowTracker, .enable = &TrackerShown, .visible = &TrackerShown},
                      nullptr, kVerdMenuEnd, nullptr, GetCachedIcon("A_ReviewTracker_Sm_N.png"));
  }
  AddMenuSeparator(menu, kVerdMenuEnd);
  AddMenuItemWithVisibleProc(
      menu, "CollabTaskMenuHowToReviewAndComment", IDS_TASKMENU_HOWTOREVIEWANDCOMMENT_TITLE,
      {.execute = &ShowHowTo, .enable = &HasFrontDoc, .visible = &HowToShown}, nullptr,
      kVerdMenuEnd, nullptr);
}

}  // namespace vidadi
