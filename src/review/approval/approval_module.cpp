#include "review/approval/approval_module.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/module/module.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/palette/approval_documents.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_factory_observer.h"
#include "review/approval/approval_tool_buttons.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

class CVXApprovalModule;
CVXApprovalModule* gModule = nullptr;

class CVXApprovalModule final : public CModule {
 public:
  ~CVXApprovalModule() = default;

  bool Init() override;
  bool Term() override {
    send_.reset();
    done_.reset();
    reject_.reset();
    separator_.reset();
    return true;
  }

  /// Asks the windows to show the buttons' answers anew.
  void RefreshButtons() {
    for (CVXToolButton* button :
         {static_cast<CVXToolButton*>(send_.get()), static_cast<CVXToolButton*>(done_.get()),
          static_cast<CVXToolButton*>(reject_.get())})
      if (button != nullptr && button->hostButton() != nullptr)
        gHost.verdViewUI->RefreshToolButton(button->hostButton());
  }

 private:
  std::unique_ptr<CVXSendForApprovalToolButton> send_;
  std::unique_ptr<CVXApprovalDoneToolButton> done_;
  std::unique_ptr<CVXApprovalRejectToolButton> reject_;
  std::unique_ptr<CVXApprovalSeparatorToolButton> separator_;
};

/// Refreshes the approval buttons when a stamp is placed on a document that
/// is on its way between approvers.
class CApprovalStampObserver : public CPDAnnotFactoryObserver {
 public:
  void OnAnnotCreated(CPDAnnot* annot) override {
    // A refresh that fails leaves the buttons as they were until the next
    // one; the stamp itself is placed either way.
    Guarded(false, WarnOnError("refresh the approval's buttons", ""), [&] {
      if (annot == nullptr || gModule == nullptr || annot->GetSubtype() != pdf_names::gStamp.Get())
        return false;
      const CWorkflowInfo* info =
          CWorkflowMgr::GetInstance().FindWorkflowInfo(annot->GetDocument(), false);
      if (info == nullptr || !info->IsReceivedApproval()) return false;
      gModule->RefreshButtons();
      return true;
    });
  }
};

CApprovalStampObserver& GetApprovalStampObserver() {
  static CApprovalStampObserver* observer = [] {
    static CApprovalStampObserver instance;
    if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddObserver(&instance);
    return &instance;
  }();
  return *observer;
}

bool CVXApprovalModule::Init() {
  done_ = std::make_unique<CVXApprovalDoneToolButton>();
  send_ = std::make_unique<CVXSendForApprovalToolButton>();
  separator_ = std::make_unique<CVXApprovalSeparatorToolButton>();
  reject_ = std::make_unique<CVXApprovalRejectToolButton>();
  GetApprovalStampObserver();
  return true;
}

bool IsReceivedForApproval(PDDoc doc) {
  const CWorkflowInfo* info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false);
  return info != nullptr && info->IsReceivedApproval();
}

}  // namespace

bool CreateApprovalModule() {
  // The stamps palette turns to the approval stamps for a document received for approval.
  SetApprovalDocumentTest(&IsReceivedForApproval);
  gModule = new CVXApprovalModule;
  return true;
}

bool DeleteApprovalModule() {
  SetApprovalDocumentTest(nullptr);
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
