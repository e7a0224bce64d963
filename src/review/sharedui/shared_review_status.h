#pragma once
// CVXSharedReviewStatus: the shared-review status bar. While a shared-
// review document is in front, the toolbar "ReviewingSharedStatus" offers
// to check for new comments, to publish the user's, to go online again and
// to send the document back to the review's initiator, and its status
// button turns while comments travel; results show in the document's bezel.
// One CSharedDoc per review document holds what is going on.
//
// Owner: the module (made at Init, destroyed at Term). Main thread.

#include <map>
#include <memory>

#include "review/collab/collab_mgr.h"
#include "review/sharedui/shared_doc.h"
#include "review/workflow/workflow_mgr.h"
#include "verd_toolbars.h"

namespace vidadi {

class CVXSharedReviewStatus : public CVXCollabMgrObserver,
                              public CWorkflowMgr::CWorkflowMgrObserver {
 public:
  static bool Create();
  static bool Destroy();
  /// The status bar, or null outside Init and Term.
  static CVXSharedReviewStatus* Get();

  /// The document's CSharedDoc; made when the collaboration manager has a
  /// bound shared-review store for it (`make`), else null.
  CSharedDoc* FindDoc(PDDoc doc, bool make = true);
  /// The one of the front document, or null.
  CSharedDoc* FrontDoc();
  /// Asks the windows to show the buttons' answers anew.
  void RefreshButtons();
  /// The status button's views show their pictures anew.
  void RedrawStatusButton();

  // CVXCollabMgrObserver
  void OnCommentsSynchronized(PDDoc doc) override;
  void OnStoreAttached(PDDoc doc) override;
  void OnReviewDocClosed(PDDoc doc) override;
  void OnUnsentChangesChanged(PDDoc doc) override;
  void OnSharedStoreCommentsChanged(PDDoc doc) override;
  // CWorkflowMgr::CWorkflowMgrObserver
  void OnRecordRemoved(CWorkflowInfo& info) override;
  void OnRecordAdded(CWorkflowInfo& info) override;

 private:
  CVXSharedReviewStatus();
  ~CVXSharedReviewStatus() override;
  void MakeToolbar();
  void ReleaseToolbar();

  std::map<PDDoc, std::unique_ptr<CSharedDoc>> docs_;
  VerdToolbar toolbar_ = nullptr;
  std::vector<VerdToolButton> buttons_;
};

/// What the review menu asks of the front document.
bool IsSharedReviewStatusShown(PDDoc doc);
bool IsSharedReviewStatusDoc();
bool CanPublishSharedReview();
void PublishSharedReview();
void CheckSharedReviewComments(bool byUser);
bool CanWorkDisconnected();
void SetSharedReviewConnected(PDDoc doc, bool connected);

/// The module's steps in the init and term sequences: the module makes the
/// status bar at its Init and ends it at its Term.
bool CreateSharedReviewStatusModule();
bool DestroySharedReviewStatusModule();

}  // namespace vidadi
