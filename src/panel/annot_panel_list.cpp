// Building the comments list and keeping it in step with the annotation
// model: one row per listed comment, placed once and moved only when what
// orders it changed.
#include <algorithm>
#include <set>
#include <utility>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "panel/annot_panel.h"
#include "panel/panel_items.h"
#include "verd_notifications.h"

namespace vidadi {

namespace {

const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

/// Longest thread followed when looking for a circle of replies.
constexpr int kLongestThread = 100000;

bool BoolProperty(CPDAnnot& annot, SXAtom key) {
  CAgg value;
  annot.GetProperty(key, value);
  return value.GetKind() == kAggBool && value.AsBool();
}

PDAnnot ReplyParentOf(CPDAnnot& annot) {
  if (!annot.IsReply() || CPDAnnotFilter::IsGroupReply(annot)) return nullptr;
  const PDAnnot parent = gHost.coreTool->GetReplyParent(annot.GetAnnotHandle());
  return parent != nullptr && gHost.pdModel->AnnotIsValid(parent) ? parent : nullptr;
}

/// A long rebuild shows its progress: the clock is read every so many
/// comments, and once the rebuild has taken a while the host's monitor
/// follows it to the end.
class RebuildProgress {
 public:
  explicit RebuildProgress(std::size_t total)
      : total_(static_cast<std::int32_t>(total)), start_(gHost.verdView->TickCount()) {}
  ~RebuildProgress() {
    if (monitor_ != nullptr && monitor_->EndOperation != nullptr) monitor_->EndOperation(data_);
  }
  RebuildProgress(const RebuildProgress&) = delete;
  RebuildProgress& operator=(const RebuildProgress&) = delete;

  void At(std::size_t index) {
    if (index % kStep != 0) return;
    if (monitor_ == nullptr && !Start()) return;
    if (monitor_->SetCurrentValue != nullptr)
      monitor_->SetCurrentValue(static_cast<std::int32_t>(index), data_);
  }

 private:
  static constexpr std::size_t kStep = 128;
  static constexpr std::uint32_t kPatienceTicks = 4 * kTicksPerSecond;

  bool Start() {
    if (gHost.verdView->TickCount() - start_ <= kPatienceTicks) return false;
    if (gHost.verdViewUI->GetProgressMonitor == nullptr) return false;
    monitor_ = gHost.verdViewUI->GetProgressMonitor(&data_);
    if (monitor_ == nullptr) return false;
    if (monitor_->BeginOperation != nullptr) monitor_->BeginOperation(data_);
    if (monitor_->SetDuration != nullptr) monitor_->SetDuration(total_, data_);
    return true;
  }

