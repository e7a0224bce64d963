#include "review/offline/offline_import_on_open.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "review/collab/collab_mgr.h"
#include "review/fdf/author_comments.h"
#include "review/offline/offline_records.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"
#include "string_ids.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr const char* kDidImportKey = "Vidadi:ImportFromOffline";
constexpr const char* kWarningState = "localWarningState";
// A window that has not shown the document after this many idle turns
// never will (it was opened for something else, such as Go Back Online).
constexpr int kIdleTurns = 200;

/// The collaboration manager's part in the registry's imports: the user's
/// comments in the review document go, in one batch with what comes in.
class CImportObserver : public COfflineRecordsObserver {
 public:
  bool CanImport(PDDoc online, int) override {
    CPDAnnotFactory* factory = AnnotFactory();
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    if (factory == nullptr || mgr == nullptr || gHost.verdView->DocOfPDDoc(online) == nullptr)
      return true;
    factory->BeginBatch(online);
    batched_.push_back(online);
    const CHostText user = mgr->GetUserName(online);
    DeleteCommentsOfAuthor(online, &user);
    return true;
  }
  void ImportDone(PDDoc online, int) override {
    const auto found = std::find(batched_.begin(), batched_.end(), online);
    if (found == batched_.end()) return;
    batched_.erase(found);
    if (CPDAnnotFactory* factory = AnnotFactory())
      factory->EndBatch(online, nullptr, nullptr, false);
  }

 private:
  std::vector<PDDoc> batched_;
};

struct Waiting {
  PDDoc doc;
  int turns;
};

std::optional<CImportObserver>& Observer() {
  static std::optional<CImportObserver> observer;
  return observer;
}

std::vector<Waiting>& Queue() {
  static std::vector<Waiting> queue;
  return queue;
}

void TellImported(PDDoc doc) {
  // Said over the document's window; without one there is no one to tell.
  if (gHost.verdView->DocOfPDDoc(doc) == nullptr) return;
  if (gHost.verdView->GetDontShowAgain(kDidImportKey) != 0) return;
  const CHostText message(IDS_OFFLINE_DID_IMPORT);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.parent = gHost.verdView->DocOfPDDoc(doc);
  alert.iconType = kVerdAlertNote;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  alert.checkBoxShown = 1;
  gHost.verdView->ShowAlert(&alert);
  if (alert.checkBoxChecked != 0) gHost.verdView->PutDontShowAgain(kDidImportKey, 1);
}

void OnIdle(void*) {
  std::vector<PDDoc> ready;
  for (Waiting& waiting : Queue()) {
    if (gHost.verdView->DocOfPDDoc(waiting.doc) != nullptr) {
      ready.push_back(waiting.doc);
      waiting.turns = 0;
    } else {
      --waiting.turns;
    }
  }
  std::erase_if(Queue(), [](const Waiting& waiting) { return waiting.turns <= 0; });
  if (Queue().empty()) gHost.verdView->UnregisterIdleProc(&OnIdle, nullptr);
  // An idle procedure: a copy that cannot be read in stays for the next open.
  for (const PDDoc doc : ready)
    Guarded(false, WarnOnError("take in the comments of an offline copy", doc),
            [&] { return ImportOfflineCopyInto(doc); });
}

/// Every document that opens waits for its window; the registry is asked
/// only then (a run without windows never reads it for this).
void OnDocOpened(PDDoc doc) {
  if (doc == nullptr) return;
  const bool idle = !Queue().empty();
  if (std::none_of(Queue().begin(), Queue().end(),
                   [doc](const Waiting& waiting) { return waiting.doc == doc; }))
    Queue().push_back({doc, kIdleTurns});
  if (!idle) gHost.verdView->RegisterIdleProc(&OnIdle, nullptr, 0);
}

bool gObserving = false;

}  // namespace

bool ImportOfflineCopyInto(PDDoc online) {
  COfflineRecords& records = COfflineRecords::Get();
  std::uint32_t flags = 0;
  // The document's file must be the online copy of a record: the key
  // matches on the record's remote side.
  const SXCabinet record = records.FindRecord(online, true, &flags);
  if (record == nullptr || (flags & kMatchIDString) == 0) return false;
  if (!gObserving) {
    records.AddObserver(&Observer().emplace());
    gObserving = true;
  }
  const std::int32_t state = gHost.sxExtra->CabinetGetInt(record, kWarningState, 0);
  gHost.sxExtra->CabinetPutInt(record, kWarningState,
                               state & ~(kOfflineWentBackOnline | kOfflineUnsentChanges));
  const bool force = (state & kOfflineWentBackOnline) != 0;
  if (!force && (state & kOfflineSkipImportCheck) != 0) return false;
  const bool imported = records.ImportFromOffline(online, force);
  if (!imported) return false;
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) mgr->SetUnsentChanges(online, true);
  TellImported(online);
  return true;
}

bool InstallOfflineImportOnOpen() {
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return true;
  mgr->AddDocOpenHandler(&OnDocOpened);
  return true;
}

bool RemoveOfflineImportOnOpen() {
  if (!Queue().empty()) gHost.verdView->UnregisterIdleProc(&OnIdle, nullptr);
  Queue().clear();
  if (gObserving)
    WarnOfHostError("stop watching the offline records", "",
                    [] { COfflineRecords::Get().RemoveObserver(&*Observer()); });
  gObserving = false;
  Observer().reset();
  return true;
}

}  // namespace vidadi
