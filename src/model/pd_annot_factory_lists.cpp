#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "model/annot_listing.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"
#include "model/scoped_annot_list_batch.h"
#include "string_ids.h"

namespace vidadi {

namespace {

AnnotListFilter gListFilter = nullptr;
AnnotListOrder gListOrder = nullptr;

/// Key 0 keeps the map order, reversed when descending.
void OrderListing(CPDAnnotFactory::AnnotList& list, std::int32_t sortKey, bool descending) {
  if (sortKey != 0) {
    if (gListOrder != nullptr) gListOrder(list, sortKey, descending);
  } else if (descending) {
    std::reverse(list.begin(), list.end());
  }
}

bool Passes(std::int32_t mode, CPDAnnot* annot) {
  return gListFilter == nullptr || gListFilter(static_cast<std::uint32_t>(mode), *annot);
}

bool IsPopup(PDAnnot handle) {
  return gHost.pdModel->VidadIubtype(handle) == model_keys::kPopup.Get();
}

/// Whether the dictionary of a reply answers its /IRT parent rather than
/// belonging to a group whose head that parent is.
bool AnswersParent(ZilObj reply) {
  const ZilTable& zil = *gHost.zil.table;
  const ZilObj kind = zil.DictGet(reply, model_keys::kRT.Get());
  return zil.ObjectType(kind) != kZilName || zil.NameValue(kind) != pdf_names::gGroup.Get();
}

/// How many /IRT links (replies and group members) lead from the annotation;
/// a ring stops at `limit`.
std::size_t AnswerDepth(PDAnnot annot, std::size_t limit) {
  const ZilTable& zil = *gHost.zil.table;
  ZilObj dict = gHost.pdModel->AnnotObject(annot);
  std::size_t depth = 0;
  while (depth < limit) {
    const ZilObj parent = zil.DictGet(dict, model_keys::kIRT.Get());
    if (zil.ObjectType(parent) != kZilDict) break;
    dict = parent;
    ++depth;
  }
  return depth;
}

/// The order to delete in. Replies and group members go before what they
/// answer, so that undoing, which makes the comments again last first, makes
/// each parent before its replies, and a head deleted with its group has no
/// members left to pass it on to; and each page's list is taken from its end,
/// where the host looks first for what is removed (taken from the front,
/// every removal would make it read the list again).
void OrderForDeletion(PDDoc doc, CPDAnnotFactory::AnnotList& doomed) {
  struct Place {
    std::size_t depth;
    std::int32_t page;
    std::int32_t index;
    CPDAnnot* annot;
  };
  std::map<std::int32_t, ScopedPDPage> pages;
  std::vector<Place> places;
  places.reserve(doomed.size());
  for (CPDAnnot* annot : doomed) {
    const PDAnnot handle = annot->GetAnnotHandle();
    Place place{AnswerDepth(handle, doomed.size()), annot->GetPageIndex(), -1, annot};
    if (place.page >= 0) {
      auto held = pages.find(place.page);
      if (held == pages.end())
        held = pages.emplace(place.page, ScopedPDPage(gHost.pdModel->AcquirePage(doc, place.page)))
                   .first;
      place.index = gHost.pdModel->AnnotIndexOnPage(held->second.get(), handle);
    }
    places.push_back(place);
  }
  std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    return std::tie(a.depth, a.page, a.index) > std::tie(b.depth, b.page, b.index);
  });
  for (std::size_t i = 0; i < places.size(); ++i) doomed[i] = places[i].annot;
}

/// Appends the replies answering `annot`, theirs after each, whoever made
/// them: the host's index knows every /IRT. Each is met once, even in a ring.
void CollectReplies(CPDAnnotFactory& factory, PDAnnot annot, CPDAnnotFactory::AnnotList& out,
                    std::set<CPDAnnot*>& seen) {
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(annot);
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot reply = gHost.pdModel->AnnotReplyAt(annot, i);
    if (!AnswersParent(gHost.pdModel->AnnotObject(reply))) continue;
    CPDAnnot* found = factory.FindOrCreateAnnot(kNoPageHint, reply);
    if (found == nullptr || !seen.insert(found).second) continue;
    out.push_back(found);
    CollectReplies(factory, reply, out, seen);
  }
}

}  // namespace

void SetAnnotListFilter(AnnotListFilter filter) { gListFilter = filter; }

void SetAnnotListOrder(AnnotListOrder order) { gListOrder = order; }

void CPDAnnotFactory::ListVidadi(PDDoc doc, AnnotList& out, std::int32_t sortKey, bool descending,
                                 std::int32_t filterMode) {
  const AnnotMap& annots = documents_[doc];
  AnnotList listed;
  listed.reserve(annots.size());
  for (const auto& [dict, annot] : annots) {
    if (annot != nullptr && Passes(filterMode, annot)) listed.push_back(annot);
  }
  OrderListing(listed, sortKey, descending);
  out.insert(out.end(), listed.begin(), listed.end());
}

void CPDAnnotFactory::ListPageVidadi(PDDoc doc, std::int32_t page, AnnotList& out,
                                     std::int32_t sortKey, bool descending,
                                     std::int32_t filterMode) {
  if (page < 0 || page >= gHost.pdModel->PageCount(doc)) return;
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  const std::int32_t count = gHost.pdModel->PageAnnotCount(held.get());
  AnnotList listed;
  listed.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(held.get(), i);
    if (IsPopup(handle)) continue;
    CPDAnnot* annot = FindOrCreateAnnot(kFindOnly, handle);
    if (annot != nullptr && Passes(filterMode, annot)) listed.push_back(annot);
  }
  OrderListing(listed, sortKey, descending);
  out.insert(out.end(), listed.begin(), listed.end());
}

void CPDAnnotFactory::LoadPageVidadi(PDDoc doc, std::int32_t page) {
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  const std::int32_t count = gHost.pdModel->PageAnnotCount(held.get());
  BeginPageLoad(doc, page);
  for (std::int32_t i = 0; i < count; ++i) {
    FindOrCreateAnnot(page, gHost.pdModel->PageAnnotAt(held.get(), i));
  }
  EndPageLoad(doc, page);
}

void CPDAnnotFactory::LoadDocVidadi(PDDoc doc) {
  NotifyDocLoadBegin(doc);
  const std::int32_t pages = gHost.pdModel->PageCount(doc);
  for (std::int32_t page = 0; page < pages; ++page) LoadPageVidadi(doc, page);
  NotifyDocLoadEnd(doc);
}

void CPDAnnotFactory::DeleteVidadi(const AnnotList& annots, bool record) {
  if (annots.empty()) return;
  const PDDoc doc = annots.front()->GetDocument();
  // A comment goes with its thread, or its replies would answer nothing.
  // Deleting destroys the objects: work from a list of our own.
  AnnotList doomed;
  std::set<CPDAnnot*> seen(annots.begin(), annots.end());
  for (CPDAnnot* annot : annots) doomed.push_back(annot);
  for (CPDAnnot* annot : annots) CollectReplies(*this, annot->GetAnnotHandle(), doomed, seen);
  OrderForDeletion(doc, doomed);
  const bool oneStep = record && doomed.size() > 1;
  if (oneStep) BeginBatch(doc);
  const std::int32_t error = CatchHostError([&] {
    // The pages' lists are written once, after the last removal.
    const ScopedAnnotListBatch lists(doc);
    for (CPDAnnot* annot : doomed) annot->Delete(record);
  });
  if (oneStep) {
    const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_BLOCKDELETE));
    const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_BLOCKDELETE));
    EndBatch(doc, undo.get(), redo.get(), false);
  }
  Reraise(error);
}

}  // namespace vidadi