  std::int32_t total_;
  std::uint32_t start_;
  const VerdProgressMonitor* monitor_ = nullptr;
  void* data_ = nullptr;
};

void CollectDescendants(CVXPanelItem& item, std::vector<CPDAnnot*>& out) {
  for (CVXPanelAnnotItem* child : item.comments()) {
    out.push_back(&child->annot());
    CollectDescendants(*child, out);
  }
}

}  // namespace

CVXPanelAnnotItem* CVXAnnotPanelHandler::ItemOf(CPDAnnot& annot) const {
  const auto found = items_.find(&annot);
  return found != items_.end() ? found->second : nullptr;
}

bool CVXAnnotPanelHandler::IsListable(CPDAnnot& annot) {
  if (panelDocument_ == nullptr || sortMode_ == SortMode::kNone) return false;
  if (dying_.count(&annot) != 0 || annot.IsDeleted()) return false;
  if (annot.GetDocument() != panelDocument_ || annot.GetPageIndex() < 0) return false;
  CPDAnnotFilter* filter = AnnotFilter();
  return filter == nullptr || filter->Matches(kFilterList, annot);
}

bool CVXAnnotPanelHandler::IsInReplyCycle(CPDAnnot& annot) {
  const PDAnnot self = annot.GetAnnotHandle();
  std::set<PDAnnot> seen{self};
  PDAnnot at = self;
  for (int step = 0; step < kLongestThread; ++step) {
    CPDAnnotFactory* factory = AnnotFactory();
    CPDAnnot* wrapped = factory != nullptr ? factory->FindOrCreateAnnot(kNoPageHint, at) : nullptr;
    if (wrapped == nullptr) return false;
    const PDAnnot parent = ReplyParentOf(*wrapped);
    if (parent == nullptr) return false;
    if (parent == self) return true;
    if (!seen.insert(parent).second) return false;  // a circle above, not through this one
    at = parent;
  }
  return true;
}

CVXPanelSortItem* CVXAnnotPanelHandler::GroupHeaderFor(CPDAnnot& annot) {
  GroupKey key = ComputeGroupKey(sortMode_, annot, sortStateModel_, sortStateUser_);
  const auto found = groupHeaders_.lower_bound(key);
  if (found != groupHeaders_.end() && !groupHeaders_.key_comp()(key, found->first))
    return found->second;
  auto* header = new CVXPanelSortItem(*this, key);
  const bool attached = found != groupHeaders_.end()
                            ? header->Attach(kVerdInsertBefore, found->second->row())
                            : header->Attach(kVerdInsertLastChild, nullptr);
  if (!attached) {
    delete header;
    return nullptr;
  }
  groupHeaders_.emplace(std::move(key), header);
  // Pages open at once; other groups stay closed unless they were open
  // before the list was made again.
  header->SetExpanded(sortMode_ == SortMode::kPage);
  return header;
}

CVXPanelItem* CVXAnnotPanelHandler::FindOrCreateGroupItem(CPDAnnot& annot) {
  if (!IsListable(annot)) return nullptr;
  const PDAnnot parentHandle = ReplyParentOf(annot);
  // A circle of replies has no comment to hang under: its comments stand
  // in their group.
  if (parentHandle != nullptr && !IsInReplyCycle(annot)) {
    CPDAnnot* parent = AnnotFactory()->FindOrCreateAnnot(annot.GetPageIndex(), parentHandle);
    if (parent != nullptr && placing_.count(parent) == 0 &&
        !BoolProperty(*parent, property_names::gHidden.Get())) {
      if (CVXPanelAnnotItem* item = FindOrAddAnnotItem(*parent)) return item;
    }
  }
  return GroupHeaderFor(annot);
}

CVXPanelAnnotItem* CVXAnnotPanelHandler::FindOrAddAnnotItem(CPDAnnot& annot) {
  if (CVXPanelAnnotItem* item = ItemOf(annot)) return item;
  AddAnnot(annot, nullptr);
  return ItemOf(annot);
}

bool CVXAnnotPanelHandler::AddAnnot(CPDAnnot& annot, CVXPanelItem* parent) {
  if (BoolProperty(annot, property_names::gHidden.Get()) || IsStateReply(annot)) return false;
  if (!IsListable(annot)) return false;
  if (updateDeferral_ > 0) {
    pending_.push_back(&annot);
    return true;
  }
  BeginListUpdate();
  placing_.insert(&annot);
  CVXPanelItem* where = parent != nullptr ? parent : FindOrCreateGroupItem(annot);
  if (CVXPanelAnnotItem* existing = ItemOf(annot)) {
    UI().RefreshList(panel(), existing->row());
  } else if (where != nullptr) {
    if (CVXPanelAnnotItem* item = AddAnnotItem(annot, *where)) RehomeReplies(annot, *item);
  }
  placing_.erase(&annot);
  EndListUpdate();
  return true;
}

CVXPanelAnnotItem* CVXAnnotPanelHandler::AddAnnotItem(CPDAnnot& annot, CVXPanelItem& parent) {
  const PlaceKey place = ReadPlaceKey(annot);
  auto* item = new CVXPanelAnnotItem(*this, annot, !place.thread.empty(), place);
  auto& siblings = parent.comments();
  const std::size_t at = parent.PlaceFor(sortMode_, place);
  const bool attached = at < siblings.size() ? item->Attach(kVerdInsertBefore, siblings[at]->row())
                                             : item->Attach(kVerdInsertLastChild, parent.row());
  if (!attached) {
    delete item;
    return nullptr;
  }
  item->parentItem = &parent;
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), item);
  items_[&annot] = item;
  if (!item->isReply()) ++topComments_;
  if (parent.GetKind() == ItemKind::kGroup) {
    // A reply whose comment is not listed waits here for it.
    if (const PDAnnot comment = ReplyParentOf(annot)) {
      orphans_.emplace(comment, &annot);
      orphanOf_[&annot] = comment;
    }
  }
  if (parent.GetKind() != ItemKind::kGroup || sortMode_ == SortMode::kPage) {
    parent.SetExpanded(true);
  }
  UI().RefreshList(panel(), parent.row());
  item->SetExpanded(false);
  AddStateItems(*item);
  return item;
}

