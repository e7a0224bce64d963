#include "features/stamps/palette/approval_documents.h"

#include <algorithm>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/identity_dialog.h"
#include "features/stamps/palette/stamps_palette.h"
#include "ui/alerts/alert_scope.h"

namespace vidadi {

namespace {

struct Watch {
  VerdCallback opened = nullptr;
  VerdCallback closing = nullptr;
  std::vector<PDDoc> queued;  // opened since the last look
  bool looking = false;       // the idle procedure is registered
};

ApprovalDocumentTest gApprovalTest = nullptr;

Watch*& Watching() {
  static Watch* watch = nullptr;
  return watch;
}

void LookAtOpenedDocuments(void*);

void StopLooking(Watch& watch) {
  if (!watch.looking) return;
  watch.looking = false;
  WarnOfHostError("stop looking at opened documents for approval stamps", "",
                  [] { gHost.verdView->UnregisterIdleProc(&LookAtOpenedDocuments, nullptr); });
}

bool IsReceivedForApproval(PDDoc doc) {
  if (gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermCreate, 0) != kPDPermGranted)
    return false;
  return gApprovalTest != nullptr && gApprovalTest(doc);
}

/// Once per batch of opened documents; only the first approval document
/// counts.
void LookAtOpenedDocuments(void*) {
  // Idle work must not raise; the queued documents wait for the next call.
  Guarded(0, WarnOnError("look at the opened documents for approval stamps", ""), [] {
    Watch* watch = Watching();
    if (watch == nullptr) return 0;
    const std::vector<PDDoc> queued = std::move(watch->queued);
    watch->queued.clear();
    StopLooking(*watch);
    const auto found = std::find_if(queued.begin(), queued.end(), &IsReceivedForApproval);
    if (found == queued.end()) return 0;
    CVXStampsPalette& palette = CVXStampsPalette::Get();
    {
      // The palette opens with the approval's window, on its screen, not
      // over whichever window happens to be active.
      const StAlertScope scope(gHost.verdView->DocOfPDDoc(*found));
      palette.Show();
    }
    EnsureUserIdentity();  // the approval stamps carry the approver's name
    palette.ShowApprovalStamps();
    return 0;
  });
}

void OnDocDidOpen(const VerdNotice* notice, void*) {
  // A notification handler must not raise; the next notice tries again.
  Guarded(0, WarnOnError("watch an opened document for approval stamps", ""), [&] {
    Watch* watch = Watching();
    if (watch == nullptr || notice == nullptr || notice->document == nullptr) return 0;
    watch->queued.push_back(notice->document);
    if (!watch->looking) {
      gHost.verdView->RegisterIdleProc(&LookAtOpenedDocuments, nullptr, 0);
      watch->looking = true;
    }
    return 0;
  });
}

void OnDocWillClose(const VerdNotice* notice, void*) {
  // A notification handler must not raise; the next notice tries again.
  Guarded(0, WarnOnError("stop watching a closing document for approval stamps", ""), [&] {
    Watch* watch = Watching();
    if (watch == nullptr || notice == nullptr) return 0;
    std::erase(watch->queued, notice->document);
    if (watch->queued.empty()) StopLooking(*watch);
    return 0;
  });
}

}  // namespace

void SetApprovalDocumentTest(ApprovalDocumentTest test) { gApprovalTest = test; }

void WatchApprovalDocuments() {
  if (Watching() != nullptr) return;
  auto* watch = new Watch;
  watch->opened = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocDidOpen));
  watch->closing = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocWillClose));
  gHost.verdView->RegisterNotification(VerdNotification::kDocDidOpen, gHost.extension,
                                       watch->opened, nullptr);
  gHost.verdView->RegisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                       watch->closing, nullptr);
  Watching() = watch;
}

void StopWatchingApprovalDocuments() {
  Watch* watch = Watching();
  if (watch == nullptr) return;
  Watching() = nullptr;
  StopLooking(*watch);
  WarnOfHostError("stop watching documents for approval stamps", "", [&] {
    gHost.verdView->UnregisterNotification(VerdNotification::kDocDidOpen, gHost.extension,
                                           watch->opened, nullptr);
    gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                           watch->closing, nullptr);
  });
  delete watch;
}

}  // namespace vidadi
