#pragma once
// CJSReviewInfo: what the review tracker's scripts show of one review, the
// native side of a "ReviewInfo" script object. It reads the review's record
// (the workflow registry) and, for a shared review, every reviewer's feed
// as the synchronizer keeps it below the review's comment folder. Values
// are computed again only after the record or the review's resources
// changed; a change tells the script's handler.
//
// Owner: the ReviewInfo script object (its finaliser deletes it). Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/agg/agg.h"
#include "review/workflow/workflow_mgr.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

class CWorkflowInfo;

class CJSReviewInfo : public CResourceManager::Observer, public CWorkflowMgr::CWorkflowMgrObserver {
 public:
  explicit CJSReviewInfo(std::string reviewID);
  ~CJSReviewInfo() override;
  CJSReviewInfo(const CJSReviewInfo&) = delete;
  CJSReviewInfo& operator=(const CJSReviewInfo&) = delete;

  const std::string& reviewID() const { return reviewID_; }
  /// The review's record, or null once it is gone.
  CWorkflowInfo* Record() const;
  bool shared() const { return shared_; }
  const std::string& reviewURL() const { return reviewURL_; }

  /// Called (on the main thread) after each change of the review.
  void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

  // Refreshed values (each computes them first when they are not fresh).
  std::int32_t comments();
  std::int32_t newComments();
  std::int32_t connectionStatus();
  bool hasEverConnected();
  std::int32_t newReviewers();
  const std::string& initiatorEmail();
  const std::string& initiatorName();
  /// Reviewer summaries by e-mail address, as a dictionary of dictionaries.
  CAgg reviewers();

  /// Reads one reviewer's feed into the summaries; true when it is not the
  /// user's own. Used by the refresh; public so that a feed can be checked
  /// on its own.
  bool ReviewerSummaryFromFeed(CAgg& feed);

  // CResourceManager::Observer
  void ResourceChanged(std::int32_t id, std::int32_t status, std::int32_t state) override;
  void DependencyRemoved(std::int32_t id, std::int32_t dependency) override;
  // CWorkflowMgr::CWorkflowMgrObserver
  void OnWorkflowsChanged() override { Changed(); }
  void OnRecordRemoved(CWorkflowInfo&) override { Changed(); }
  void OnRecordAdded(CWorkflowInfo&) override { Changed(); }

 private:
  struct Summary {
    std::map<std::string, CAgg> values;  // key -> value, in the summary's key order
  };
  void Refresh();
  void Changed();
  /// The synchronizer's resource of the review's comment folder, or -1.
  std::int32_t FolderId();
  void ReadAddresses(CWorkflowInfo& record);
  Summary& SummaryOf(const std::string& email) { return reviewers_[email]; }

  std::string reviewID_;
  std::string reviewURL_;
  bool shared_ = false;
  std::int32_t resourceId_ = -1;
  CResourceManager* resources_ = nullptr;
  bool fresh_ = false;
  std::function<void()> onChange_;

  std::map<std::string, Summary> reviewers_;
  std::int32_t comments_ = 0;
  std::int32_t newComments_ = 0;
  std::int32_t connectionStatus_ = 200;
  bool connectedOnce_ = false;
  std::int32_t newReviewers_ = 0;
  std::string initiatorEmail_;
  std::string initiatorName_;
  std::string userEmail_;
  std::set<std::string> to_, cc_;
};

}  // namespace vidadi
