#include "review_tool_buttons.h"

#include <memory>
#include <vector>

#include "cached_atom.h"
#include "collab_mgr.h"
#include "host_error.h"
#include "host_tables.h"
#include "menu_builders.h"
#include "menu_holds.h"
#include "offline_commands.h"
#include "offline_records.h"
#include "review_menu_commands.h"
#include "string_ids.h"
#include "user_report.h"
#include "viewer_documents.h"
#include "vx_annot_tool_button.h"

namespace vidadi {

namespace {

constexpr const char* kCommentsMenu = "Vidadi:TopLevelMenuComments";

CachedAtom gNone("None");
CachedAtom gWorkOffline("WorkOffline");
CachedAtom gSynchronize("SynchronizeComments");
CachedAtom gGoBackOnline("GoBackOnline");
CachedAtom gSendComments("SendComments");

PDDoc FrontDoc() {
  const VXDoc viewer = GetUsableDoc(nullptr);
  return viewer == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(viewer);
}

/// A review button of the "Commenting" toolbar that uses no tool.
class CVXReviewToolButton : public CVXAnnotToolButton {
 public:
  SXAtom GetGroupType() override { return gNone.Get(); }
  // The first part of the joined "Commenting" toolbar.
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kBasic; }
  bool IsMarked() override { return false; }
  bool GetColor(ColorValue& /*out*/) override { return false; }
  bool IsEnabled() override {
    // An enable procedure answers: the button is greyed.
    return Guarded(false, [this] { return Enabled(); });
  }
  bool IsVisible() override {
    // A visibility procedure answers: the button is hidden.
    return Guarded(false, [this] { return Shown(); });
  }
  void Execute() override {
    Guarded(0, ReportToUser, [this] {
      Run();
      return 0;
    });
  }
  void Place() { Setup(nullptr); }