void CVXAnnotPanelHandler::RehomeReplies(CPDAnnot& annot, CVXPanelAnnotItem& item) {
  const auto range = orphans_.equal_range(annot.GetAnnotHandle());
  std::vector<CPDAnnot*> replies;
  for (auto at = range.first; at != range.second; ++at) replies.push_back(at->second);
  for (CPDAnnot* reply : replies) {
    if (reply == &annot || IsInReplyCycle(*reply)) continue;
    RemoveAnnotItem(*reply);
    if (ItemOf(*reply) == nullptr) AddAnnot(*reply, &item);
  }
}

void CVXAnnotPanelHandler::RemoveGroupIfEmpty(CVXPanelItem* parent) {
  if (parent == nullptr || parent->GetKind() != ItemKind::kGroup || !parent->comments().empty())
    return;
  if (UI().GetRelatedItem(panel(), kVerdRelatedFirstChild, parent->row()) != nullptr) return;
  UI().RemoveListItem(panel(), parent->row());
}

void CVXAnnotPanelHandler::RemoveAnnotItem(CPDAnnot& annot) {
  CVXPanelAnnotItem* item = ItemOf(annot);
  if (item == nullptr) return;
  BeginListUpdate();
  // The replies go with the row; those that stay listable come back, under
  // the comment's new row or in their group.
  std::vector<CPDAnnot*> replies;
  CollectDescendants(*item, replies);
  CVXPanelItem* parent = item->parentItem;
  // An emptied group goes (and is freed): ask what the parent is first.
  const bool underComment = parent != nullptr && parent->GetKind() == ItemKind::kComment;
  UI().RemoveListItem(panel(), item->row());
  if (underComment)
    UI().RefreshList(panel(), parent->row());
  else
    RemoveGroupIfEmpty(parent);
  for (CPDAnnot* reply : replies)
    if (ItemOf(*reply) == nullptr) AddAnnot(*reply, nullptr);
  EndListUpdate();
}

void CVXAnnotPanelHandler::ItemRemoved(CVXPanelItem& item) {
  item.SaveExpansion();
  switch (item.GetKind()) {
    case ItemKind::kComment: {
      auto& comment = static_cast<CVXPanelAnnotItem&>(item);
      items_.erase(&comment.annot());
      if (!comment.isReply()) --topComments_;
      if (const auto orphan = orphanOf_.find(&comment.annot()); orphan != orphanOf_.end()) {
        const auto range = orphans_.equal_range(orphan->second);
        for (auto at = range.first; at != range.second; ++at) {
          if (at->second != &comment.annot()) continue;
          orphans_.erase(at);
          break;
        }
        orphanOf_.erase(orphan);
      }
      if (item.parentItem != nullptr) {
        auto& siblings = item.parentItem->comments();
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &comment), siblings.end());
      }
      break;
    }
    case ItemKind::kState: {
      auto& state = static_cast<CVXPanelStateItem&>(item);
      stateItems_.erase(&state.reply());
      if (CVXPanelItem* above = item.parentItem) {
        if (above->GetKind() == ItemKind::kStatus) {
          auto& rows = static_cast<CVXPanelStatusItem*>(above)->rows;
          rows.erase(std::remove(rows.begin(), rows.end(), &state), rows.end());
        } else if (above->GetKind() == ItemKind::kComment) {
          auto& rows = static_cast<CVXPanelAnnotItem*>(above)->stateRows;
          rows.erase(std::remove(rows.begin(), rows.end(), &item), rows.end());
        }
      }
      break;
    }
    case ItemKind::kStatus:
      if (CVXPanelItem* above = item.parentItem;
          above != nullptr && above->GetKind() == ItemKind::kComment) {
        auto& rows = static_cast<CVXPanelAnnotItem*>(above)->stateRows;
        rows.erase(std::remove(rows.begin(), rows.end(), &item), rows.end());
      }
      break;
    case ItemKind::kGroup:
      for (auto at = groupHeaders_.begin(); at != groupHeaders_.end(); ++at) {
        if (at->second != &item) continue;
        groupHeaders_.erase(at);
        break;
      }
      break;
    default:
      break;
  }
  if (&item == noCommentsItem_) noCommentsItem_ = nullptr;
  if (&item == filteredItem_) filteredItem_ = nullptr;
  delete &item;
}

