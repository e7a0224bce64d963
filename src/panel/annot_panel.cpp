// The comments panel's life, its selection shared with the page and the
// commands on the selection.
#include "panel/annot_panel.h"

#include <algorithm>
#include <set>

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/warnings/warning_channel.h"
#include "handlers/popups/note_for_annot.h"
#include "handlers/popups/popup_toggle.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/states/state_replies.h"
#include "panel/panel_items.h"
#include "review/collab/collab_mgr.h"
#include "selection/selected_vidadi.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

// Reads the table anew at each call; gHost must be filled in before any panel code runs.
const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

/// The handler flag that lets a comment of its type be answered.
constexpr std::uint32_t kHandlerAllowsReplies = 0x4;

/// Only one panel copies the page's selection at a time.
bool gPageSyncRunning = false;

// The static is wrapped on the first call and returned from then on, whatever `proc` is passed
// later. It therefore serves one procedure only, and registering and unregistering get the same
// callback.
VerdCallback SelectionNoticeHandler(VerdNotifyProc proc) {
  static VerdCallback wrapped = gHost.core->WrapCallback(gHost.extension, ToVerdProc(proc));
  return wrapped;
}

constexpr VerdNotification kSelectionNotices[] = {VerdNotification::kAnnotAddedToSelection,
                                                  VerdNotification::kAnnotRemovedFromSelection};