 protected:
  virtual bool Enabled() { return Shown(); }
  virtual bool Shown() = 0;
  virtual void Run() = 0;
};

class CVXWorkOfflineToolButton : public CVXReviewToolButton {
 public:
  CVXWorkOfflineToolButton() { Place(); }
  SXAtom GetName() override { return gWorkOffline.Get(); }
  StringId GetHelpTextId() override { return IDS_WORK_OFFLINE_TIP; }
  const char* GetIconName() override { return "C_SaveComments_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_WORK_OFFLINE; }
  std::int16_t GetLabelPriority() override { return 750; }

 private:
  bool Shown() override { return IsReviewSyncAvailable(); }
  void Run() override { WorkOfflineOnFront(); }
};

class CVXSynchronizeCommentsToolButton : public CVXReviewToolButton {
 public:
  CVXSynchronizeCommentsToolButton() { Place(); }
  SXAtom GetName() override { return gSynchronize.Get(); }
  StringId GetHelpTextId() override {
    return available_ ? IDS_SYNCHRONIZE_COMMENTS : IDS_NOT_CONFIGURED;
  }
  const char* GetIconName() override { return "A_SendReceive_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_SYNCHRONIZE_COMMENTS_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return 900; }

 private:
  bool Shown() override {
    available_ = IsReviewSyncAvailable();
    return available_;
  }
  void Run() override {
    if (CVXCollabMgr* mgr = CVXCollabMgr::Get(); mgr != nullptr && FrontDoc() != nullptr)
      mgr->SynchronizeComments(FrontDoc(), true, true, false);
  }
  bool available_ = false;
};

class CVXGoBackOnlineToolButton : public CVXReviewToolButton {
 public:
  CVXGoBackOnlineToolButton() { Place(); }
  SXAtom GetName() override { return gGoBackOnline.Get(); }
  StringId GetHelpTextId() override { return IDS_GO_ONLINE_TIP_TEXT; }
  const char* GetIconName() override { return "C_OnlineComments_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_GO_ONLINE_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return 800; }

 private:
  bool Enabled() override { return FrontDoc() != nullptr; }
  bool Shown() override { return CanGoBackOnline(FrontDoc()); }
  void Run() override { GoBackOnlineOnFront(); }
};

class CVXEmailSendCommentsToolButton : public CVXReviewToolButton {
 public:
  CVXEmailSendCommentsToolButton() { Place(); }
  SXAtom GetName() override { return gSendComments.Get(); }
  StringId GetHelpTextId() override { return IDS_EMAIL_SEND_COMMENTS_TIP_TEXT; }
  const char* GetIconName() override { return "A_EmailReview_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_EMAIL_SEND_COMMENTS_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return 1000; }

 private:
  bool Enabled() override { return true; }
  bool Shown() override { return IsReceivedEmailReview(FrontDoc()); }
  void Run() override { SendCommentsToAuthor(); }
};

std::vector<std::unique_ptr<CVXToolButton>> gButtons;

// The synchronising items of the Comments menu.
bool SyncAvailable(void*) {
  // An enable procedure answers: the item is greyed.
  return Guarded(false, [] { return IsReviewSyncAvailable(); });
}

bool HasUnsent(void*) {
  // An enable procedure answers: the item is greyed.
  return Guarded(false, [] {
    const CVXCollabMgr* mgr = CVXCollabMgr::Get();
    return IsReviewSyncAvailable() && mgr != nullptr && mgr->HasUnsentChanges(FrontDoc());
  });
}

template <bool kPublish, bool kUpdate>
void Synchronize(void*) {
  Guarded(0, ReportToUser, [] {
    if (CVXCollabMgr* mgr = CVXCollabMgr::Get(); mgr != nullptr && FrontDoc() != nullptr)
      mgr->SynchronizeComments(FrontDoc(), kPublish, kUpdate, false);
    return 0;
  });
}

void AddSyncMenuItems() {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuHold menu(view.AcquireMenuByName(view.GetMenubar(), kCommentsMenu));
  if (menu.get() == nullptr) return;
  AddMenuItemWithVisibleProc(menu.get(), "Vidadi:TextEditMenu:GetLatestComments",
                             IDS_GET_LATEST_COMMENTS,
                             {.execute = &Synchronize<false, true>, .visible = &SyncAvailable},
                             nullptr, kVerdMenuEnd, nullptr);
  AddMenuItemWithVisibleProc(
      menu.get(), "Vidadi:TextEditMenu:SendComments", IDS_SEND_COMMENTS,
      {.execute = &Synchronize<true, false>, .enable = &HasUnsent, .visible = &SyncAvailable},
      nullptr, kVerdMenuEnd, nullptr);
}

}  // namespace

bool IsReviewSyncAvailable() {
  const PDDoc doc = FrontDoc();
  const CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (doc == nullptr || mgr == nullptr) return false;
  const bool granted =
      gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermModify, 0) == kPDPermGranted;
  return granted && mgr->IsCollabDoc(doc) && mgr->HasBoundStore(doc) == nullptr;
}

bool CanGoBackOnline(PDDoc doc) {
  if (doc == nullptr) return false;
  std::uint32_t flags = 0;
  return COfflineRecords::Get().FindRecord(doc, false, &flags) != nullptr &&
         (flags & kMatchIDString) != 0;
}

bool CreateReviewButtons() {
  // Start-up answers false; the toolbar goes without the buttons.
  return Guarded(false, [] {
    gButtons.push_back(std::make_unique<CVXEmailSendCommentsToolButton>());
    gButtons.push_back(std::make_unique<CVXGoBackOnlineToolButton>());
    gButtons.push_back(std::make_unique<CVXWorkOfflineToolButton>());
    gButtons.push_back(std::make_unique<CVXSynchronizeCommentsToolButton>());
    AddSyncMenuItems();
    return true;
  });
}

bool DestroyReviewButtons() {
  gButtons.clear();
  return true;
}

}  // namespace vidadi
