/*
 * Reacts to documents opening, closing and finishing an import. An opened document is not handled
 * at once: OnOpened queues it in gPending and posts one deferred call, and RunPending later shows
 * the toolbars or how-to page that suit its review. OnClosing takes a document out of the queue,
 * so that one closed while waiting is not looked up. OnImported works on its own and tells the
 * user about comments placed into an e-mail review.
 */
#include "review/commands/review_doc_open.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/commands/review_how_to_pages.h"
#include "review/offline/offline_records.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "string_ids.h"
#include "ui/alerts/alert_builder.h"
#include "verd_alert.h"
#include "verd_notifications.h"

namespace vidadi {

namespace {

constexpr const char* kOpenToolbarsPref = "openToolbarsForReviews";
constexpr const char* kImportReportedKey = "Vidadi:ImportCommentsEBR";
constexpr const char* kCommentingToolbar = "Commenting";
// Its place among the handlers of the import notice.
constexpr std::int32_t kImportPriority = 300;

VerdCallback gOpened = nullptr;
VerdCallback gClosing = nullptr;
VerdCallback gImported = nullptr;
// Opened documents waiting for their window (the next idle turn).
std::vector<PDDoc> gPending;
// True while a RunPending call is on its way, so several documents opened in one turn share a
// single call.
bool gPosted = false;

bool OpenToolbarsForReviews() {
  // Without a preference manager the answer is no, and the toolbars stay as they are.
  return CVXPrefMgr::HasInstance() && CVXPrefMgr::Instance().GetValue(kOpenToolbarsPref).AsBool();
}

CWorkflowInfo* RecordOf(PDDoc doc) {
  return CWorkflowMgr::HasInstance() ? CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)
                                     : nullptr;
}

void ShowToolbarsOnOpen(VXDoc viewer, PDDoc doc) {
  CWorkflowInfo* record = RecordOf(doc);
  // A document in an external window is settled here: a browser review may show its toolbars, and
  // other kinds get nothing, not even the how-to page.
  if (gHost.verdView->IsExternalDoc(viewer)) {
    if (record != nullptr && record->GetWorkflowType() == WorkflowType::kBrowser &&
        OpenToolbarsForReviews())
      CWorkflowInfo::ShowToolbars(viewer, record);
    return;
  }
  // Tested before the workflow type, so an offline copy gets just the Commenting toolbar, even if
  // it also has an e-mail review record.
  if (COfflineRecords::Get().FindRecord(doc, false, nullptr) != nullptr) {
    if (!OpenToolbarsForReviews()) return;
    if (const VerdToolbar toolbar = gHost.verdView->GetToolbarByName(kCommentingToolbar))
      gHost.verdView->SetToolbarShown(toolbar, true);
    return;
  }
  if (record == nullptr || record->GetWorkflowType() != WorkflowType::kEmail) return;
  // A reviewer's copy, not the initiator's: how to take part.
  if (record->GetDirection() != 0) {
    // Not bound to the toolbar preference, which is asked only afterwards.
    gHost.verdViewUI->ShowHowToPageForDoc(viewer, kEmailReviewHowTo);
  }
  if (OpenToolbarsForReviews()) CWorkflowInfo::ShowToolbars(viewer, record);
}

void RunPending(void*) {
  // Cleared before the work, and the queue emptied with it, so a document opened while the loop
  // runs posts a call of its own.
  gPosted = false;
  const std::vector<PDDoc> pending = std::move(gPending);
  gPending.clear();
  for (const PDDoc doc : pending) {
    // One document's failure leaves the others to open as they should.
    Guarded(0, WarnOnError("show the review's toolbars as its document opens", doc), [doc] {
      // A document may still have no viewer window by now; it is then passed over.
      const VXDoc viewer = gHost.verdView->DocOfPDDoc(doc);
      if (viewer != nullptr) ShowToolbarsOnOpen(viewer, doc);
      return 0;
    });
  }
}

void OnOpened(const VerdNotice* notice, void*) {
  // A notification handler must not raise; the document opens as it would.
  Guarded(0, WarnOnError("follow the opening of review documents", notice->document), [notice] {
    if (notice->document == nullptr) return 0;
    gPending.push_back(notice->document);
    if (!gPosted) {
      gHost.verdViewUI->PostDeferredCall(&RunPending, nullptr);
      // Set after the post, so a post that raised leaves the next opening free to try again.
      gPosted = true;
    }
    return 0;
  });
}

void OnClosing(const VerdNotice* notice, void*) { std::erase(gPending, notice->document); }

std::string FileName(PDDoc doc) {
  const std::string url = DocFileURL(doc).value_or("");
  // Takes what follows the last slash: "/c/docs/plan.pdf" gives "plan.pdf". With no slash rfind
  // answers npos, and npos + 1 wraps to 0, so the whole text is kept.
  return url.substr(url.rfind('/') + 1);
}

void OnImported(const VerdNotice* notice, void*) {
  // A notification handler must not raise; an import it cannot note stays done.
  Guarded(0, WarnOnError("note comments imported into a review", notice->document), [notice] {
    // A failed import placed nothing to report.
    if (notice->document == nullptr || notice->error != 0) return 0;
    const VXDoc viewer = gHost.verdView->DocOfPDDoc(notice->document);
    CWorkflowInfo* record = RecordOf(notice->document);
    // The notice needs a window to show in and an e-mail review, and the user must not have turned
    // it off before.
    if (viewer == nullptr || record == nullptr ||
        record->GetWorkflowType() != WorkflowType::kEmail ||
        ReadDontShowAgain(kImportReportedKey) != 0)
      return 0;
    CHostText message(IDS_PLACE_COMMENTS_SUCCESS);
    const std::string name = FileName(notice->document);
    message.ReplacePlaceholder("%docname%", CHostText(name.data(), name.size(), kUnicodeUTF8));
    AlertBuilder alert;
    alert.SetIconType(kVerdAlertNote);
    alert.SetMessage(message.get(), false);
    alert.AddButton(1);
    alert.EnableCheckBox(false);
    alert.Show(viewer);
    // Stored only when the box was ticked, so otherwise the next import is reported again.
    if (alert.IsCheckBoxChecked()) StoreDontShowAgain(kImportReportedKey, 1);
    return 0;
  });
}

}  // namespace