// Sets a flag for a scope and puts back the value found, not false, so scopes nest: an inner one
// that finds true leaves true to the outer. It also restores when an exception leaves the scope.
class StFlag {
 public:
  explicit StFlag(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~StFlag() { flag_ = old_; }
  StFlag(const StFlag&) = delete;
  StFlag& operator=(const StFlag&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// For a grouped comment the members that the host lists are added, and `annot` gets no insert of
// its own. Otherwise `annot` is added alone. The set keeps a group from counting twice when two of
// its members are selected.
void AddWithGroup(CPDAnnot& annot, bool includeGroupMembers, std::set<CPDAnnot*>& out) {
  if (includeGroupMembers) {
    ScopedPDPage page = annot.AcquirePage();
    const PDAnnot handle = annot.GetAnnotHandle();
    if (page.get() != nullptr && gHost.coreTool->IsGroupedAnnot(page.get(), handle)) {
      for (PDAnnot member = gHost.coreTool->FirstGroupMember(page.get(), handle); member != nullptr;
           member = gHost.coreTool->NextGroupMember(page.get(), member)) {
        if (!gHost.pdModel->AnnotIsValid(member)) continue;
        if (CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(annot.GetPageIndex(), member))
          out.insert(wrapped);
      }
      return;
    }
  }
  out.insert(&annot);
}

// Goes down through replies to replies, so a group header yields its whole subtree, not just the
// comments directly under it.
void AddBelow(CVXPanelItem& item, bool includeGroupMembers, std::set<CPDAnnot*>& out) {
  for (CVXPanelAnnotItem* child : item.comments()) {
    AddWithGroup(child->annot(), includeGroupMembers, out);
    AddBelow(*child, includeGroupMembers, out);
  }
}

std::vector<CVXPanelItem*> SelectedItems(VerdPanel panel) {
  // The first call, without a buffer, asks for the count; the second fills the rows. A count below
  // zero is taken as none, as it would turn into a huge size in the cast.
  const std::int32_t count = UI().GetSelectedListItems(panel, nullptr, 0);
  std::vector<VerdListItem> rows(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0) UI().GetSelectedListItems(panel, rows.data(), count);
  std::vector<CVXPanelItem*> items;
  for (VerdListItem row : rows)
    if (CVXPanelItem* item = ItemOfRow(panel, row)) items.push_back(item);
  return items;
}

StateModel* MarkedModel() {
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  return collab != nullptr ? collab->FindStateModel(pdf_names::gMarked.Get()) : nullptr;
}

}  // namespace

CVXPanelHandler::CVXPanelHandler(VerdPanel panel) : panel_(panel) {
  // The pointer is stored from this base class, so it goes in as a CVXPanelHandler*; FromPanel
  // must cast it back to that same type.
  UI().SetPanelClientData(panel_, this);
}

CVXPanelHandler::~CVXPanelHandler() {
  // A destructor must not raise; the host drops the panel's data with the panel, and the log hears
  // why.
  Guarded(0, WarnOnError("let go of the comments list's data", ""), [&] {
    UI().SetPanelClientData(panel_, nullptr);
    return 0;
  });
}

VXDoc CVXPanelHandler::GetDocument() const { return UI().DocOfPanel(panel_); }

CVXAnnotPanelHandler::CVXAnnotPanelHandler(VerdPanel panel) : CVXPanelHandler(panel) {
  const VXDoc doc = GetDocument();
  // Stays null for a panel without a document; the commands that ask for permission test it first.
  panelDocument_ = doc != nullptr ? gHost.verdView->PDDocOfDoc(doc) : nullptr;
  AnnotFactory()->AddAnnotObserver(this);
  AnnotFactory()->AddObserver(this);
  if (CPDAnnotFilter* filter = AnnotFilter()) filter->AddObserver(this);
  for (const VerdNotification number : kSelectionNotices)
    gHost.verdView->RegisterNotification(number, gHost.extension,
                                         SelectionNoticeHandler(&OnSelectionNotice), this);
  // The sort mode comes before the selection, because SelectInListFromPage does nothing while the
  // mode is kNone.
  SetSortMode(RememberedSortMode(), false);
  SelectInListFromPage();
}

namespace {
constexpr const char* kSortModeKey = "commentsListSortMode";

// Reading and writing both ask here, so a kState or kNone found in the preferences is not restored
// either.
bool IsKeptSortMode(SortMode mode) { return mode != SortMode::kState && mode != SortMode::kNone; }
}  // namespace

// Falls back to kPage without a preference manager, or when the stored value is no integer, is out
// of range, or is a mode that is not kept.
SortMode CVXAnnotPanelHandler::RememberedSortMode() {
  if (!CVXPrefMgr::HasInstance()) return SortMode::kPage;
  CAgg stored(CVXPrefMgr::Instance().GetValue(kSortModeKey));
  if (stored.GetKind() != kAggInt) return SortMode::kPage;
  const auto mode = static_cast<SortMode>(stored.AsInt());
  // The range relies on kPage being the first mode and kNone coming after the usable ones; a mode
  // added behind kNone would be refused here.
  const bool known = stored.AsInt() >= static_cast<std::int32_t>(SortMode::kPage) &&
                     stored.AsInt() < static_cast<std::int32_t>(SortMode::kNone);
  return known && IsKeptSortMode(mode) ? mode : SortMode::kPage;
}

void CVXAnnotPanelHandler::RememberSortMode(SortMode mode) {
  if (!IsKeptSortMode(mode) || !CVXPrefMgr::HasInstance()) return;
  CVXPrefMgr::Instance().SetValue(kSortModeKey, CAgg(static_cast<std::int32_t>(mode)));
}

CVXAnnotPanelHandler::~CVXAnnotPanelHandler() {
  // A destructor must not raise; the host drops the notices with the plug-in, and the log hears
  // why.
  Guarded(0, WarnOnError("stop hearing of the selection for the comments list", panelDocument_),
          [&] {
            // The host holds `this` as client data for the notices and the idle procedure, so both
            // must be withdrawn before the object is gone. This block is guarded by itself, so a
            // host error in it does not keep the observers below from being removed.
            for (const VerdNotification number : kSelectionNotices)
              gHost.verdView->UnregisterNotification(
                  number, gHost.extension, SelectionNoticeHandler(&OnSelectionNotice), this);
            if (idlePending_) gHost.verdView->UnregisterIdleProc(&OnPendingIdle, this);
            return 0;
          });
  if (CPDAnnotFilter* filter = AnnotFilter()) filter->RemoveObserver(this);
  if (CPDAnnotFactory* factory = AnnotFactory()) {
    factory->RemoveAnnotObserver(this);
    factory->RemoveObserver(this);
  }
  // A destructor must not raise; the list goes with the panel, and the log hears why.
  Guarded(0, WarnOnError("empty the comments list", panelDocument_), [&] {
    // With kNone set first, SelectInListFromPage returns at once, so emptying the list cannot
    // start a sync that adds rows again.
    SetSortMode(SortMode::kNone, false);
    UI().RemoveListItem(panel(), nullptr);
    return 0;
  });
}

CVXAnnotPanelHandler* CVXAnnotPanelHandler::FromPanel(VerdPanel panel) {
  if (panel == nullptr) return nullptr;
  // The cast from void* needs the type that was stored; the dynamic_cast then turns a panel with
  // another kind of handler, or with no data, into null.
  auto* base = static_cast<CVXPanelHandler*>(UI().GetPanelClientData(panel));
  return dynamic_cast<CVXAnnotPanelHandler*>(base);
}

void CVXAnnotPanelHandler::OnSelectionNotice(const VerdNotice* notice, void* clientData) {
  auto* self = static_cast<CVXAnnotPanelHandler*>(clientData);
  // A notification handler must not raise; the list follows the next selection.
  Guarded(0, WarnOnError("show the page's selection in the comments list", self->panelDocument_),
          [&] {
            // A selection change in another document is ignored, so each panel follows its own
            // document.
            if (notice != nullptr && notice->viewerDoc == self->GetDocument())
              self->SelectInListFromPage();
            return 0;
          });
}

// ---- the two selections ----

std::vector<CPDAnnot*> CVXAnnotPanelHandler::CollectPanelSelection(GroupHeaders headers,
                                                                   GroupMembers members) {
  // A header row gives nothing with kSkip and all comments below it with kExpand. kInclude widens
  // a grouped comment to its group, while kLeaveOut takes the row's comment alone.
  const bool expandGroups = headers == GroupHeaders::kExpand;
  const bool includeGroupMembers = members == GroupMembers::kInclude;
  std::set<CPDAnnot*> chosen;
  for (CVXPanelItem* item : SelectedItems(panel())) {
    if (item->GetKind() == ItemKind::kComment) {
      AddWithGroup(static_cast<CVXPanelAnnotItem*>(item)->annot(), includeGroupMembers, chosen);
    } else if (item->GetKind() == ItemKind::kGroup && expandGroups) {
      AddBelow(*item, includeGroupMembers, chosen);
    }
  }
  // The set orders by address, so the result is free of duplicates but does not follow the order
  // of the rows.
  return {chosen.begin(), chosen.end()};
}

void CVXAnnotPanelHandler::SelectOnPageFromList() {
  // While the flag is set, the notices that the page sends back end at once in
  // SelectInListFromPage; without it the two selections would drive each other.
  if (panelBusy_) return;
  const StFlag busy(panelBusy_);
  const VXDoc doc = GetDocument();
  if (doc == nullptr) return;
  const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
  if (pageView == nullptr) return;
  std::vector<CPDAnnot*> onPage;
  CollectSelectedVidadi(doc, onPage, false);
  std::vector<CPDAnnot*> inList =
      CollectPanelSelection(GroupHeaders::kSkip, GroupMembers::kInclude);
  // A single comment that is not already the page's whole selection is revealed instead of merely
  // added. The comparison may come before the sorting because inList holds one element here.
  if (inList.size() == 1 && onPage != inList) {
    RevealAnnotInPageView(pageView, *inList.front(), true);
    return;
  }
  // binary_search below needs both vectors sorted. Only the difference reaches the host: with {A,
  // B} on the page and {B, C} in the list, A is removed, C is added and B is not touched.
  std::sort(onPage.begin(), onPage.end());
  std::sort(inList.begin(), inList.end());
  for (CPDAnnot* annot : onPage)
    if (!std::binary_search(inList.begin(), inList.end(), annot))
      gHost.verdView->RemoveAnnotFromSelection(pageView, annot->GetAnnotHandle());
  for (CPDAnnot* annot : inList)
    if (!std::binary_search(onPage.begin(), onPage.end(), annot))
      gHost.verdView->AddAnnotToSelection(pageView, annot->GetAnnotHandle());
}

void CVXAnnotPanelHandler::SelectInListFromPage() {
  // Not while the list itself is changing the page's selection.
  if (gPageSyncRunning || panelBusy_ || sortMode_ == SortMode::kNone) return;
  // The global flag holds back the other panels, the member flag this one: SetSelected below must
  // not come back through ItemStateChanged and change the page.
  const StFlag running(gPageSyncRunning);
  const StFlag busy(panelBusy_);
  pageSyncAllowed_ = false;
  const VXDoc doc = GetDocument();
  std::vector<CPDAnnot*> onPage;
  if (doc != nullptr) CollectSelectedVidadi(doc, onPage, false);
  std::vector<CPDAnnot*> inList =
      CollectPanelSelection(GroupHeaders::kSkip, GroupMembers::kInclude);
  std::sort(onPage.begin(), onPage.end());
  std::sort(inList.begin(), inList.end());
  // Rows whose comment is not selected on the page are switched off first. A group member without
  // a row of its own has no item and is passed over.
  for (CPDAnnot* annot : inList)
    if (!std::binary_search(onPage.begin(), onPage.end(), annot))
      if (CVXPanelAnnotItem* item = ItemOf(*annot)) item->SetSelected(false);
  // Other selected rows (group headers) give way to the page's choice.
  if (!onPage.empty())
    for (CVXPanelItem* item : SelectedItems(panel()))
      if (item->GetKind() != ItemKind::kComment) item->SetSelected(false);
  // Rows already selected are left alone, and a missing row is created on demand. The list scrolls
  // only for a single comment; with several there is no one row to show.
  for (CPDAnnot* annot : onPage) {
    if (std::binary_search(inList.begin(), inList.end(), annot)) continue;
    CVXPanelAnnotItem* item = FindOrAddAnnotItem(*annot);
    if (item == nullptr) continue;
    item->SetSelected(true);
    if (onPage.size() == 1) UI().RevealItem(panel(), item->row());
  }
  pageSyncAllowed_ = true;
}

void CVXAnnotPanelHandler::ItemStateChanged(CVXPanelItem& item, std::int32_t which) {
  // Opening or closing a row does not touch the selection, so the page is not synchronized. The
  // state is noted in the item and the row redrawn.
  if (which == kVerdItemExpanded) {
    item.lastExpanded = item.IsExpanded() ? 1 : 0;
    UI().RefreshList(panel(), item.row());
    return;
  }
  if (item.GetKind() == ItemKind::kComment) UI().RefreshList(panel(), item.row());
  // Any change other than expansion is taken as a selection change and passed on to the page;
  // panelBusy_ stops it there when the panel made the change itself.
  SelectOnPageFromList();
}

void CVXAnnotPanelHandler::ItemActivated(CVXPanelItem& item) {
  if (item.GetKind() != ItemKind::kComment) return;
  CPDAnnot& annot = static_cast<CVXPanelAnnotItem&>(item).annot();
  const VXDoc doc = GetDocument();
  if (doc == nullptr) return;
  const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
  if (pageView == nullptr) return;
  ToggleAnnotPopup(pageView, annot.GetAnnotHandle());
  // The reveal may change the page's selection; the flag keeps the list from answering to that.
  const StFlag busy(panelBusy_);
  RevealAnnotInPageView(pageView, annot, true);
}

// ---- commands ----

bool CVXAnnotPanelHandler::HasSingleSelection() {
  // Counts comments, not rows: a header with one comment below it is a single selection, and a
  // grouped comment counts as one because its group is left out.
  return CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kLeaveOut).size() == 1;
}

namespace {

// Steps over group headers and rows without an item, and gives null when the rows run out in that
// direction.
CVXPanelAnnotItem* AdjacentComment(VerdPanel panel, CVXPanelAnnotItem& from, bool next) {
  VerdListItem row = from.row();
  for (;;) {
    row = next ? UI().NextListItem(panel, row) : UI().PreviousListItem(panel, row);
    if (row == nullptr) return nullptr;
    CVXPanelItem* item = ItemOfRow(panel, row);
    if (item != nullptr && item->GetKind() == ItemKind::kComment)
      return static_cast<CVXPanelAnnotItem*>(item);
  }
}

}  // namespace

// Applies the same conditions as SelectAdjacentComment, so that a command is offered just when it
// can act; change the two together.
bool CVXAnnotPanelHandler::HasAdjacentComment(bool next) {
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kLeaveOut);
  if (chosen.size() != 1) return false;
  CVXPanelAnnotItem* item = ItemOf(*chosen.front());
  return item != nullptr && AdjacentComment(panel(), *item, next) != nullptr;
}