void CVXAnnotPanelHandler::UpdateAnnotItem(CPDAnnot& annot, bool positionMayChange) {
  if (annot.GetDocument() != panelDocument_ || sortMode_ == SortMode::kNone) return;
  if (IsStateReply(annot)) {
    // A review state changed: its comment shows it (and may change group).
    CPDAnnot* top = CommentOfStateReply(annot);
    if (top == nullptr) return;
    // Check marks show in the comment's row, other states in rows of their own.
    CHostText model;
    annot.GetTextProperty(property_names::gStateModel.Get(), model);
    if (model.ToAtom() != pdf_names::gMarked.Get()) RebuildStateItems(*top);
    const bool grouped = sortMode_ == SortMode::kState || sortMode_ == SortMode::kCheckMark;
    UpdateAnnotItem(*top, grouped);
    return;
  }
  CVXPanelAnnotItem* item = ItemOf(annot);
  if (item == nullptr) {
    AddAnnot(annot, nullptr);
    return;
  }
  if (BoolProperty(annot, property_names::gHidden.Get()) || !IsListable(annot)) {
    RemoveAnnotItem(annot);
    return;
  }
  BeginListUpdate();
  CVXPanelItem* wanted = FindOrCreateGroupItem(annot);
  const PlaceKey place =
      positionMayChange || sortMode_ == SortMode::kDate ? ReadPlaceKey(annot) : item->place();
  const PlaceKey& was = item->place();
  const bool samePlace = place.top == was.top && place.left == was.left &&
                         place.stamp == was.stamp && place.thread == was.thread;
  if (wanted == item->parentItem && samePlace) {
    UI().RefreshList(panel(), item->row());
    if (item->parentItem != nullptr) UI().RefreshList(panel(), item->parentItem->row());
  } else {
    RemoveAnnotItem(annot);
    // The old group may have gone with the row: look for the place anew.
    AddAnnot(annot, nullptr);
  }
  RemoveGroupIfEmpty(wanted != nullptr && wanted->GetKind() == ItemKind::kGroup &&
                             wanted->comments().empty()
                         ? wanted
                         : nullptr);
  EndListUpdate();
}

void CVXAnnotPanelHandler::UpdateMessageItems() {
  if (sortMode_ == SortMode::kNone) return;
  CPDAnnotFilter* filter = AnnotFilter();
  const bool filtered =
      panelDocument_ != nullptr && filter != nullptr &&
      (filter->IsHidden(panelDocument_) || filter->HasActiveFilter(panelDocument_));
  if (filtered != (filteredItem_ != nullptr)) {
    if (filtered) {
      auto* item = new CVXPanelPropertyItem(*this, IDS_PANEL_COLLAB_NUM_COMMENTS_FILTERED);
      if (item->Attach(kVerdInsertFirstChild, nullptr)) {
        filteredItem_ = item;
      } else {
        delete item;
      }
    } else {
      UI().RemoveListItem(panel(), filteredItem_->row());
    }
  }
  const bool empty = panelDocument_ != nullptr && filteredItem_ == nullptr && pending_.empty() &&
                     topComments_ == 0;
  if (empty != (noCommentsItem_ != nullptr)) {
    if (empty) {
      auto* item = new CVXPanelPropertyItem(*this, IDS_PANEL_NO_COMMENTS);
      if (item->Attach(kVerdInsertFirstChild, nullptr)) {
        noCommentsItem_ = item;
      } else {
        delete item;
      }
    } else {
      UI().RemoveListItem(panel(), noCommentsItem_->row());
    }
  }
}

void CVXAnnotPanelHandler::BeginListUpdate() {
  UI().BeginListUpdate(panel());
  ++updateDepth_;
}