bool InstallReviewDocOpenHandlers() {
  const VerdViewTable& view = *gHost.verdView.table;
  // gOpened doubles as the mark that the handlers are installed; a second call changes nothing.
  if (gOpened != nullptr) return true;
  gOpened = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnOpened));
  gClosing = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnClosing));
  gImported = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnImported));
  view.RegisterNotification(VerdNotification::kDocDidOpen, gHost.extension, gOpened, nullptr);
  view.RegisterNotification(VerdNotification::kDocWillClose, gHost.extension, gClosing, nullptr);
  view.RegisterNotificationPriority(VerdNotification::kDocImportEnd, gHost.extension, gImported,
                                    nullptr, kImportPriority);
  return true;
}

bool RemoveReviewDocOpenHandlers() {
  if (gOpened == nullptr) return true;
  const VerdViewTable& view = *gHost.verdView.table;
  // The same wrapped callbacks that were registered must be handed back, which is why they are
  // kept in globals.
  view.UnregisterNotification(VerdNotification::kDocDidOpen, gHost.extension, gOpened, nullptr);
  view.UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension, gClosing, nullptr);
  view.UnregisterNotification(VerdNotification::kDocImportEnd, gHost.extension, gImported, nullptr);
  gOpened = gClosing = gImported = nullptr;
  // A RunPending call that is still posted then finds an empty queue and does nothing.
  gPending.clear();
  return true;
}

}  // namespace vidadi