void CVXAnnotPanelHandler::SelectAdjacentComment(bool next) {
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kLeaveOut);
  if (chosen.size() != 1) return;
  CVXPanelAnnotItem* item = ItemOf(*chosen.front());
  CVXPanelAnnotItem* found = item != nullptr ? AdjacentComment(panel(), *item, next) : nullptr;
  // Leaving before anything is deselected keeps the present selection at the first or last
  // comment.
  if (found == nullptr) return;
  // The old rows are cleared so that one row remains selected. panelBusy_ is left unset here, so
  // ItemStateChanged can carry the change to the page.
  for (CVXPanelItem* selected : SelectedItems(panel())) selected->SetSelected(false);
  found->SetSelected(true);
  UI().RevealItem(panel(), found->row());
}

bool CVXAnnotPanelHandler::CanReplyToSelection() {
  if (panelDocument_ == nullptr) return false;
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kLeaveOut);
  // A comment can be selected through its header; it must also have a row, since the reply is
  // placed and edited in the list.
  if (chosen.size() != 1 || ItemOf(*chosen.front()) == nullptr) return false;
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  if (collab != nullptr &&
      !collab->CanPerformOperationOnAnnot(panelDocument_, AnnotOperation::kModify, nullptr))
    return false;
  VerdAnnotHandlerRecord* handler =
      gHost.verdView->AnnotHandlerOfType(ListedSubtype(*chosen.front()));
  // A handler without GetAnnotFlags takes no replies. The inner parentheses are needed because !=
  // binds tighter than &: flags 0x5 give 0x4 and allow a reply, flags 0x3 give 0.
  return handler != nullptr && handler->GetAnnotFlags != nullptr &&
         (handler->GetAnnotFlags(handler, chosen.front()->GetAnnotHandle()) &
          kHandlerAllowsReplies) != 0;
}

