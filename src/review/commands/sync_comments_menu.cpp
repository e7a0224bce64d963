/*
 * Builds the Synchronize button's drop-down menu, keeps its titles in step with the front document
 * and asks before comments are uploaded. SyncCommentsMenu makes the menu once from gItems, and
 * each entry's address travels with its item as callback data. Retitle runs both as the menu is
 * about to show and when an item's state is asked, using IsReviewSyncAvailable for the choice.
 * ItemRun passes the entry's two flags to the collaboration manager.
 */
#include "review/commands/sync_comments_menu.h"

#include <array>
#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/icons/state_icons.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/commands/review_tool_buttons.h"
#include "string_ids.h"
#include "ui/alerts/alert_builder.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr const char* kMenuName = "Vidadi:SyncCommentsMenu";
// Key under which the user's wish not to be asked again is stored.
constexpr const char* kUploadWarningKey = "Vidadi:UploadWarning";
constexpr std::size_t kTitleSize = 258;

/// One item of the menu; its title follows whether the front document can
/// synchronise at all.
struct SyncItem {
  const char* name;
  StringId title;
  const char* icon;
  bool publish;
  bool update;
  VerdMenuItem item = nullptr;  // our reference
  // The title last given to the host; empty while the menu does not exist.
  std::optional<StringId> shownTitle;
};

// The host holds pointers to these entries, so they must stay at a fixed address as long as the
// menu lives.
std::array<SyncItem, 2> gItems{{
    {"Vidadi:TextEditMenu:GetLatestComments", IDS_GET_LATEST_COMMENTS, "C_ReceiveComment_Lg_N.png",
     false, true},
    {"Vidadi:TextEditMenu:SendComments", IDS_SEND_COMMENTS, "C_SendComment_Lg_N.png", true, false},
}};

VerdMenu gMenu = nullptr;

// Calls the host only on a change. An entry showing IDS_NOT_CONFIGURED whose document becomes
// available gets its own title; a second call with the same answer returns early.
void Retitle(SyncItem& entry, bool available) {
  const StringId wanted = available ? entry.title : IDS_NOT_CONFIGURED;
  if (entry.item == nullptr || wanted == entry.shownTitle) return;
  char title[kTitleSize] = {};
  CopyLocalizedString(wanted, title, sizeof title);
  gHost.verdViewUI->SetMenuItemTitle(entry.item, title);
  entry.shownTitle = wanted;
}

bool ItemEnabled(void* data) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [data] {
    SyncItem& entry = *static_cast<SyncItem*>(data);
    const bool available = IsReviewSyncAvailable();
    Retitle(entry, available);
    // Get Latest Comments needs only an available store; Send Comments also needs something
    // unsent.
    if (!available || !entry.publish) return available;
    const VXDoc viewer = GetUsableDoc(nullptr);
    const CVXCollabMgr* mgr = CVXCollabMgr::Get();
    return viewer != nullptr && mgr != nullptr &&
           mgr->HasUnsentChanges(gHost.verdView->PDDocOfDoc(viewer));
  });
}

void ItemRun(void* data) {
  Guarded(0, ReportToUser, [data] {
    const SyncItem& entry = *static_cast<const SyncItem*>(data);
    const VXDoc viewer = GetUsableDoc(nullptr);
    CVXCollabMgr* mgr = CVXCollabMgr::Get();
    if (viewer == nullptr || mgr == nullptr) return 0;
    // Fetching goes ahead without a question; a refused upload ends here with nothing exchanged.
    if (entry.publish && !ConfirmCommentUpload(viewer)) return 0;
    mgr->SynchronizeComments(gHost.verdView->PDDocOfDoc(viewer),
                             {.publish = entry.publish, .update = entry.update});
    return 0;
  });
}

/// The items' titles are made before their states are asked: they are
/// set here, as the menu is about to show, for the front document.
void RetitleBeforeShowing(VerdMenu, void*) {
  // A will-show procedure answers nothing; the items keep their titles.
  Guarded(0, WarnOnError("title the Synchronize menu's items", ""), [] {
    // Asked once for both items, so their titles cannot disagree.
    const bool available = IsReviewSyncAvailable();
    for (SyncItem& entry : gItems) Retitle(entry, available);
    return 0;
  });
}

}  // namespace

VerdMenu SyncCommentsMenu() {
  if (gMenu != nullptr) return gMenu;
  gMenu = gHost.verdView->NewMenu("SyncCommentsMenu", kMenuName, gHost.extension);
  for (SyncItem& entry : gItems) {
    char title[kTitleSize] = {};
    // Both items start as "not configured", and shownTitle below must record the same, or Retitle
    // would misjudge whether a change is needed.
    CopyLocalizedString(IDS_NOT_CONFIGURED, title, sizeof title);
    AddMenuItemTitled(gMenu, entry.name, title, {.execute = &ItemRun, .enable = &ItemEnabled},
                      nullptr, kVerdMenuEnd, &entry, GetCachedIcon(entry.icon));
    // This acquired reference lets Retitle reach the item later; DestroySyncCommentsMenu gives it
    // back.
    entry.item = gHost.verdViewUI->AcquireMenuItemByName(gMenu, entry.name);
    entry.shownTitle = IDS_NOT_CONFIGURED;
  }
  gHost.verdViewUI->SetMenuWillShowProc(gMenu, &RetitleBeforeShowing, nullptr);
  return gMenu;
}

// Everything is set back to null or empty, so a second call releases nothing twice and
// SyncCommentsMenu can start over.
void DestroySyncCommentsMenu() {
  for (SyncItem& entry : gItems) {
    if (entry.item != nullptr) gHost.verdView->ReleaseMenuItem(entry.item);
    entry.item = nullptr;
    entry.shownTitle.reset();
  }
  if (gMenu != nullptr) gHost.verdView->ReleaseMenu(gMenu);
  gMenu = nullptr;
}

bool ConfirmCommentUpload(VXDoc doc) {
  const CVXCollabMgr* mgr = CVXCollabMgr::Get();
  // With no document, no manager or nothing unsent there is nothing to ask about, so the answer is
  // true; callers check for a missing document themselves.
  if (doc == nullptr || mgr == nullptr || !mgr->HasUnsentChanges(gHost.verdView->PDDocOfDoc(doc)))
    return true;
  if (ReadDontShowAgain(kUploadWarningKey) != 0) return true;
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertCaution);
  alert.SetTitleId(IDS_SENDCOMMENTS_SHOW_LABEL_TEXT);
  alert.SetMessageId(IDS_SEND_COMMENTS_WARNING);
  alert.AddButtonWithTextId(1, IDS_SEND);
  alert.AddButtonWithTextId(2, IDS_CANCEL);
  alert.EnableCheckBox(false);
  const std::int32_t answer = alert.Show(doc);
  if (alert.IsCheckBoxChecked()) StoreDontShowAgain(kUploadWarningKey, 1);
  // Send returns 1, and 1 != 2 lets the upload go on; Cancel returns 2 and stops it.
  return answer != 2;
}

}  // namespace vidadi
