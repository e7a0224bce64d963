/*
 * Puts the shared review's buttons and message bar in front of the user and keeps one CSharedDoc
 * for each review document. The host's button and menu procedures carry no document of their own:
 * they go through Front(), which asks CVXSharedReviewStatus for the active document's CSharedDoc,
 * and then act on it or test its state. In the other direction, events from the review manager and
 * the workflow records update the entries in docs_ and mostly end in RefreshButtons(), after which
 * the host runs the tests again. The status bar lives from the module's Init() to its Term().
 */
#include "review/sharedui/shared_review_status.h"

#include "core/commands/message_bar_command.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/module/module.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "review/offline/offline_commands.h"
#include "review/shared/shared_comment_store.h"
#include "review/tracker/review_tracker_container.h"
#include "review/workflow/workflow_info.h"
#include "ui/propbar/style_select_views.h"
#include "verd_message_bar.h"

namespace vidadi {

namespace {

// One name for three things: the toolbar, the message bar's registration and the atoms in its
// description. The bar finds its toolbar by this name, so they have to stay the same.
constexpr const char* kToolbarName = "ReviewingSharedStatus";
/// Where the bar stands among a document's message bars.
constexpr std::int32_t kMessageBarPriority = 0x30014;
constexpr const char* kMessageBarIcon = "A_OnlineSharedReview_Lg_N.png";

// Stays null until the constructor has returned, so a host procedure that runs during construction
// finds no front document. That is why the helpers here test it first.
CVXSharedReviewStatus* gStatus = nullptr;

// Returns a UTF-8 copy by value, so `Localized(id).c_str()` lasts only to the end of the full
// expression it stands in. A text without Unicode units gives an empty string.
std::string Localized(StringId id) {
  CHostText text;
  LoadStringResourceByIndex(id, text.get());
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::string() : Utf8FromUtf16(units);
}

// Not a plain lookup: when the active document has a bound store but no entry yet, asking for it
// makes its CSharedDoc.
CSharedDoc* Front() { return gStatus == nullptr ? nullptr : gStatus->FrontDoc(); }

/// Runs an action on the front document's CSharedDoc, if any.
template <typename Action>
void OnFront(Action&& action) {
  WarnOfHostError("run the shared review's command", "the front document", [&] {
    if (CSharedDoc* doc = Front()) action(*doc);
  });
}

// OnlineShown and OfflineShown are never both true. With the bar hidden, or no shared review in
// front, both are false and none of the four command buttons shows.
bool OnlineShown(void*) {
  const CSharedDoc* doc = Front();
  return doc != nullptr && doc->state() != CSharedDoc::kOffline && !doc->messageBarHidden();
}
bool OfflineShown(void*) {
  const CSharedDoc* doc = Front();
  return doc != nullptr && doc->state() == CSharedDoc::kOffline && !doc->messageBarHidden();
}
bool AnyShown(void*) {
  const CSharedDoc* doc = Front();
  // Asked whenever the windows show the buttons anew (another document in
  // front, a refresh): the picture follows that document. Asked at every
  // update of the buttons, a redraw that fails is not said (it would flood).
  if (gStatus != nullptr) CatchHostError([] { gStatus->RedrawStatusButton(); });
  return doc != nullptr && !doc->messageBarHidden();
}

void CheckExecute(void*) {
  OnFront([](CSharedDoc& doc) { doc.RequestSync(CSharedDoc::kByUser); });
}
void PublishExecute(void*) {
  OnFront([](CSharedDoc& doc) { doc.StartPublish(); });
}
bool PublishEnabled(void*) { return CanPublishSharedReview(); }
bool ReturnEnabled(void*) {
  const CSharedDoc* doc = Front();
  return doc != nullptr && doc->CanSendToInitiator();
}
void ConnectExecute(void*) {
  OnFront([](CSharedDoc& doc) {
    // The offline state is left before the check is requested, so the check begins from kIdle and
    // the online buttons can take the place of this one.
    doc.SetState(CSharedDoc::kIdle);
    doc.RequestSync(CSharedDoc::kByUser);
  });
}
void ReturnExecute(void*) {
  OnFront([](CSharedDoc& doc) { doc.SendToInitiator(); });
}

// The status button: a picture of how the exchange goes, with a menu.
struct StatusButton {
  // One view for each time the host has built the button's content; they all get the same picture
  // and the same menu.
  std::vector<std::unique_ptr<CVXMenuButtonView>> views;
  VerdMenu menu = nullptr;
};
StatusButton gStatusButton;

void ToggleExecute(void*) {
  OnFront([](CSharedDoc& doc) { doc.ToggleConnected(); });
}
void TrackerExecute(void*) {
  OnFront([](CSharedDoc& doc) {
    // The store can be null while the CSharedDoc lives on, because StoreGoing() clears it; the
    // record is tested apart from it.
    if (doc.store() != nullptr && doc.store()->record() != nullptr)
      ShowReviewInTracker(doc.store()->record()->GetIDString());
  });
}
void ArchiveExecute(void*) {
  // The Comments menu's own item does the work, its questions included.
  if (Front() != nullptr) SaveArchiveCopyOnFront();
}
bool AlwaysVisible(void*) { return true; }
bool GoOfflineVisible(void*) { return CanWorkDisconnected(); }
bool GoOnlineVisible(void*) { return OfflineShown(nullptr); }

/// A menu procedure as the host calls it: wrapped with the plug-in.
template <typename Fn>
VerdCallback Wrapped(Fn* proc) {
  // Used for the menu items' procedures only; the toolbar buttons take theirs unwrapped in
  // MakeToolbar().
  return gHost.core->WrapCallback(gHost.extension, ToVerdProc(proc));
}

VerdMenu StatusMenu() {
  // Made on first use and then shared by every status button view, until ReleaseToolbar() lets it
  // go.
  if (gStatusButton.menu != nullptr) return gStatusButton.menu;
  VerdMenu menu = gHost.verdView->NewMenu("FeedMenu", "Vidadi:FeedMenu", gHost.extension);
  struct Item {
    StringId title;
    const char* name;
    VerdToolButtonExecuteProc execute;
    VerdToolButtonTestProc visible;
  };
  // The last two items share a name and an action, ToggleExecute; their visible tests differ. One
  // needs the state not to be kOffline and the other needs kOffline, so at most one of them shows
  // at a time.
  const Item items[] = {
      {IDS_PANEL_REVIEW_TRACKER, "Vidadi:Tracker", &TrackerExecute, &AlwaysVisible},
      {IDS_SHARED_REVIEW_SAVE_ARCHIVE_COPY_MENUITEM, "Vidadi:SaveArchive", &ArchiveExecute,
       &AlwaysVisible},
      {IDS_SHARED_REVIEW_WORK_DISCONNECTED_MENUITEM, "Vidadi:ChangeConnected", &ToggleExecute,
       &GoOfflineVisible},
      {IDS_SHARED_REVIEW_WORK_CONNECTED_MENUITEM, "Vidadi:ChangeConnected", &ToggleExecute,
       &GoOnlineVisible},
  };
  for (const auto& [title, name, execute, visible] : items) {
    const std::string text = Localized(title);
    VerdMenuItem item = gHost.verdView->NewMenuItem(text.c_str(), name, nullptr, false, 0, 0,
                                                    nullptr, gHost.extension);
    gHost.verdView->SetMenuItemExecuteProc(item, Wrapped(execute), nullptr);
    gHost.verdView->SetMenuItemVisibleProc(item, Wrapped(visible), nullptr);
    gHost.verdView->AddMenuItem(menu, item, kVerdMenuEnd);
    // The menu has the item by now, so the reference from NewMenuItem is given back here; the menu
    // itself is kept.
    gHost.verdView->ReleaseMenuItem(item);
  }
  gStatusButton.menu = menu;
  return menu;
}

void BuildStatusButton(VXView content, void*) {
  WarnOfHostError("build the review's status button", "the toolbar", [&] {
    auto view =
        std::make_unique<CVXMenuButtonView>(CVXPropertyButtonView::FindChildHandle(content));
    const std::string tip = Localized(IDS_SHARED_REVIEW_TOOLBUTTON_DOWNLOAD_STATUS_TIP);
    view->SetToolTip(tip.c_str());
    view->SetMenu(StatusMenu());
    const CSharedDoc* doc = Front();
    view->SetImage(doc != nullptr ? doc->StatusIcon() : nullptr);
    // Views whose handle has become null are dropped before the new one is added, so the list
    // doesn't grow with each rebuilding of the toolbar.
    std::erase_if(gStatusButton.views, [](const auto& old) { return old->handle() == nullptr; });
    gStatusButton.views.push_back(std::move(view));
  });
}

// The new text is not released here: the caller gets the raw handle and passes it on to the
// cabinet.
SXText LoadedText(StringId id) {
  const SXText text = gHost.sxExtra->NewText();
  LoadStringResourceByIndex(id, text);
  return text;
}

/// The message bar of a shared-review document: active while the document
/// has a bound store and a review record; its toolbar is the status bar's.
void DescribeMessageBar(PDDoc doc, SXCabinet query) {
  const SXExtraTable& sx = *gHost.sxExtra.table;
  const SXAtom name = gHost.core->InternAtom(kToolbarName);
  sx.CabinetPutAtom(query, kVerdMessageBarName, name);
  sx.CabinetPutAtom(query, kVerdMessageBarToolbar, name);
  sx.CabinetPutAtom(query, kVerdMessageBarTaskPanel, kNullAtom);
  sx.CabinetPutInt(query, kVerdMessageBarPriority, kMessageBarPriority);
  // Describing the bar may itself make the document's CSharedDoc, if a store is bound to it.
  CSharedDoc* shared = gStatus == nullptr ? nullptr : gStatus->FindDoc(doc);
  const bool active = shared != nullptr && !shared->messageBarHidden();
  // An inactive bar still gets its name, toolbar, priority and a zero for active; only the icon
  // and the description are left out.
  if (active) {
    sx.CabinetPutPointer(query, kVerdMessageBarIcon, kVerdMessageBarIconType,
                         GetCachedIcon(kMessageBarIcon), nullptr);
    sx.CabinetPutText(
        query, kVerdMessageBarDescription,
        LoadedText(shared->state() == CSharedDoc::kOffline ? IDS_SHARED_REVIEW_OFFLINE_DMB_TIP
                                                           : IDS_SHARED_REVIEW_STATUS_INTRO_TIP));
  }
  sx.CabinetPutInt(query, kVerdMessageBarActive, active ? 1 : 0);
}

/// The window's question before it closes a document: a shared review with
/// unpublished comments offers to publish them (the store's QueryClose).
bool AskBeforeClose(VXDoc viewer, void*) {
  // A question that fails lets the document close; the publish on closing
  // still runs.
  return Guarded(true, WarnOnError("ask before the review's document closes", ""), [&] {
    CVXCollabMgr* manager = CVXCollabMgr::Get();
    CAsyncVidadItore* store =
        manager == nullptr ? nullptr : manager->HasBoundStore(gHost.verdView->PDDocOfDoc(viewer));
    bool mayClose = true;
    // The answer in mayClose counts only when QueryClose() returns true. Without a bound store, or
    // when it returns false, the document may close.
    if (store != nullptr && store->QueryClose(mayClose)) return mayClose;
    return true;
  });
}

class CVXSharedReviewStatusModule final : public CModule {
 public:
  bool Init() override { return CVXSharedReviewStatus::Create(); }
  bool Term() override { return CVXSharedReviewStatus::Destroy(); }
};
CVXSharedReviewStatusModule* gModule = nullptr;

}  // namespace

bool CVXSharedReviewStatus::Create() {
  // A second call keeps the existing object, so the observers and the toolbar are not registered
  // twice.
  if (gStatus == nullptr) gStatus = new CVXSharedReviewStatus;
  return true;
}

bool CVXSharedReviewStatus::Destroy() {
  delete gStatus;
  gStatus = nullptr;
  return true;
}

CVXSharedReviewStatus* CVXSharedReviewStatus::Get() { return gStatus; }

CVXSharedReviewStatus::CVXSharedReviewStatus() {
  if (CVXCollabMgr* manager = CVXCollabMgr::Get()) manager->AddObserver(this);
  CWorkflowMgr::ObserveWhenMade(this);
  // The toolbar is made before the message bar is registered, since the bar's description refers
  // to it by name.
  MakeToolbar();
  MessageBarCommand<&DescribeMessageBar>::Register(kToolbarName);
  CAsyncVidadItore::SetStatusShownTest(&IsSharedReviewStatusShown);
  gHost.verdViewUI->AddDocCloseQuery(&AskBeforeClose, nullptr);
}

CVXSharedReviewStatus::~CVXSharedReviewStatus() {
  // The test and the observers are taken away before docs_ is cleared, so that none of their calls
  // comes in while the entries are being destroyed. Each registration in the constructor has its
  // counterpart here, except the message bar command.
  CAsyncVidadItore::SetStatusShownTest(nullptr);
  // At the end the host may have let go of its close queries already.
  CatchHostError([] { gHost.verdViewUI->RemoveDocCloseQuery(&AskBeforeClose, nullptr); });
  CWorkflowMgr::StopObserving(this);
  if (CVXCollabMgr* manager = CVXCollabMgr::Get()) manager->RemoveObserver(this);
  docs_.clear();
  ReleaseToolbar();
}

void CVXSharedReviewStatus::MakeToolbar() {
  // A toolbar already known to the host under this name is used again; the buttons below are added
  // to it either way.
  toolbar_ = gHost.verdView->GetToolbarByName(kToolbarName);
  if (toolbar_ == nullptr)
    toolbar_ =
        gHost.verdView->NewToolbar(kToolbarName, Localized(IDS_SEND_FOR_SHARED_REVIEW).c_str());
  struct Row {
    const char* name;
    StringId label;
    std::int16_t labelPriority;
    StringId tip;
    const char* icon;
    VerdToolButtonExecuteProc execute;
    VerdToolButtonTestProc visible;
    VerdToolButtonTestProc enabled;
  };
  // The visible tests split the rows into two online buttons and two offline ones. In state
  // kPublished with the bar not hidden, for example, the check and publish buttons show, and
  // publish is enabled only while the store counts unpublished changes. A null enabled test means
  // that none is set.
  const Row rows[] = {
      {"SR:CheckForNewComments", IDS_SHARED_REVIEW_TOOLBUTTON_CHECK_COMMENTS_LABEL, 800,
       IDS_SHARED_REVIEW_TOOLBUTTON_CHECK_COMMENTS_TIP, "A_CheckForNewComments_Lg_N.png",
       &CheckExecute, &OnlineShown, nullptr},
      {"SR:PublishComments", IDS_SHARED_REVIEW_TOOLBUTTON_PUBLISH_LABEL, 820,
       IDS_SHARED_REVIEW_TOOLBUTTON_PUBLISH_TIP, "A_PublishComments_Lg_N.png", &PublishExecute,
       &OnlineShown, &PublishEnabled},
      {"SR:SetConnected", IDS_SHARED_REVIEW_OFFLINE_GO_CONNECTED, 830,
       IDS_SHARED_REVIEW_OFFLINE_GO_CONNECTED_TIP, "A_SharedReviewGoOnline_Lg_N.png",
       &ConnectExecute, &OfflineShown, nullptr},
      {"SR:ReturnToInitiator", IDS_SHARED_REVIEW_RETURN_TO_INITIATION, 840,
       IDS_SHARED_REVIEW_RETURN_TO_INITIATION_TIP, "A_SharedReviewReturn_Lg_N.png", &ReturnExecute,
       &OfflineShown, &ReturnEnabled},
  };
  for (const Row& row : rows) {
    const VerdToolButton button =
        gHost.verdView->NewToolButton(gHost.core->InternAtom(row.name), false);
    gHost.verdView->SetToolButtonIcon(button, GetCachedIcon(row.icon));
    gHost.verdView->SetToolButtonLabel(button, Localized(row.label).c_str(), row.labelPriority);
    gHost.verdView->SetToolButtonHelpText(button, Localized(row.tip).c_str());
    gHost.verdView->SetToolButtonExecuteProc(button, row.execute, nullptr);
    gHost.verdView->SetToolButtonVisibleProc(button, row.visible, nullptr);
    if (row.enabled != nullptr)
      gHost.verdView->SetToolButtonEnableProc(button, row.enabled, nullptr);
    gHost.verdView->AddToolbarButton(toolbar_, button, kVerdToolbarAfter, nullptr);
    buttons_.push_back(button);
  }
  // The host calls BuildStatusButton to fill this button, which shows online and offline alike. It
  // joins buttons_ so that ReleaseToolbar() releases it with the others.
  const VerdToolButton status = gHost.verdViewUI->NewViewToolButton(
      gHost.core->InternAtom("SR:SynchronizeComments"), &BuildStatusButton, nullptr);
  gHost.verdView->SetToolButtonVisibleProc(status, &AnyShown, nullptr);
  gHost.verdView->AddToolbarButton(toolbar_, status, kVerdToolbarAfter, nullptr);
  buttons_.push_back(status);
}

// Each release is caught by itself, so one that fails doesn't keep the remaining buttons from
// being released.
void CVXSharedReviewStatus::ReleaseToolbar() {
  // At the end the host may have let go of its toolbars already.
  for (const VerdToolButton button : buttons_)
    CatchHostError([&] { gHost.verdView->ReleaseToolButton(button); });
  buttons_.clear();
  // The views refer to the menu, so they go before it is released. Setting the pointer to null
  // lets StatusMenu() build a new one later.
  gStatusButton.views.clear();
  if (gStatusButton.menu != nullptr) gHost.verdView->ReleaseMenu(gStatusButton.menu);
  gStatusButton.menu = nullptr;
}

void CVXSharedReviewStatus::RefreshButtons() {
  // The message bars say the state too (offline or not, hidden or not).
  WarnOfHostError("refresh the review's buttons", "the windows",
                  [] { gHost.verdViewUI->RefreshDocUI(nullptr, true); });
}

// Every view gets the front document's picture, whichever window it is in; with no shared review
// in front the picture is null.
void CVXSharedReviewStatus::RedrawStatusButton() {
  const CSharedDoc* doc = FrontDoc();
  const VerdIcon icon = doc == nullptr ? nullptr : doc->StatusIcon();
  std::erase_if(gStatusButton.views, [](const auto& view) { return view->handle() == nullptr; });
  for (const auto& view : gStatusButton.views) view->SetImage(icon);
}

CSharedDoc* CVXSharedReviewStatus::FindDoc(PDDoc doc, bool make) {
  if (doc == nullptr) return nullptr;
  // An existing entry is returned without asking whether its store is still bound; the store
  // matters only for making a new one.
  if (const auto found = docs_.find(doc); found != docs_.end()) return found->second.get();
  CVXCollabMgr* manager = CVXCollabMgr::Get();
  CAsyncVidadItore* store = manager == nullptr ? nullptr : manager->HasBoundStore(doc);
  if (!make || store == nullptr) return nullptr;
  auto made = std::make_unique<CSharedDoc>(doc, store);
  CSharedDoc* result = made.get();
  // The entry has to be in docs_ before the redraw: RedrawStatusButton() comes back here through
  // FrontDoc(), and without the entry it would make another CSharedDoc and redraw again, without
  // end.
  docs_.emplace(doc, std::move(made));
  RedrawStatusButton();
  return result;
}

CSharedDoc* CVXSharedReviewStatus::FrontDoc() {
  const VXDoc front = gHost.verdView->GetActiveDoc();
  return front == nullptr ? nullptr : FindDoc(gHost.verdView->PDDocOfDoc(front));
}

void CVXSharedReviewStatus::OnCommentsSynchronized(PDDoc doc) {
  CVXCollabMgr* manager = CVXCollabMgr::Get();
  if (manager == nullptr || manager->HasBoundStore(doc) == nullptr) return;
  // Passing false only looks the document up, so an event never makes an entry for a document that
  // has none.
  if (CSharedDoc* shared = FindDoc(doc, false)) shared->OfferNewComments();
}

void CVXSharedReviewStatus::OnStoreAttached(PDDoc doc) {
  // Called for its effect: with the store now bound, this makes the document's CSharedDoc.
  FindDoc(doc);
  RefreshButtons();
}

void CVXSharedReviewStatus::OnReviewDocClosed(PDDoc doc) {
  // Destroys the CSharedDoc, so pointers from FindDoc() must not be kept beyond this event. A
  // document without an entry is no error.
  docs_.erase(doc);
  RefreshButtons();
}

void CVXSharedReviewStatus::OnUnsentChangesChanged(PDDoc doc) {
  if (CSharedDoc* shared = FindDoc(doc, false); shared != nullptr && shared->store() != nullptr)
    shared->store()->ForgetUnpublishedCount();
  RefreshButtons();
}

void CVXSharedReviewStatus::OnSharedStoreCommentsChanged(PDDoc doc) {
  if (CSharedDoc* shared = FindDoc(doc, false)) shared->OfferNewComments();
}

void CVXSharedReviewStatus::OnRecordRemoved(CWorkflowInfo& info) {
  CSharedDoc* shared = FindDoc(info.doc(), false);
  // Leaves early when the bar is already hidden, which spares a refresh of all windows;
  // OnRecordAdded() does the same the other way round.
  if (shared == nullptr || shared->messageBarHidden()) return;
  shared->set_messageBarHidden(true);
  RefreshButtons();
}

void CVXSharedReviewStatus::OnRecordAdded(CWorkflowInfo& info) {
  CSharedDoc* shared = FindDoc(info.doc(), false);
  if (shared == nullptr || !shared->messageBarHidden()) return;
  shared->set_messageBarHidden(false);
  RefreshButtons();
}

// Pays no heed to messageBarHidden(): a document whose bar is hidden still counts as shown unless
// it is offline.
bool IsSharedReviewStatusShown(PDDoc doc) {
  const CSharedDoc* shared = gStatus == nullptr ? nullptr : gStatus->FindDoc(doc, false);
  return shared != nullptr && shared->state() != CSharedDoc::kOffline;
}

bool IsSharedReviewStatusDoc() { return Front() != nullptr; }

bool CanPublishSharedReview() {
  // Remains false when no shared review is in front, as the action then doesn't run.
  bool can = false;
  OnFront([&](CSharedDoc& doc) {
    can = doc.store() != nullptr && doc.store()->CountUnpublishedChanges() != 0;
  });
  return can;
}

void PublishSharedReview() { PublishExecute(nullptr); }

void CheckSharedReviewComments(bool byUser) {
  OnFront([&](CSharedDoc& doc) {
    doc.RequestSync(byUser ? CSharedDoc::kByUser : CSharedDoc::kAutomatic);
  });
}

bool CanWorkDisconnected() {
  const CSharedDoc* doc = Front();
  return doc != nullptr && doc->state() != CSharedDoc::kOffline;
}

void SetSharedReviewConnected(PDDoc doc, bool connected) {
  CSharedDoc* shared = gStatus == nullptr ? nullptr : gStatus->FindDoc(doc, false);
  if (shared == nullptr) return;
  // Nothing happens when the document is already as asked. With connected true and state
  // kPublished, both sides are false and the state is kept instead of falling back to kIdle; with
  // connected true and state kOffline they differ, and kIdle is set.
  if ((shared->state() == CSharedDoc::kOffline) == !connected) return;
  shared->SetState(connected ? CSharedDoc::kIdle : CSharedDoc::kOffline);
}

bool CreateSharedReviewStatusModule() {
  if (gModule == nullptr) gModule = new CVXSharedReviewStatusModule;
  return true;
}

bool DestroySharedReviewStatusModule() {
  // Deletes only the module object; the status bar itself goes with Term(), which calls Destroy().
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