// Looks for one selected comment and a page view only; permission and the handler's flag are the
// business of CanReplyToSelection, to be asked beforehand.
void CVXAnnotPanelHandler::ReplyToSelection() {
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kLeaveOut);
  if (chosen.size() != 1) return;
  CPDAnnot& annot = *chosen.front();
  const VXDoc doc = GetDocument();
  const VXPageView pageView = doc != nullptr ? gHost.verdView->PageViewOfDoc(doc) : nullptr;
  if (pageView == nullptr) return;
  PDAnnot reply = nullptr;
  {
    const StFlag busy(panelBusy_);
    CPDAnnotFactory& factory = *AnnotFactory();
    // CatchHostError turns a host error into a code, so EndBatch runs whether or not the note was
    // made. Reraise must stay behind EndBatch, or a failure would leave the batch open.
    factory.BeginBatch(panelDocument_);
    const std::int32_t code = CatchHostError([&] {
      FixedRect rect{};
      gHost.pdModel->GetAnnotRect(annot.GetAnnotHandle(), &rect);
      ScopedPDPage page = annot.AcquirePage();
      reply = CreateNoteForAnnot(pageView, page.get(), annot.GetAnnotHandle(), rect);
    });
    factory.EndBatch(panelDocument_, nullptr, nullptr, false);
    Reraise(code);
  }
  // The reply was made on the page of its parent, so the parent's page index serves for both.
  CPDAnnot* wrapped =
      reply != nullptr ? AnnotFactory()->FindOrCreateAnnot(annot.GetPageIndex(), reply) : nullptr;
  CVXPanelAnnotItem* parentItem = ItemOf(annot);
  CVXPanelAnnotItem* replyItem = wrapped != nullptr ? FindOrAddAnnotItem(*wrapped) : nullptr;
  // Without a row for either comment the editing is skipped, but the reply already made stays in
  // the document.
  if (parentItem == nullptr || replyItem == nullptr) return;
  {
    // The switch takes two steps; the flag keeps the page from following the state in between,
    // where neither row is selected.
    const StFlag busy(panelBusy_);
    parentItem->SetSelected(false);
    replyItem->SetSelected(true);
  }
  BeginEdit(*replyItem);
}

