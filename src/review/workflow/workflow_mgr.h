#pragma once
// CWorkflowMgr: the registry of the review workflows the user takes part
// in, one record (CWorkflowInfo) per reviewed document, kept from one run
// to the next in the stored cabinet "Collab"/"Workflows" under the user's
// config folder. It follows documents as they open and close, keeps proxy
// records that lead an older copy of a document to its current record, the
// named workflow folders ("Collab"/"WorkflowFolders"), and tells observers
// of every change.
//
// Changes are written to the file once the host is idle again (and when
// the registry ends), not at every setter: a script that changes many
// fields of a record writes the file once.
//
// Owner: the process; made on first use, destroyed in the term sequence.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/pd_annot_factory_observer.h"
#include "pdmodel_table.h"
#include "review/workflow/doc_data_store.h"
#include "review/workflow/workflow_info.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class CWorkflowMgr : public CPDAnnotFactoryObserver {
 public:
  class CWorkflowMgrObserver {
   public:
    virtual ~CWorkflowMgrObserver() = default;
    virtual void OnWorkflowsChanged() {}
    virtual void OnRecordRemoved(CWorkflowInfo& /*info*/) {}
    virtual void OnRecordAdded(CWorkflowInfo& /*info*/) {}
  };
  /// Visits one record; answers false to stop.
  using Visitor = std::function<bool(CWorkflowInfo& info)>;

  /// The one registry, made on first use.
  static CWorkflowMgr& GetInstance();
  static bool HasInstance();
  /// Counts the registries ended so far: a record taken while the count
  /// was another is gone with its registry.
  static std::uint64_t Generation();
  /// Writes the store and ends the registry (term sequence).
  static bool DestroyInstance();

  ~CWorkflowMgr() override;
  CWorkflowMgr(const CWorkflowMgr&) = delete;
  CWorkflowMgr& operator=(const CWorkflowMgr&) = delete;

  CDocDataStore& Store() { return store_; }

  void AddObserver(CWorkflowMgrObserver* observer);
  std::size_t RemoveObserver(CWorkflowMgrObserver* observer);
  /// Observes every registry from the moment it is made (the present one
  /// at once) without making one: a start-up step must not read the review
  /// records before anything asks for them. The observer stays until
  /// `StopObserving`; main thread only.
  static void ObserveWhenMade(CWorkflowMgrObserver* observer);
  static void StopObserving(CWorkflowMgrObserver* observer);

  /// The document's record, or null. Without `follow` a record that is not
  /// a shared review must match the document's ID string and permanent
  /// identifier, and must not be bound to another document; with it, proxy
  /// entries lead to the record they name.
  CWorkflowInfo* FindWorkflowInfo(PDDoc doc, bool follow, int* outScore = nullptr);
  /// The record whose ID string is `id` (by ID string alone), or null.
  CWorkflowInfo* FindWorkflowInfoByID(const std::string& id);
  /// The record of the document a comments file (FDF) came back for: found
  /// by the permanent identifier of its /ID, proxies followed; null for a
  /// file that names its document by URL (/F "ftp:", "http:", "file:"),
  /// has no identifier, or matches no record.
  CWorkflowInfo* FindWorkflowForFDF(ZilDoc fdf);
  /// A new record for the document (an older one of it removed), bound to
  /// it; with `urlFlag` its place is kept as "remoteURL".
  CWorkflowInfo& AddWorkflowForDoc(PDDoc doc, bool urlFlag);
  void RemoveWorkflowForDoc(PDDoc doc, bool follow);
  /// Removes a record, its proxy and its entry; `info` is gone afterwards.
  void RemoveRecord(CWorkflowInfo& info);
  /// Moves a record to another document (CWorkflowInfo::MoveToDoc); the
  /// object stays the same, its entry becomes the document's.
  void MoveRecord(CWorkflowInfo& info, PDDoc doc);
  /// Every record (proxy entries are not records) until the visitor stops.
  void EnumWorkflows(const Visitor& visitor);
  std::size_t RecordCount() const { return infos_.size(); }

  // ---- proxies ----
  SXCabinet FindFirstProxy(const std::string& id);
  std::string FirstProxyKey(const std::string& id);
  void AddProxy(CWorkflowInfo& info, const std::string& permanent, const std::string& instance);

  // ---- changes ----
  /// Reports a change: observers are told now (or, while suspended, once at
  /// the end) and the store is written at the next idle time.
  void MarkChanged(PDDoc doc, bool refresh);
  void Suspend() { ++suspendCount_; }
  /// Ends one suspension; the outermost delivers what was collected.
  void Resume();
  /// Writes the store now. When another copy of the program wrote the
  /// file since this one last read it, the records only it has are taken
  /// in first, so that writing does not drop them.
  void Flush();
  /// A change to write that observers need not hear of (statistics).
  void NoteChange() { dirty_ = true; }

  /// A document opened: its record (not a shared review's) is bound to it.
  void OnDocOpened(PDDoc doc);

  // ---- saves ----
  /// While a bypass is open, saves leave the records as they are.
  void BeginSaveBypass() { ++saveBypass_; }
  void EndSaveBypass() {
    if (saveBypass_ > 0) --saveBypass_;
  }

  // ---- other copies of the program ----
  /// Takes the records as another copy of the program wrote them: a record
  /// the file no longer has goes (observers hear OnRecordRemoved), one it
  /// has is replaced by the file's (keeping its open document), one only
  /// the file has is added; observers hear OnWorkflowsChanged once.
  void Reload();
  /// Reloads when the store's file changed since this registry last read
  /// or wrote it; answers whether it did.
  bool ReloadIfChangedOnDisk();
  /// The same for the registry when there is one (not made for it): the
  /// entry points of scripts and documents call it before they look.
  static void CatchUpWithOtherCopies();
  /// While a caller may hold records (a script member running), reloads
  /// wait: they would end records under its hands.
  static void HoldRecords() { ++holds_; }
  static void ReleaseRecords() {
    if (holds_ > 0) --holds_;
  }

  // ---- folders ----
  /// The folders of a category (empty when it has none); `known` says
  /// whether the category exists.
  std::vector<std::string> GetFolder(const std::string& name, bool* known);
  void AddToFolder(const std::string& name, const std::string& item);
  void RemoveFromFolder(const std::string& name, const std::string& item);

  /// Comments of a document per author (for the records' statistics).
  std::map<std::string, std::int32_t> CommentCounts(PDDoc doc);

 private:
  CWorkflowMgr();
  CWorkflowInfo& InfoOf(const std::string& key);
  bool IsProxy(SXCabinet entry) const;
  std::string FollowProxies(std::string key);
  CWorkflowInfo* InfoAt(const std::string& key);
  void DeliverPending();
  /// The two passes of a reload over a fresh read of the file; with
  /// `fileWins` records of both take the file's contents and records the
  /// file lacks go, else only the file's own records are added.
  void TakeRecordsOf(SXCabinet file, bool fileWins);
  static void CheckAtIdle(void* data);
  /// Follows a save of a reviewed document under a new name: the record
  /// moves to the document's new identity. `save` is the save replaced.
  void FollowSave(PDDoc doc, const PDDocSaveParams* params,
                  void (*save)(PDDoc, const PDDocSaveParams*));
  static void OnSaveDocWithParams(PDDoc doc, const PDDocSaveParams* params);
  static void InstallSaveHook();
  void ScheduleFlush();
  static void FlushAtIdle(void* data);
  void ReportDamage();
  void LoadFolders();
  void SaveFolders();
  static void OnNotice(const VerdNotice* notice, void* data);
  void OnDocClosing(PDDoc doc);
  void OnCommentsImported(PDDoc doc);
  // The annotation factory's batches: comments that come in inside one are
  // undone as one step, the review's responded date with them.
  void OnBatchBegin(PDDoc doc) override;
  void OnBatchEnd(PDDoc doc, const TextString* undoTitle, const TextString* redoTitle,
                  bool discard) override;
  void OnDocClosed(PDDoc doc) override;

  CDocDataStore store_;
  std::unordered_map<std::string, std::unique_ptr<CWorkflowInfo>> infos_;
  std::vector<CWorkflowMgrObserver*> observers_;
  std::int32_t suspendCount_ = 0;
  bool pending_ = false;
  bool flushScheduled_ = false;
  bool reloadFailureSaid_ = false;  // a failing check at idle time is logged once
  std::map<std::string, std::vector<std::string>> folders_;
  bool foldersLoaded_ = false;
  VerdCallback noticeHandler_ = nullptr;
  StoredCabinetFileStamp fileStamp_;
  std::int32_t saveBypass_ = 0;
  bool dirty_ = false;  // changed since the file was last read or written
  std::map<PDDoc, std::int32_t> batchCounts_;
  bool observingFactory_ = false;
  static inline std::int32_t holds_ = 0;
};

/// Copies a record's fields into another record, leaving the keys that name
/// the other's document and place as they are.
void MergeRecordFields(SXCabinet from, SXCabinet to);

/// Whether the record names a file other than the document's that is
/// still there: two files that share a permanent ID (a copy) are two
/// documents, and neither takes the other's record.
bool IsRecordOfAnotherFile(const CWorkflowInfo& info, PDDoc doc);

/// Suspends the registry's change reports for a scope.
class StWorkflowSuspend {
 public:
  explicit StWorkflowSuspend(CWorkflowMgr& mgr) : mgr_(mgr) { mgr_.Suspend(); }
  ~StWorkflowSuspend() { mgr_.Resume(); }
  StWorkflowSuspend(const StWorkflowSuspend&) = delete;
  StWorkflowSuspend& operator=(const StWorkflowSuspend&) = delete;

 private:
  CWorkflowMgr& mgr_;
};

}  // namespace vidadi
