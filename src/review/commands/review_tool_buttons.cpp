/*
 * Puts the review buttons on the toolbars and the two synchronising items in the Comments menu,
 * and ties them to the front document. CreateReviewButtons makes the buttons, whose constructors
 * place them, and gButtons owns them until DestroyReviewButtons. The host then asks each button
 * whether it shows and is enabled, and the answers are worked out afresh from the front document.
 * A click on Synchronize and the menu items meet in CVXCollabMgr::SynchronizeComments, after
 * ConfirmCommentUpload where comments go out. The send-and-receive animation is reached from
 * outside through SetSyncAnimation and gSyncButton.
 */
#include "review/commands/review_tool_buttons.h"

#include <array>
#include <memory>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/vx_annot_tool_button.h"
#include "review/collab/collab_mgr.h"
#include "review/collab/sync_button_animation.h"
#include "review/commands/page_text_comment_item.h"
#include "review/commands/review_menu_commands.h"
#include "review/commands/review_tool_button.h"
#include "review/commands/sync_comments_menu.h"
#include "review/offline/offline_commands.h"
#include "review/offline/offline_records.h"
#include "string_ids.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr const char* kCommentsMenu = "Vidadi:TopLevelMenuComments";

// Null when no viewer document is usable, so callers test the result or pass it to functions that
// accept null.
PDDoc FrontDoc() {
  const VXDoc viewer = GetUsableDoc(nullptr);
  return viewer == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(viewer);
}

class CVXWorkOfflineToolButton : public CVXReviewToolButton {
 public:
  // Place() is called from the most derived constructor, not the base one: virtual calls made
  // during a base constructor would not reach this class's overrides.
  CVXWorkOfflineToolButton() { Place(); }
  SXAtom GetName() override { return host_names::gWorkOffline.Get(); }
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
  CVXSynchronizeCommentsToolButton() {
    Place();
    gHost.verdViewUI->AttachToolButtonMenu(hostButton(), SyncCommentsMenu());
  }
  // The idle procedure holds this object's address; it must be unregistered here, or the host
  // would call NextFrame on a deleted button.
  ~CVXSynchronizeCommentsToolButton() override { Animate(false); }
  SXAtom GetName() override { return host_names::gSynchronizeComments.Get(); }
  StringId GetHelpTextId() override {
    // available_ is the answer of the last Shown(), so the tip is only as fresh as the last
    // visibility or enable query.
    return available_ ? IDS_SYNCHRONIZE_COMMENTS : IDS_NOT_CONFIGURED;
  }
  const char* GetIconName() override { return kRestIcon; }
  std::optional<StringId> GetLabelId() override { return IDS_SYNCHRONIZE_COMMENTS_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return 900; }

  /// Turns the send-and-receive animation on or off. The frames are asked
  /// for once; off shows the resting (or glowing) picture again.
  void Animate(bool on) {
    if (on) {
      if (animating_) return;
      // Pictures that cannot be had are left out. With none at all the animation does not start
      // and animating_ stays false, so the next Animate(true) tries to load them again.
      if (frames_.empty())
        for (const char* name : kFrames)
          if (const VerdIcon frame = GetCachedIcon(name)) frames_.push_back(frame);
      if (frames_.empty()) return;
      animating_ = true;
      frame_ = 0;
      gHost.verdView->RegisterIdleProc(&NextFrame, this, kFrameTicks);
      return;
    }
    if (!animating_) return;
    // The order matters: UpdateIcon returns at once while animating_ is true. shownIcon_ is
    // cleared because NextFrame changes the picture without recording it; otherwise UpdateIcon
    // could take the resting picture as already shown and leave an animation frame on the button.
    animating_ = false;
    gHost.verdView->UnregisterIdleProc(&NextFrame, this);
    shownIcon_ = nullptr;
    UpdateIcon();
  }

 private:
  static constexpr const char* kRestIcon = "A_SendReceive_Lg_N.png";
  static constexpr const char* kGlowIcon = "C_SendReceiveGo_Lg_N.png";
  static constexpr std::int32_t kFrameTicks = 5;
  // Starts at picture 2 and ends with 1, so the loop closes on the first of the series.
  static constexpr std::array<const char*, 8> kFrames{
      "C_SendReceive2_Lg_N.png", "C_SendReceive3_Lg_N.png", "C_SendReceive4_Lg_N.png",
      "C_SendReceive5_Lg_N.png", "C_SendReceive6_Lg_N.png", "C_SendReceive7_Lg_N.png",
      "C_SendReceive8_Lg_N.png", "C_SendReceive1_Lg_N.png"};