void CVXAnnotPanelHandler::EndListUpdate() {
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) UpdateMessageItems();
  UI().EndListUpdate(panel());
}

void CVXAnnotPanelHandler::SetSortMode(SortMode mode, bool force) {
  if (mode == sortMode_ && !force) return;
  const bool wasBusy = panelBusy_;
  panelBusy_ = true;
  rebuildingList_ = true;
  resortingSameMode_ = mode == sortMode_;
  BeginListUpdate();
  UI().RemoveListItem(panel(), nullptr);
  sortMode_ = mode;
  groupHeaders_ = std::map<GroupKey, CVXPanelSortItem*, GroupKeyLess>(GroupKeyLess{mode});
  if (mode != SortMode::kNone && panelDocument_ != nullptr) {
    std::vector<CPDAnnot*> annots;
    AnnotFactory()->ListVidadi(panelDocument_, annots, 0, false, kFilterEverything);
    pending_.clear();  // listed here, whatever loading the listing did
    RebuildProgress progress(annots.size());
    for (std::size_t index = 0; index < annots.size(); ++index) {
      progress.At(index);
      if (ItemOf(*annots[index]) == nullptr) AddAnnot(*annots[index], nullptr);
    }
  }
  EndListUpdate();
  savedExpansion_.clear();
  savedGroupExpansion_.clear();
  rebuildingList_ = false;
  resortingSameMode_ = false;
  panelBusy_ = wasBusy;
}

void CVXAnnotPanelHandler::SortByState(const CHostText& user, SXAtom model) {
  sortStateUser_ = user;
  sortStateModel_ = model;
  SetSortMode(SortMode::kState, true);
}

void CVXAnnotPanelHandler::FlushPending() {
  if (updateDeferral_ > 0) return;
  std::vector<CPDAnnot*> pending = std::move(pending_);
  pending_.clear();
  if (pending.empty()) return;
  BeginListUpdate();
  for (CPDAnnot* annot : pending)
    if (ItemOf(*annot) == nullptr) AddAnnot(*annot, nullptr);
  EndListUpdate();
}

// ---- observers ----

void CVXAnnotPanelHandler::OnAnnotCreated(CPDAnnot* annot) {
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("list a new comment", panelDocument_), [&] {
    if (IsStateReply(*annot)) {
      UpdateAnnotItem(*annot, false);
      return 0;
    }
    AddAnnot(*annot, nullptr);
    return 0;
  });
}

void CVXAnnotPanelHandler::OnAnnotWrapped(CPDAnnot* annot) {
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("list a comment", panelDocument_), [&] {
    if (annot->GetDocument() != panelDocument_) return 0;
    // A state that comes in is shown by its comment when the batch ends,
    // threaded under the document's own by then. Outside a batch a state is
    // wrapped as its comment's row lists it.
    if (IsStateReply(*annot)) {
      if (batches_ > 0) arrivedStates_.push_back(annot);
      return 0;
    }
    ++updateDeferral_;
    AddAnnot(*annot, nullptr);
    --updateDeferral_;
    if (!idlePending_) {
      idlePending_ = true;
      gHost.verdView->RegisterIdleProc(&OnPendingIdle, this, 0);
    }
    return 0;
  });
}

void CVXAnnotPanelHandler::OnPendingIdle(void* clientData) {
  auto* self = static_cast<CVXAnnotPanelHandler*>(clientData);
  // Idle work must not raise; what is pending stays for the next idle call.
  Guarded(0, WarnOnError("bring the comments list up to date", self->panelDocument_), [&] {
    if (self->updateDeferral_ > 0) return 0;
    gHost.verdView->UnregisterIdleProc(&OnPendingIdle, self);
    self->idlePending_ = false;
    self->FlushPending();
    return 0;
  });
}

void CVXAnnotPanelHandler::OnPageLoadBegin(PDDoc doc, std::int32_t) {
  if (doc == panelDocument_) ++updateDeferral_;
}

void CVXAnnotPanelHandler::OnPageLoadEnd(PDDoc doc, std::int32_t) {
  if (doc != panelDocument_ || updateDeferral_ <= 0) return;
  if (--updateDeferral_ == 0)
    // An observer must not stop the change it is told of; the list catches up at its next update.
    Guarded(0, WarnOnError("bring the comments list up to date", panelDocument_), [&] {
      FlushPending();
      return 0;
    });
}

