/*
 * Owns one page of widgets per kind, builds them all up front and shows one at a time. ShowPage
 * stores the target and switches pages; later changes to comments come in through the observer
 * methods and lead to a deferred Refresh of the current page. The toolbar and its current page
 * each hold raw comment pointers, which must be dropped when a comment is destroyed or its
 * document closes. A shared cell holding the toolbar's address lets a deferred call find out that
 * the toolbar is gone.
 */
#include "ui/propbar/props_toolbar.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"
#include "ui/propbar/selection_props.h"

namespace vidadi {

// ---- pages ----

CPropsPage::CPropsPage(CVidadiPropsToolbar& owner, VXView flip) : owner_(owner) {
  table_.SetHandle(CVXTableContainerView::FindChildHandle(flip));
  table_.SetVisible(false);
}

CPropsPage::~CPropsPage() {
  // The widgets go first, while the table that contains their views still exists.
  widgets_.clear();  // each destroys its own views
  table_.DestroyView();
}

void CPropsPage::AddWidget(std::unique_ptr<CPropWidget> widget) {
  // Build appends to the end of the table, so the order of these calls fixes the columns.
  widgets_.push_back(std::move(widget));
  widgets_.back()->Build(owner_, table_.handle());
}

void CPropsPage::UpdateWidgets(VXDoc doc, const AnnotList& selection, bool editable) {
  // One read of the selection serves every widget of the page.
  CAgg common;
  // Stays null for an empty selection, which sends the widgets to the defaults. Otherwise it
  // points to a local object, which is sound because SetTarget drops the pointer before it
  // returns.
  CAgg* shared = nullptr;
  if (!selection.empty()) {
    std::vector<SXAtom> keys;
    for (const auto& widget : widgets_) widget->AddWantedKeys(keys);
    common.AsAtomDict();
    // Two widgets may want the same key; it still takes up one entry.
    for (const SXAtom key : keys) common.EntryByAtom(key);
    GetCommonAnnotProperties(selection, common);
    shared = &common;
  }
  for (const auto& widget : widgets_) widget->SetTarget(doc, selection, editable, shared);
}

void CPropsPage::Show() {
  // The count is kept at one or more, even for a page without widgets.
  table_.SetColumnCount(std::max<std::int32_t>(1, static_cast<std::int32_t>(widgets_.size())));
  table_.SetVisible(true);
}

void CPropsPage::Hide() { table_.SetVisible(false); }

void CPropsPage::ForgetAnnot(CPDAnnot* annot) {
  for (const auto& widget : widgets_) widget->ForgetAnnot(annot);
}

void CPropsPage::ForgetSelection() {
  for (const auto& widget : widgets_) widget->ForgetSelection();
}

// ---- the toolbar ----

namespace {

/// Every toolbar alive, for RefreshAllSoon.
std::vector<CVidadiPropsToolbar*>& LiveToolbars() {
  static std::vector<CVidadiPropsToolbar*> live;
  return live;
}

}  // namespace

void CVidadiPropsToolbar::RefreshAllSoon() {
  for (CVidadiPropsToolbar* toolbar : LiveToolbars()) toolbar->RefreshSoon();
}

CVidadiPropsToolbar::CVidadiPropsToolbar(VXDoc doc, VXView content)
    : doc_(doc), self_(std::make_shared<CVidadiPropsToolbar*>(this)) {
  // Paired with the erase in the destructor; RefreshAllSoon calls through these raw pointers.
  LiveToolbars().push_back(this);
  flip_.SetHandle(CVXFlipContainerView::FindChildHandle(content));
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    const auto key = static_cast<PropsKind>(kind);
    auto page = std::make_unique<CPropsPage>(*this, flip_.handle());
    for (auto& widget : MakePageWidgets(key, doc)) page->AddWidget(std::move(widget));
    pages_.emplace(key, std::move(page));
  }
  // The wrapped callback is kept because unregistering needs the same procedure and client data.
  docWillClose_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocWillClose));
  gHost.verdView->RegisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                       docWillClose_, this);
  pages_.at(current_)->Show();
}

CVidadiPropsToolbar::~CVidadiPropsToolbar() {
  // Leaves the live list and empties the shared cell first, so that neither RefreshAllSoon nor a
  // refresh already posted can reach the dying toolbar.
  std::erase(LiveToolbars(), this);
  *self_ = nullptr;
  gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                         docWillClose_, this);
  if (observing_ && AnnotFactory() != nullptr) AnnotFactory()->RemoveAnnotObserver(this);
  pages_.clear();
}