  // The host calls this with the button that Animate registered as data. frame_ only grows and is
  // wrapped by the number of loaded pictures: with all 8, frame_ 7 shows the last one and frame_ 8
  // gives 8 % 8 = 0, the first again.
  static void NextFrame(void* data) {
    // An animation frame is painting: one that cannot be shown is skipped, not logged at every
    // frame.
    Guarded(0, [data] {
      auto& self = *static_cast<CVXSynchronizeCommentsToolButton*>(data);
      if (!self.animating_ || self.frames_.empty()) return 0;
      gHost.verdView->SetToolButtonIcon(self.hostButton(),
                                        self.frames_[self.frame_ % self.frames_.size()]);
      ++self.frame_;
      return 0;
    });
  }

  // Does more than answer: it also refreshes available_, the tip and the picture. The base class's
  // Enabled() calls it too, so either query keeps the glow in step with the front document. While
  // synchronising is unavailable, the picture is left as it is.
  bool Shown() override {
    available_ = IsReviewSyncAvailable();
    if (available_) {
      // The tip says "not configured" until the button is first found available.
      if (!helpRefreshed_) {
        char help[256] = {};
        CopyLocalizedString(IDS_SYNCHRONIZE_COMMENTS, help, sizeof help);
        SetHelpText(help);
        helpRefreshed_ = true;
      }
      UpdateIcon();
    }
    return available_;
  }

  /// The resting picture, or the glowing one while comments wait to be sent.
  void UpdateIcon() {
    // NextFrame owns the picture during an animation; Animate(false) calls back here when it is
    // over.
    if (animating_) return;
    const CVXCollabMgr* mgr = CVXCollabMgr::Get();
    const PDDoc doc = FrontDoc();
    const bool glow = doc != nullptr && mgr != nullptr && mgr->HasUnsentChanges(doc) &&
                      gHost.verdView->GetPrefBool("VXPrivate", "SendRecvGlows", true);
    const VerdIcon wanted = GetCachedIcon(glow ? kGlowIcon : kRestIcon);
    // Queries come often, so the host is called only when the picture changes. If the wanted icon
    // cannot be had, shownIcon_ becomes null, the button keeps its old picture and the next query
    // tries again.
    if (wanted == shownIcon_ && shownIcon_ != nullptr) return;
    shownIcon_ = wanted;
    if (wanted != nullptr) gHost.verdView->SetToolButtonIcon(hostButton(), wanted);
  }

  void Run() override {
    const VXDoc viewer = GetUsableDoc(nullptr);
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    if (viewer == nullptr || mgr == nullptr || !ConfirmCommentUpload(viewer)) return;
    // The animation stops however the exchange ends; while one goes on in
    // the background (this document's or another's), the manager stops it
    // when the last ends.
    struct StopAnimation {
      // Declared after the early returns and before the exchange, so its destructor runs on a
      // normal return and on an exception alike. Run itself does not start the animation, and
      // Animate(false) does nothing when none is running.
      CVXSynchronizeCommentsToolButton* button;
      ~StopAnimation() {
        const CVXCollabMgr* mgr = CVXCollabMgr::Get();
        if (mgr == nullptr || !mgr->IsAnySyncUnderWay()) button->Animate(false);
      }
    } stop{this};
    mgr->SynchronizeComments(gHost.verdView->PDDocOfDoc(viewer), {.publish = true, .update = true});
  }

  bool available_ = false;
  bool helpRefreshed_ = false;
  bool animating_ = false;
  std::size_t frame_ = 0;
  std::vector<VerdIcon> frames_;  // cached icons: the cache keeps them
  // The picture UpdateIcon last set; null means unknown and forces the next one to be set.
  VerdIcon shownIcon_ = nullptr;
};

// Does not own the button, gButtons does; null before creation and after destruction.
CVXSynchronizeCommentsToolButton* gSyncButton = nullptr;

