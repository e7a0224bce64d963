#pragma once
// The offline registry's records: for each review document the user took
// offline, one record ties the online copy (its ID string, file identifier
// and URL) to the local copy (its ID string, identifier and path). The
// records live in the stored cabinet "Collab"/"OfflineDocs", which every
// copy of the program on the machine reads, through two views of it: the
// remote view finds a record by the online copy's identifiers, the local
// view by the local copy's.
//
// Saves pass through the registry (it replaces PDModel.SaveDocWithParams):
// a save made while a document is being taken offline makes its record,
// a save of a local copy keeps its record up to date.
//
// Owner: the process; made on first use, ended by the term sequence. Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/review/pd_offline_mgr.h"
#include "pdmodel_table.h"
#include "review/workflow/doc_data_store.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

/// Which of the registry's views a walk visits.
enum class OfflineViews { kLocal, kRemote, kBoth };

/// Told of the registry's changes; every operation has a default.
class COfflineRecordsObserver {
 public:
  virtual ~COfflineRecordsObserver() = default;
  virtual bool CanImport(PDDoc /*online*/, int /*matchFlags*/) { return true; }
  virtual void ImportDone(PDDoc /*online*/, int /*matchFlags*/) {}
  virtual void RecordAdded(const std::string& /*localID*/) {}
  /// Empty after a reload.
  virtual void RecordChanged(const std::string& /*localID*/) {}
  virtual void RecordRemoved(const std::string& /*localID*/) {}
};

/// Bits of "localWarningState" that the registry's callers keep.
inline constexpr std::int32_t kOfflineWentBackOnline = 1;
inline constexpr std::int32_t kOfflineSkipImportCheck = 8;
inline constexpr std::int32_t kOfflineUnsentChanges = 16;

class COfflineRecords : public IOfflineRecords, public CWorkflowMgr::CWorkflowMgrObserver {
 public:
  static COfflineRecords& Get();
  /// Puts the registry in the way of every document save; the registry
  /// itself is made at the first save or command that needs it.
  static void FollowSaves();
  /// Ends the registry when there is one (its records are written).
  static bool Destroy();

  // ---- lookups ----
  SXCabinet FindRecord(PDDoc doc, bool remote, std::uint32_t* outFlags) override;
  SXCabinet FindRecordByKey(const std::string& idString, bool remote, int* outFlags);
  /// The record's entry key in the store, or empty.
  std::string KeyOf(SXCabinet record);
  std::string GetRemoteURL(PDDoc doc);
  std::int32_t GetWarningState(PDDoc doc);
  void SetWarningState(PDDoc doc, std::int32_t state);
  /// Every record of the views asked (the local view first); a visit that
  /// answers false ends the walk.
  void EnumerateRecords(const std::function<bool(SXCabinet)>& visit, OfflineViews views);

  // ---- changes ----
  /// Records the document, just saved at `path`, as taken offline.
  void AddRecord(PDDoc doc, const std::string& path);
  /// Refreshes a record from its document saved at `path` (empty: the
  /// document's file); `remoteURL` replaces the online copy's URL.
  bool UpdateRecord(SXCabinet record, PDDoc doc, const std::string& path,
                    const std::string& remoteURL);
  bool RemoveRecord(SXCabinet record);
  /// Brings the comments of the online document's local copy into it;
  /// `force` also when the copy did not change since it was taken offline.
  /// `copyFile`, when given, is read in place of the copy's own file (a
  /// snapshot of it with changes not saved there).
  bool ImportFromOffline(PDDoc online, bool force, const std::string& copyFile = {});
  /// The path of the record's local copy, or empty when it is gone.
  std::string LocalCopyPath(SXCabinet record);

  void Flush();
  /// Reads the records again as the file holds them.
  void Reload();

  void BeginGoingOffline() { ++goingOffline_; }
  void EndGoingOffline() { --goingOffline_; }

  void AddObserver(COfflineRecordsObserver* observer);
  void RemoveObserver(COfflineRecordsObserver* observer);
  /// Observes the registry from the moment it is made (the present one at
  /// once) without making it: a start-up step must not read the records
  /// before anything asks for them. Stays until `StopObserving`.
  static void ObserveWhenMade(COfflineRecordsObserver* observer);
  static void StopObserving(COfflineRecordsObserver* observer);

  void OnRecordRemoved(CWorkflowInfo& info) override;

  ~COfflineRecords() override;

 private:
  COfflineRecords();
  static void OnSaveDocWithParams(PDDoc doc, const PDDocSaveParams* params);
  void FollowSave(PDDoc doc, const PDDocSaveParams* params,
                  void (*save)(PDDoc, const PDDocSaveParams*));
  void FillRecord(SXCabinet record, PDDoc doc, const std::string& path);
  /// After the remote view changed an entry, the local view indexes it anew.
  void Reindexed(const std::string& key);
  template <typename Call>
  void Tell(Call call);

  CDocDataStore remote_;
  CDocDataStore local_;
  std::int32_t goingOffline_ = 0;
  std::vector<COfflineRecordsObserver*> observers_;
};

}  // namespace vidadi
