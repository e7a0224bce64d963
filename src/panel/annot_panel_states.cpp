// The review-state rows of the comments list: below each comment, one row
// per author who set a state of a shown model, gathered under a status row
// when there are two or more. They are made with the comment's row and made
// anew whenever one of its state replies comes, changes or goes.
#include <algorithm>
#include <memory>

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_ref.h"
#include "model/states/state_replies.h"
#include "panel/annot_panel.h"
#include "panel/comments_panel.h"
#include "panel/panel_items.h"
#include "review/collab/collab_mgr.h"

namespace vidadi {

namespace {

const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

/// Longest chain of state replies followed up to their comment.
constexpr int kLongestChain = 100000;

/// The state replies to show for a comment: per shown model, each author's
/// current one, in model and author order.
std::vector<CPDAnnot*> ShownStateReplies(CPDAnnot& comment) {
  std::vector<CPDAnnot*> shown;
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  if (collab == nullptr) return shown;
  StateReplyList replies;
  CollectStateReplies(comment.GetAnnotHandle(), replies);
  if (replies.empty()) return shown;
  for (auto& [name, model] : collab->StateModels()) {
    if (model.hidden()) continue;
    CAgg byAuthor = GetStateRepliesByAuthor(model, comment.GetAnnotHandle(), nullptr, &replies);
    for (auto& [author, entries] : byAuthor.AsStringDict()) {
      if (entries.GetKind() != kAggArray || entries.AsArray().size() == 0) continue;
      CAgg first = entries.ElementAt(0);
      if (!first.HasEntryByAtom(pdf_names::gAnnot.Get())) continue;
      const PDAnnot handle = first.EntryByAtom(pdf_names::gAnnot.Get()).AsAnnot();
      if (CPDAnnot* reply = AnnotFactory()->FindOrCreateAnnot(comment.GetPageIndex(), handle))
        shown.push_back(reply);
    }
  }
  return shown;
}

void RebuildLater(void* data) {
  std::unique_ptr<CPDAnnotRef> ref(static_cast<CPDAnnotRef*>(data));
  // Idle work must not raise; the states show again at the comment's next change.
  Guarded(0, WarnOnError("show a comment's review states in the list", ""), [&] {
    CPDAnnot* comment = ref->Resolve();
    if (comment == nullptr) return 0;
    const VXDoc doc = gHost.verdView->DocOfPDDoc(comment->GetDocument());
    if (doc == nullptr) return 0;
    CVXAnnotPanelHandler* panel =
        CVXAnnotPanelHandler::FromPanel(UI().FindDocPanel(doc, CommentsPanelAtom()));
    if (panel != nullptr) panel->RebuildStateItems(*comment);
    return 0;
  });
}

}  // namespace

CPDAnnot* CVXAnnotPanelHandler::CommentOfStateReply(CPDAnnot& reply) {
  CPDAnnot* at = &reply;
  for (int step = 0; step < kLongestChain && IsStateReply(*at); ++step) {
    const PDAnnot parent = gHost.coreTool->GetReplyParent(at->GetAnnotHandle());
    if (parent == nullptr || !gHost.pdModel->AnnotIsValid(parent)) return nullptr;
    at = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, parent);
    if (at == nullptr) return nullptr;
  }
  return IsStateReply(*at) ? nullptr : at;
}

void CVXAnnotPanelHandler::AddStateItems(CVXPanelAnnotItem& item) {
  const std::vector<CPDAnnot*> replies = ShownStateReplies(item.annot());
  if (replies.empty()) return;
  CVXPanelItem* parent = &item;
  CVXPanelStatusItem* status = nullptr;
  if (replies.size() > 1) {
    status = new CVXPanelStatusItem(*this);
    if (!status->Attach(kVerdInsertFirstChild, item.row())) {
      delete status;
      return;
    }
    status->parentItem = &item;
    item.stateRows.push_back(status);
    parent = status;
  }
  // Each row goes first: add them last to first so they read in order.
  for (auto reply = replies.rbegin(); reply != replies.rend(); ++reply) {
    if (stateItems_.count(*reply) != 0) continue;
    auto* row = new CVXPanelStateItem(*this, **reply, status != nullptr);
    if (!row->Attach(kVerdInsertFirstChild, parent->row())) {
      delete row;
      continue;
    }
    row->parentItem = parent;
    stateItems_[*reply] = row;
    if (status != nullptr) {
      status->rows.insert(status->rows.begin(), row);
    } else {
      item.stateRows.push_back(row);
    }
  }
  UI().RefreshList(panel(), item.row());
}

void CVXAnnotPanelHandler::RemoveStateItems(CVXPanelAnnotItem& item) {
  const std::vector<CVXPanelItem*> rows = item.stateRows;
  for (CVXPanelItem* row : rows) UI().RemoveListItem(panel(), row->row());
}

void CVXAnnotPanelHandler::RebuildStateItems(CPDAnnot& comment) {
  CVXPanelAnnotItem* item = ItemOf(comment);
  if (item == nullptr) return;
  BeginListUpdate();
  RemoveStateItems(*item);
  AddStateItems(*item);
  UI().RefreshList(panel(), item->row());
  EndListUpdate();
}

void CVXAnnotPanelHandler::RebuildStateItemsLater(CPDAnnot& comment) {
  UI().PostDeferredCall(&RebuildLater, new CPDAnnotRef(&comment));
}

std::int32_t CVXAnnotPanelHandler::StateRowsBelow(CVXPanelItem& item) const {
  std::int32_t count = 0;
  if (item.GetKind() == ItemKind::kComment) {
    for (CVXPanelItem* row : static_cast<CVXPanelAnnotItem&>(item).stateRows)
      count += row->GetKind() == ItemKind::kStatus
                   ? static_cast<std::int32_t>(static_cast<CVXPanelStatusItem*>(row)->rows.size())
                   : 1;
  }
  for (CVXPanelAnnotItem* child : item.comments()) count += StateRowsBelow(*child);
  return count;
}

}  // namespace vidadi