class CVXGoBackOnlineToolButton : public CVXReviewToolButton {
 public:
  CVXGoBackOnlineToolButton() { Place(); }
  SXAtom GetName() override { return host_names::gGoBackOnline.Get(); }
  StringId GetHelpTextId() override { return IDS_GO_ONLINE_TIP_TEXT; }
  const char* GetIconName() override { return "C_OnlineComments_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_GO_ONLINE_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return 800; }

 private:
  // Replaces the base answer, which would repeat the record lookup of Shown().
  bool Enabled() override { return FrontDoc() != nullptr; }
  bool Shown() override { return CanGoBackOnline(FrontDoc()); }
  void Run() override { GoBackOnlineOnFront(); }
};

class CVXEmailSendCommentsToolButton : public CVXReviewToolButton {
 public:
  CVXEmailSendCommentsToolButton() { Place(); }
  // On the e-mail review's own bar, beside its words "send them back to the
  // initiator"; at the end of the commenting toolbar it went unseen.
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kEmailReview; }
  SXAtom GetName() override { return host_names::gSendComments.Get(); }
  StringId GetHelpTextId() override { return IDS_EMAIL_SEND_COMMENTS_TIP_TEXT; }
  const char* GetIconName() override { return "A_EmailReview_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_EMAIL_SEND_COMMENTS_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return 1000; }

 private:
  // Visibility alone decides here; the base version would ask IsReceivedEmailReview a second time.
  bool Enabled() override { return true; }
  bool Shown() override { return IsReceivedEmailReview(FrontDoc()); }
  void Run() override { SendCommentsToAuthor(); }
};

// Owns the buttons in the order they were placed.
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
    // IsReviewSyncAvailable comes first and is false without a front document, so HasUnsentChanges
    // is not asked about a null one.
    return IsReviewSyncAvailable() && mgr != nullptr && mgr->HasUnsentChanges(FrontDoc());
  });
}

// The directions are template parameters because the items pass null as their data: each instance
// is its own callback. <false, true> only fetches and skips the upload question; <true, false>
// only sends and asks it first.
template <bool kPublish, bool kUpdate>
void Synchronize(void*) {
  Guarded(0, ReportToUser, [] {
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    const VXDoc viewer = GetUsableDoc(nullptr);
    if (mgr == nullptr || viewer == nullptr) return 0;
    if (kPublish && !ConfirmCommentUpload(viewer)) return 0;
    mgr->SynchronizeComments(gHost.verdView->PDDocOfDoc(viewer),
                             {.publish = kPublish, .update = kUpdate});
    return 0;
  });
}

void AddSyncMenuItems() {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuHold menu(view.AcquireMenuByName(view.GetMenubar(), kCommentsMenu));
  // Without the Comments menu the items are simply not added, and the rest of the start-up goes
  // on.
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

// Asked by the Synchronize and Work Offline buttons and by both menus, so they appear and
// disappear together. A non-null HasBoundStore marks the shared review that is ruled out here.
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
  // FindRecord fills flags before && reads them. A record alone is not enough: with flags still 0,
  // or without the kMatchIDString bit, the answer is false.
  return COfflineRecords::Get().FindRecord(doc, false, &flags) != nullptr &&
         (flags & kMatchIDString) != 0;
}

// The order of the push_back calls is the order on the toolbar, with the caller's button in front.
// After an exception the result is false, and buttons already stored stay in gButtons until
// DestroyReviewButtons.
bool CreateReviewButtons(ReviewButtonMaker first) {
  // Start-up answers false; the toolbar goes without the buttons.
  return Guarded(false, WarnOnError("make the review toolbar's buttons", ""), [&] {
    if (first != nullptr) gButtons.push_back(first());
    gButtons.push_back(std::make_unique<CVXEmailSendCommentsToolButton>());
    gButtons.push_back(std::make_unique<CVXGoBackOnlineToolButton>());
    gButtons.push_back(std::make_unique<CVXWorkOfflineToolButton>());
    auto sync = std::make_unique<CVXSynchronizeCommentsToolButton>();
    // The raw pointer is taken before the move; moving the unique_ptr leaves the button at the
    // same address.
    gSyncButton = sync.get();
    SetSyncAnimationProc(&SetSyncAnimation);
    gButtons.push_back(std::move(sync));
    AddSyncMenuItems();
    AddCommentsMenuReminder();
    RegisterReminderCommand();
    AddCreateTextCommentItem();
    return true;
  });
}

bool DestroyReviewButtons() {
  // The animation is cut off first, so that no call can reach a button being deleted. The
  // drop-down menu goes last, after the button it is attached to.
  SetSyncAnimationProc(nullptr);
  gSyncButton = nullptr;
  gButtons.clear();
  DestroySyncCommentsMenu();
  return true;
}

void SetSyncAnimation(bool on) {
  if (gSyncButton != nullptr) gSyncButton->Animate(on);
}

}  // namespace vidadi