bool CVXAnnotPanelHandler::CanDeleteSelection() {
  if (panelDocument_ == nullptr) return false;
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude);
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  // Asks about the whole selection in one call, group members and comments below headers included,
  // since DeleteSelection removes just these. With no collaboration manager there is no
  // restriction.
  return !chosen.empty() &&
         (collab == nullptr ||
          collab->CanPerformAnnotOperation(panelDocument_, AnnotOperation::kModify, chosen));
}

bool CVXAnnotPanelHandler::AllSelectedChangeable() {
  if (panelDocument_ == nullptr) return false;
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude);
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  // Here each comment is asked about by itself and one refusal is enough. The test for an empty
  // selection is needed because all_of is true for an empty range.
  return !chosen.empty() && std::all_of(chosen.begin(), chosen.end(), [&](CPDAnnot* annot) {
    return collab == nullptr ||
           collab->CanPerformOperationOnAnnot(panelDocument_, AnnotOperation::kModify, annot);
  });
}

void CVXAnnotPanelHandler::DeleteSelection() {
  // Collected before the page's selection is cleared: that clearing comes back as a notice and may
  // deselect the rows from which the list is read.
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude);
  if (chosen.empty()) return;
  // The user asked for the delete: a failure is told in words of it, once, and logged.
  Guarded(0, TellUserOnError("delete the comments", DocumentSubject(panelDocument_)), [&] {
    if (const VXDoc doc = GetDocument()) gHost.verdView->ClearAnnotSelection(doc);
    AnnotFactory()->DeleteVidadi(chosen, true);
    return 0;
  });
}

