#pragma once
// CSharedCollabObserver keeps the two running copies of the program (the
// application, and the copy that shows an online document in an external
// window) in step about reviews: a change of the review records, of the
// comment-store kinds or of an offline record in one copy is told to the
// other, which takes it in without telling it back. It also moves a
// document between them: working offline hands the external window's
// document to the application, going online hands a document back to the
// external window. While the other copy is not running, hand-overs wait
// in the stored cabinets "Collab"/"GoOfflinePaths" and "Collab"/"GoOnlineURLs".
//
// Owner: one per running copy, made at the first idle time after start-up,
// ended by the term sequence. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "review/collab/collab_mgr.h"
#include "review/instances/verdant_instance_comm.h"
#include "review/offline/offline_records.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

inline constexpr std::uint32_t kWorkflowsChangedMessage = FourCC("csWC");
inline constexpr std::uint32_t kDefaultStoreMessage = FourCC("csDS");
inline constexpr std::uint32_t kStoreSettingsMessage = FourCC("csDD");
inline constexpr std::uint32_t kOfflineRecordMessage = FourCC("csOR");
inline constexpr std::uint32_t kOpenOnlineMessage = FourCC("csB1");
inline constexpr std::uint32_t kOpenedOnlineMessage = FourCC("csB2");
/// An online URL and a file of comments for the review document shown
/// there; answered kOpenedOnlineMessage when taken.
inline constexpr std::uint32_t kTakeCommentsMessage = FourCC("csB3");
inline constexpr std::uint32_t kOpenOfflineMessage = FourCC("csF1");
inline constexpr std::uint32_t kOpenedOfflineMessage = FourCC("csF2");

/// The stored lists of hand-overs that wait for the other copy.
inline constexpr const char* kHandOverSection = "Collab";
inline constexpr const char* kGoOnlineList = "GoOnlineURLs";
inline constexpr const char* kGoOfflineList = "GoOfflinePaths";

class CSharedCollabObserver : public CWorkflowMgr::CWorkflowMgrObserver,
                              public CVXCollabMgrObserver,
                              public COfflineRecordsObserver {
 public:
  /// The init step: the observer is made at the first idle time; saves
  /// pass through it from now on.
  static bool Install();
  /// Makes the one observer (once) and takes in what waits for this copy.
  /// Answers whether it exists.
  static bool CreateInstance();
  /// The term step.
  static bool DestroyInstance();
  static CSharedCollabObserver* Get();

  /// Brackets the save of an offline copy; at the end of the outermost one
  /// the copy goes to the application.
  static void BeginWorkOffline();
  static void EndWorkOffline();
  /// Bracket the start of a browser-based review (its wizard): saves inside
  /// belong to the start, whose address is opened once it is over.
  static void BeginOnlineSave();
  static void EndOnlineSave();
  /// Hands a percent-escaped address to the other copy to open: answers
  /// false (nothing sent) when it does not run.
  static bool GoOnlineURL(const std::string& url);
  /// Who opens the address of a browser-based review that the other copy
  /// handed over (null: nobody; such addresses are then not opened).
  using OnlineAddressOpener = void (*)(const std::string& url);
  static void SetOnlineAddressOpener(OnlineAddressOpener opener);
  /// Tells the other copy that a URL it handed over is open here.
  static void NotifyGoOnlineDone(const std::string& url);
  /// Going back online from a local copy: when the other copy runs, it
  /// opens the online document and takes the copy's comments in; this copy
  /// then closes the local one. With `commentsFile` (a batch run's
  /// snapshot), only a review document the other copy shows takes them.
  /// False (nothing done) when it does not run or does not take them.
  static bool HandBackOnline(PDDoc local, const std::string& onlineURL,
                             const std::string& commentsFile);

  CVerdantInstanceComm& link() { return link_; }

  // CWorkflowMgr::CWorkflowMgrObserver
  void OnWorkflowsChanged() override;
  // CVXCollabMgrObserver
  void OnDefaultStoreChanged() override;
  void OnStoreSettingsChanged(const std::string& kind) override;
  // COfflineRecordsObserver
  void RecordAdded(const std::string& localID) override { OnOfflineRecordChanged(localID); }
  void RecordChanged(const std::string& localID) override { OnOfflineRecordChanged(localID); }
  void RecordRemoved(const std::string& localID) override { OnOfflineRecordChanged(localID); }

  ~CSharedCollabObserver() override;

 private:
  struct PendingDoc {
    std::string url;  // or path
    VXDoc doc;
  };

  CSharedCollabObserver();
  void HandleMessage(std::uint32_t id, const std::string& text, std::uint32_t* reply);
  void OnOfflineRecordChanged(const std::string& text);
  void ReloadWorkflows();
  void OnRemoteOfflineRecordChanged();
  void ApplyStoreChange(std::uint32_t id, const std::string& text);
  bool SendOrQueue(const char* list, const std::string& text, std::uint32_t id,
                   std::uint32_t* reply);
  void GoOnline(VXDoc doc, const std::string& url);
  void ProcessGoOnlineURLs();
  void ProcessGoOfflinePaths();
  void ProcessPendingGoOffline();
  bool OpenOfflinePath(const std::string& path, bool fromMessage);
  /// Opens the review document of an offline record's URL and takes in its
  /// copy's comments (from `commentsFile`, which it then removes, if given).
  void OpenOnlineURL(const std::string& url, const std::string& commentsFile = {});
  /// Whether a batch run's comments for the URL are taken here (queued).
  bool TakeComments(const std::string& text);
  void ClosePendingDoc(const std::string& text);
  void ScheduleClose(VXDoc doc);
  static void OnSaveDocWithParams(PDDoc doc, const PDDocSaveParams* params);
  void FollowSave(PDDoc doc, const PDDocSaveParams* params);
  static void CloseDocIdle(void* data);

  int workflowFlushGuard_ = 0;
  int workflowReloadGuard_ = 0;
  int offlineGuard_ = 0;
  int storeGuard_ = 0;
  int onlineSaveCount_ = 0;
  int workOfflineCount_ = 0;
  std::vector<PendingDoc> pending_;
  bool goOfflinePending_ = false;
  std::string goOfflinePath_;
  VXDoc goOfflineDoc_ = nullptr;
  std::vector<VXDoc> closing_;
  CVerdantInstanceComm link_;
};

/// What the other copy's queued hand-overs are: the texts of a stored list.
std::vector<std::string> ReadHandOverList(const char* list);
/// Appends a text to a stored list and writes it at once.
void AppendHandOver(const char* list, const std::string& text);

}  // namespace vidadi
