#include <algorithm>
#include <set>

#include "agg_containers.h"
#include "cached_atom.h"
#include "host_error.h"
#include "host_tables.h"
#include "model_keys.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "pd_annot_filter.h"
#include "scoped_pd_page.h"
#include "string_ids.h"
#include "text_string.h"
#include "vidad_iort_spec.h"

namespace vidadi {

namespace {

/// Orders a listing: by the comment sort order of a key, or for key 0 the
/// map order, reversed when descending.
void OrderListing(CPDAnnotFactory::AnnotList& list, std::int32_t sortKey, bool descending) {
  if (sortKey != 0) {
    std::stable_sort(list.begin(), list.end(), VidadIortSpec(sortKey, descending));
  } else if (descending) {
    std::reverse(list.begin(), list.end());
  }
}

/// Without a filter (before it is made) everything passes.
bool Passes(std::int32_t mode, CPDAnnot* annot) {
  CPDAnnotFilter* filter = AnnotFilter();
  return filter == nullptr || filter->Matches(static_cast<std::uint32_t>(mode), *annot);
}

bool IsPopup(PDAnnot handle) {
  return gHost.pdModel->VidadIubtype(handle) == model_keys::kPopup.Get();
}

CachedAtom gGroupKind("Group");

/// Whether `reply` answers its /IRT parent rather than belonging to a group
/// whose head that parent is.
bool AnswersParent(PDAnnot reply) {
  const ZilTable& zil = *gHost.zil.table;
  const ZilObj kind = zil.DictGet(gHost.pdModel->AnnotObject(reply), model_keys::kRT.Get());
  return zil.ObjectType(kind) != kZilName || zil.NameValue(kind) != gGroupKind.Get();
}

/// Appends the replies answering `annot`, theirs after each, whoever made
/// them: the host's index knows every /IRT. Each is met once, even in a ring.
void CollectReplies(CPDAnnotFactory& factory, PDAnnot annot, CPDAnnotFactory::AnnotList& out,
                    std::set<CPDAnnot*>& seen) {
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(annot);
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot reply = gHost.pdModel->AnnotReplyAt(annot, i);
    if (!AnswersParent(reply)) continue;
    CPDAnnot* found = factory.FindOrCreateAnnot(kNoPageHint, reply);
    if (found == nullptr || !seen.insert(found).second) continue;
    out.push_back(found);
    CollectReplies(factory, reply, out, seen);
  }
}

}  // namespace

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
  const bool oneStep = record && doomed.size() > 1;
  if (oneStep) BeginBatch(doc);
  const std::int32_t error = CatchHostError([&] {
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