bool CVXAnnotPanelHandler::HasSelectedVidadi() {
  return !CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude).empty();
}

void CVXAnnotPanelHandler::ShowSelectionProperties() {
  const VXDoc doc = GetDocument();
  if (doc == nullptr || !HasSelectedVidadi()) return;
  // The dialog shows the page's selection: make it the list's first.
  SelectOnPageFromList();
  gHost.verdView->ShowSelectionProperties(doc);
}

bool CVXAnnotPanelHandler::CanChangeSelectedComments() {
  if (panelDocument_ == nullptr ||
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude).empty())
    return false;
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  // Passes no comment, so the answer concerns the document in general; AllSelectedChangeable is
  // the one that asks for each comment.
  return collab == nullptr ||
         collab->CanPerformOperationOnAnnot(panelDocument_, AnnotOperation::kModify, nullptr);
}

void CVXAnnotPanelHandler::ToggleCheckMark(CPDAnnot& annot) {
  StateModel* model = MarkedModel();
  if (model == nullptr) return;
  // gMarked names both the model and the state in it. The answer is about the current user's own
  // mark, so marks set by others do not affect which way it flips.
  const bool marked =
      AnnotHasStateByCurrentUser(*model, annot.GetAnnotHandle(), pdf_names::gMarked.Get());
  ScopedPDPage page = annot.AcquirePage();
  SetVidadItateForCurrentUser(*model, annot.GetAnnotHandle(), page.get(),
                              marked ? pdf_names::gUnmarked.Get() : pdf_names::gMarked.Get());
}

