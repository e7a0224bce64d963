#include "review/tracker/review_tracker_container.h"

#include <memory>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/offline/offline_records.h"
#include "review/tracker/review_panels.h"
#include "review/tracker/review_sources.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tracker/window/tracker_module.h"

namespace vidadi {

namespace {

using review_keys::kContainerURN;

class CReviewTrackerContainer : public CWorkflowMgr::CWorkflowMgrObserver,
                                public COfflineRecordsObserver,
                                public CVXCollabMgrObserver {
 public:
  CReviewTrackerContainer() {
    tracker_module::RegisterContainer({kContainerURN, TrackerText(IDS_REVIEW_TRACKER_NAME),
                                       GetCachedIcon("A_ReviewTracker_Lg_N.png"), 1});
    CWorkflowMgr::ObserveWhenMade(this);
    collab_ = CVXCollabMgr::Get();
    if (collab_ != nullptr) collab_->AddObserver(this);
    COfflineRecords::ObserveWhenMade(this);
    sources_.push_back(std::make_unique<CUpdatedReviewSource>(
        ReviewFeedURN("UpdateReviews.rss"), IDS_REVIEW_PANEL_UPDATED_REVIEWS,
        IDS_REVIEW_PANEL_UPDATED_REVIEWS_DESC, "local://A_RevTrackerSentRev_Sm_N.png"));
    sources_.push_back(std::make_unique<CReviewSource>(
        ReviewFeedURN("MyReviews.rss"), IDS_REVIEW_PANEL_MY_REVIEWS,
        IDS_REVIEW_PANEL_MY_REVIEWS_DESC, "local://A_RevTrackerSentRev_Sm_N.png", 29,
        CReviewSource::kHighlightUnread));
    sources_.push_back(std::make_unique<CReviewSource>(
        ReviewFeedURN("ParticipantReviews.rss"), IDS_REVIEW_PANEL_PARTICIPANT_REVIEWS,
        IDS_REVIEW_PANEL_PARTICIPANT_REVIEWS_DESC, "local://A_RevTrackerJoinedRev_Sm_N.png", 30,
        CReviewSource::kHighlightUnread));
    sources_.push_back(std::make_unique<COfflineSource>(
        kContainerURN, ReviewFeedURN("OfflineDocuments.rss"), IDS_REVIEW_PANEL_OFFLINE_DOCS,
        IDS_REVIEW_PANEL_OFFLINE_DOCS_DESC, "local://C_OfflineReview_Md_N.png"));
    sources_.push_back(std::make_unique<CReviewServerSource>(
        kContainerURN, ReviewFeedURN("ReviewServers.rss"), IDS_REVIEW_SERVER_TITLE,
        IDS_REVIEW_SERVER_DESC, "local://A_RevTrackerServer_Sm_N.png"));
    for (auto& source : sources_) source->Register();
    RegisterReviewPanels();
  }

  ~CReviewTrackerContainer() override {
    COfflineRecords::StopObserving(this);
    if (collab_ != nullptr && CVXCollabMgr::Get() == collab_) collab_->RemoveObserver(this);
    CWorkflowMgr::StopObserving(this);
  }

  // The review records.
  void OnWorkflowsChanged() override { ScheduleRefresh(); }
  void OnRecordRemoved(CWorkflowInfo&) override { ScheduleRefresh(); }
  void OnRecordAdded(CWorkflowInfo&) override { ScheduleRefresh(); }
  // The offline copies.
  void RecordAdded(const std::string&) override { ScheduleRefresh(); }
  void RecordChanged(const std::string&) override { ScheduleRefresh(); }
  void RecordRemoved(const std::string&) override { ScheduleRefresh(); }
  // The review documents: only those the records know change a feed.
  void OnCommentsSynchronized(PDDoc doc) override { RefreshForReviewDoc(doc); }
  void OnStoreAttached(PDDoc doc) override { RefreshForReviewDoc(doc); }
  void OnReviewDocClosed(PDDoc doc) override { RefreshForReviewDoc(doc); }

  void RefreshForReviewDoc(PDDoc doc) {
    if (doc == nullptr || !CWorkflowMgr::HasInstance()) return;
    if (CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false) != nullptr) ScheduleRefresh();
  }

  void ScheduleRefresh() {
    if (pending_) return;
    pending_ = true;
    gHost.verdViewUI->PostDeferredCall(
        [](void* client) {
          // A deferred call is a host callback: the list keeps what it showed until the next
          // change.
          Guarded(0, WarnOnError("refresh the Review Tracker's reviews", ""), [&] {
            static_cast<CReviewTrackerContainer*>(client)->Refresh();
            return 0;
          });
        },
        this);
  }

  void Refresh() {
    pending_ = false;
    for (auto& source : sources_) source->Publish();
  }

 private:
  std::vector<std::unique_ptr<CTrackerSource>> sources_;
  CVXCollabMgr* collab_ = nullptr;
  bool pending_ = false;
};

std::unique_ptr<CReviewTrackerContainer>& Container() {
  static std::unique_ptr<CReviewTrackerContainer> container;
  return container;
}

}  // namespace

bool CreateReviewTrackerContainer() {
  if (!Container()) Container() = std::make_unique<CReviewTrackerContainer>();
  return true;
}

bool DestroyReviewTrackerContainer() {
  Container().reset();
  return true;
}

void ShowReviewInTracker(const std::string& reviewId) {
  CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(reviewId);
  if (record == nullptr) return;
  const std::int32_t direction = record->GetDirection();
  if (direction != 0 && direction != 1) return;
  const std::string feed =
      ReviewFeedURN(direction == 0 ? "MyReviews.rss" : "ParticipantReviews.rss");
  if (tracker_module::IsTrackerOpen()) {
    tracker_module::SelectInTracker(kContainerURN, feed, reviewId);
    return;
  }
  // A window just opened has not built its feeds yet: the review is
  // selected from a call made once the host is idle again.
  if (!tracker_module::ShowTracker(kContainerURN, true)) return;
  struct Pending {
    std::string feed, review;
  };
  gHost.verdViewUI->PostDeferredCall(
      [](void* data) {
        const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
        // A deferred call: the tracker shows what it showed; the user hears why and can select
        // again.
        Guarded(0, TellUserOnError("show the review in the Review Tracker", ""), [&] {
          if (tracker_module::IsTrackerOpen())
            tracker_module::SelectInTracker(kContainerURN, pending->feed, pending->review);
          return 0;
        });
      },
      new Pending{feed, reviewId});
}

}  // namespace vidadi