void CVXAnnotPanelHandler::OnWillDelete(CPDAnnot* annot) {
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("take a deleted comment off the list", panelDocument_), [&] {
    if (annot->GetDocument() != panelDocument_ && ItemOf(*annot) == nullptr) return 0;
    std::erase(arrivedStates_, annot);
    if (IsStateReply(*annot)) {
      // The comment's states are shown anew once the reply is gone.
      if (const auto state = stateItems_.find(annot); state != stateItems_.end())
        UI().RemoveListItem(panel(), state->second->row());
      if (CPDAnnot* comment = CommentOfStateReply(*annot)) RebuildStateItemsLater(*comment);
    }
    pending_.erase(std::remove(pending_.begin(), pending_.end(), annot), pending_.end());
    dying_.insert(annot);
    const bool wasBusy = panelBusy_;
    panelBusy_ = true;
    RemoveAnnotItem(*annot);
    panelBusy_ = wasBusy;
    return 0;
  });
}

void CVXAnnotPanelHandler::OnDestroyed(CPDAnnot* annot) {
  dying_.erase(annot);
  std::erase(arrivedStates_, annot);
  pending_.erase(std::remove(pending_.begin(), pending_.end(), annot), pending_.end());
  if (ItemOf(*annot) != nullptr)
    // An observer must not stop the change it is told of; the list catches up at its next update.
    Guarded(0, WarnOnError("take a deleted comment off the list", panelDocument_), [&] {
      RemoveAnnotItem(*annot);
      return 0;
    });
}

void CVXAnnotPanelHandler::OnEndChange(CPDAnnot* annot, CAgg& props) {
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("show a changed comment in the list", panelDocument_), [&] {
    if (annot->GetDocument() != panelDocument_) return 0;
    bool moved = false;
    for (CachedAtom* key :
         {&property_names::gPoint, &property_names::gPoints, &property_names::gVertices,
          &property_names::gRect, &property_names::gInReplyTo, &property_names::gRefType})
      moved = moved || props.HasEntryByAtom(key->Get());
    UpdateAnnotItem(*annot, moved);
    return 0;
  });
}

void CVXAnnotPanelHandler::OnBatchBegin(PDDoc doc) {
  if (doc != panelDocument_) return;
  ++batches_;
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("begin updating the comments list", panelDocument_), [&] {
    BeginListUpdate();
    return 0;
  });
}

void CVXAnnotPanelHandler::OnBatchEnd(PDDoc doc, const TextString*, const TextString*, bool) {
  if (doc != panelDocument_ || batches_ == 0) return;
  --batches_;
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("finish updating the comments list", panelDocument_), [&] {
    if (batches_ == 0) ShowArrivedStates();
    EndListUpdate();
    return 0;
  });
}

void CVXAnnotPanelHandler::ShowArrivedStates() {
  std::set<CPDAnnot*> comments;
  for (CPDAnnot* reply : std::exchange(arrivedStates_, {}))
    if (!ShowsState(*reply))
      if (CPDAnnot* comment = CommentOfStateReply(*reply)) comments.insert(comment);
  const bool grouped = sortMode_ == SortMode::kState || sortMode_ == SortMode::kCheckMark;
  for (CPDAnnot* comment : comments) {
    RebuildStateItems(*comment);
    UpdateAnnotItem(*comment, grouped);
  }
}

void CVXAnnotPanelHandler::OnDocWillClose(PDDoc doc) {
  if (doc != panelDocument_) return;
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("stop sorting the comments list of a closing document", panelDocument_),
          [&] {
            SetSortMode(SortMode::kNone, false);
            return 0;
          });
}

void CVXAnnotPanelHandler::OnFilterChanged(std::uint32_t mode, PDDoc doc) {
  if (mode != kFilterList || (doc != nullptr && doc != panelDocument_)) return;
  if (sortMode_ == SortMode::kNone) return;
  // An observer must not stop the change it is told of; the list catches up at its next update.
  Guarded(0, WarnOnError("sort the comments list again", panelDocument_), [&] {
    SetSortMode(sortMode_, true);
    return 0;
  });
}

}  // namespace vidadi