void CVidadiPropsToolbar::ShowPage(VXView hostView, VXDoc doc, const AnnotList& selection,
                                   PropsKind kind, bool editable) {
  hostView_ = hostView;
  doc_ = doc;
  pdDoc_ = doc == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(doc);
  selection_ = selection;
  editable_ = editable;
  // Observation starts at the first page shown and is registered only once, however often pages
  // change.
  if (!observing_ && AnnotFactory() != nullptr) {
    AnnotFactory()->AddAnnotObserver(this);
    observing_ = true;
  }
  const PropsKind previous = current_;
  // A kind without a page falls back to kPropsNone, so the lookups with at() below find an entry.
  current_ = pages_.contains(kind) ? kind : kPropsNone;
  pages_.at(previous)->Hide();
  // Only the page shown keeps the selection: the others have nothing to purge.
  if (previous != current_) pages_.at(previous)->ForgetSelection();
  // Filled while still hidden, so the page appears with its new values.
  pages_.at(current_)->UpdateWidgets(doc_, selection_, editable_);
  pages_.at(current_)->Show();
}

void CVidadiPropsToolbar::Refresh() {
  // Cleared before the early returns; otherwise a skipped refresh would block every later
  // RefreshSoon.
  refreshDue_ = false;
  if (suspended_) return;
  if (doc_ != nullptr && gHost.verdView->IsDocClosing(doc_)) return;
  pages_.at(current_)->UpdateWidgets(doc_, selection_, editable_);
}

namespace {

using RefreshTicket = std::shared_ptr<CVidadiPropsToolbar*>;

/// Refreshes posted and not yet run: a run that ends first frees them here.
std::vector<std::unique_ptr<RefreshTicket>>& PendingTickets() {
  static std::vector<std::unique_ptr<RefreshTicket>> pending;
  return pending;
}

}  // namespace

void CVidadiPropsToolbar::RefreshSoon() {
  // Many changes in a row post a single call: ten edits before it runs cause one refresh.
  if (refreshDue_) return;
  refreshDue_ = true;
  // Each ticket has its own heap allocation, so the address passed to the host stays valid when
  // the vector grows.
  PendingTickets().push_back(std::make_unique<RefreshTicket>(self_));
  gHost.verdViewUI->PostDeferredCall(&OnRefreshDue, PendingTickets().back().get());
}

void CVidadiPropsToolbar::OnRefreshDue(void* clientData) {
  std::unique_ptr<RefreshTicket> ticket;
  std::vector<std::unique_ptr<RefreshTicket>>& pending = PendingTickets();
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    // The address is only compared until it is found in the list; an unknown one is ignored
    // without being read.
    if (it->get() != clientData) continue;
    ticket = std::move(*it);
    pending.erase(it);
    break;
  }
  if (ticket == nullptr) return;
  // A deferred refresh must not raise; the next selection change refreshes again.
  Guarded(0, WarnOnError("refresh the properties toolbar", ""), [&] {
    // The cell is null once the toolbar is destroyed, and refreshDue_ is false if a direct Refresh
    // has already done the work.
    if (CVidadiPropsToolbar* toolbar = **ticket; toolbar != nullptr && toolbar->refreshDue_)
      toolbar->Refresh();
    return 0;
  });
}

void CVidadiPropsToolbar::OnDestroyed(CPDAnnot* annot) {
  // The widgets keep copies of the selection: every one lets go of it too.
  std::erase(selection_, annot);
  // Goes through all pages, not just the current one; removing a comment that a page does not hold
  // changes nothing.
  for (auto& [kind, page] : pages_) page->ForgetAnnot(annot);
}

void CVidadiPropsToolbar::OnDidChange(CPDAnnot*, CAgg&) { RefreshSoon(); }

void CVidadiPropsToolbar::OnResume() {
  // Makes up for refreshes skipped during the suspension. The flag is cleared afterwards, so a
  // Refresh triggered by this update still returns early.
  pages_.at(current_)->UpdateWidgets(doc_, selection_, editable_);
  suspended_ = false;
}

void CVidadiPropsToolbar::OnDocWillClose(const VerdNotice* notice, void* clientData) {
  // A notification handler has no one to tell; the toolbar forgets the document at its next
  // refresh.
  Guarded(0, WarnOnError("refresh the properties toolbar", ""), [&] {
    auto* toolbar = static_cast<CVidadiPropsToolbar*>(clientData);
    // The notice arrives for any document, so only the one shown here counts.
    if (notice != nullptr && notice->document != nullptr && notice->document == toolbar->pdDoc_) {
      toolbar->doc_ = nullptr;
      toolbar->pdDoc_ = nullptr;
      // Its comments are about to go, all at once.
      toolbar->selection_.clear();
      // Other pages hold no selection, because ShowPage clears a page's copy when it switches
      // away.
      toolbar->pages_.at(toolbar->current_)->ForgetSelection();
    }
    return 0;
  });
}

}  // namespace vidadi