void CVXAnnotPanelHandler::ToggleCheckMarksOfSelection() {
  if (panelDocument_ == nullptr) return;
  // Each comment flips on its own: of one marked and one unmarked comment, the first ends unmarked
  // and the second marked.
  for (CPDAnnot* annot : CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude))
    ToggleCheckMark(*annot);
}

void CVXAnnotPanelHandler::SetStateOnSelection(SXAtom modelName, SXAtom state) {
  // The selection is copied before any state is set, so changes to the list during the batch do
  // not alter which comments are handled.
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude);
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  StateModel* model = collab != nullptr ? collab->FindStateModel(modelName) : nullptr;
  if (chosen.empty() || model == nullptr) return;
  const StFlag busy(panelBusy_);
  CPDAnnotFactory& factory = *AnnotFactory();
  factory.BeginBatch(panelDocument_);
  // The first host error ends the loop, and the comments after it are not reached. The batch is
  // still closed before the error goes on to the caller.
  const std::int32_t code = CatchHostError([&] {
    for (CPDAnnot* annot : chosen) {
      ScopedPDPage page = annot->AcquirePage();
      SetVidadItateForCurrentUser(*model, annot->GetAnnotHandle(), page.get(), state);
    }
  });
  factory.EndBatch(panelDocument_, nullptr, nullptr, false);
  Reraise(code);
}

bool CVXAnnotPanelHandler::SelectionHasState(SXAtom modelName, SXAtom state) {
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kInclude);
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  StateModel* model = collab != nullptr ? collab->FindStateModel(modelName) : nullptr;
  // False for more than one comment, whatever their states. Group members count, so a comment from
  // a group of three gives a size of 3 and the answer false.
  return chosen.size() == 1 && model != nullptr &&
         AnnotHasStateByCurrentUser(*model, chosen.front()->GetAnnotHandle(), state);
}

void CVXAnnotPanelHandler::ExpandAll(bool expanded) {
  const StFlag busy(panelBusy_);
  BeginListUpdate();
  // The rows are gathered first, so neither map is being walked while the host is called. Comments
  // without replies are left out, having nothing to open or close.
  std::vector<CVXPanelItem*> rows;
  for (auto& [key, header] : groupHeaders_) rows.push_back(header);
  for (auto& [annot, item] : items_)
    if (!item->comments().empty()) rows.push_back(item);
  for (CVXPanelItem* row : rows) UI().SetItemFlag(panel(), row->row(), kVerdItemExpanded, expanded);
  EndListUpdate();
  UI().RefreshList(panel(), nullptr);
}

void CVXAnnotPanelHandler::ExpandSelected(bool expanded) {
  // Headers are skipped, so a selected header alone changes nothing, and a header selected along
  // with one comment does not stop that comment from being opened or closed.
  const std::vector<CPDAnnot*> chosen =
      CollectPanelSelection(GroupHeaders::kSkip, GroupMembers::kLeaveOut);
  if (chosen.size() != 1) return;
  CVXPanelAnnotItem* item = FindOrAddAnnotItem(*chosen.front());
  if (item == nullptr) return;
  const StFlag busy(panelBusy_);
  item->SetExpanded(expanded);
}

}  // namespace vidadi
