// The host's notifications about annotations changed outside the plug-in's
// property interface, documents saved and closed, and pages deleted.

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "model/impl/annot_keys.h"
#include "model/impl/pd_annot_impl.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"
#include "string_ids.h"

namespace vidadi {

namespace keys = model_keys;

namespace {

/// Dictionary keys whose outside change observers hear, as a property.
struct TrackedKey {
  CachedAtom key;
  CachedAtom property;
  bool popupOnly;  // tracked only as a change of the annotation's pop-up
};
TrackedKey kTrackedKeys[] = {
    {CachedAtom{"Contents"}, CachedAtom{"contents"}, false},
    {CachedAtom{"RC"}, CachedAtom{"richContents"}, false},
    {CachedAtom{"Open"}, CachedAtom{"popupOpen"}, false},
    {CachedAtom{"Rect"}, CachedAtom{"popupRect"}, true},
    {CachedAtom{"IRT"}, CachedAtom{"inReplyTo"}, false},
    {CachedAtom{"RT"}, CachedAtom{"refType"}, false},
    {CachedAtom{"F"}, CachedAtom{"lock"}, false},
};

/// Keys whose change leaves the appearance as it was.
CachedAtom kKeysWithoutAppearance[] = {
    CachedAtom{"AP"}, CachedAtom{"NM"}, CachedAtom{"Sequence"},    CachedAtom{"IRT"},
    CachedAtom{"RT"}, CachedAtom{"M"},  CachedAtom{"CreationDate"}};

const TrackedKey* FindTracked(SXAtom key) {
  for (TrackedKey& entry : kTrackedKeys) {
    if (entry.key.Get() == key) return &entry;
  }
  return nullptr;
}

}  // namespace

bool CPDAnnotFactory::IsTrackedOutsideKey(SXAtom key, bool isPopup) {
  const TrackedKey* entry = FindTracked(key);
  return entry != nullptr && (!entry->popupOnly || isPopup);
}

SXAtom CPDAnnotFactory::OutsideKeyProperty(SXAtom key) {
  const TrackedKey* entry = FindTracked(key);
  return entry == nullptr ? kNullAtom : const_cast<TrackedKey*>(entry)->property.Get();
}

bool CPDAnnotFactory::KeyAffectsAppearance(SXAtom key) {
  for (CachedAtom& atom : kKeysWithoutAppearance) {
    if (atom.Get() == key) return false;
  }
  return true;
}

void CPDAnnotFactory::OnDocImportEnd(PDDoc doc) {
  // The comments that came in are undone and redone as one step.
  const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_IMPORT));
  const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_IMPORT));
  EndBatch(doc, undo.get(), redo.get(), false);
}

void CPDAnnotFactory::OnHostNotice(const VerdNotice* notice, void* clientData) {
  auto* factory = static_cast<CPDAnnotFactory*>(clientData);
  // No host error may travel back into the host's dispatch.
  Guarded(false, WarnOnError("follow a change of the document's comments", ""), [&] {
    factory->Dispatch(*notice);
    return true;
  });
}

void CPDAnnotFactory::Dispatch(const VerdNotice& notice) {
  // Every notice followed here may concern an annotation, save the request
  // for appearances, which changes annotations only through change blocks.
  if (notice.number != VerdNotification::kPagesNeedAppearances) ++changeCount_;
  switch (notice.number) {
    case VerdNotification::kPagesWillDelete:
      OnPagesWillBeDeleted(notice.document, notice.pageNumber, notice.lastPageNumber);
      break;
    case VerdNotification::kDocWillClose:
      OnDocWillClose(notice.document);
      break;
    case VerdNotification::kDocWillSave:
      OnDocWillSave(notice.document, notice.saveFlags);
      break;
    case VerdNotification::kDocDidSave:
      ProcessPendingRewraps();
      break;
    case VerdNotification::kAnnotWillBeRemoved:
      OnAnnotWillBeRemoved(notice.page, notice.annotIndex);
      break;
    case VerdNotification::kAnnotWillBeAdded:
      OnAnnotWillBeAdded(notice.page, notice.annot);
      break;
    case VerdNotification::kAnnotDidAdd:
      OnAnnotAdded(notice.page, notice.annot);
      break;
    case VerdNotification::kAnnotWillChange:
      OnAnnotWillChange(notice.annot, notice.key);
      break;
    case VerdNotification::kAnnotDidChange:
      OnAnnotDidChange(notice.annot, notice.key);
      break;
    case VerdNotification::kPagesNeedAppearances:
      EnsurePageAppearances(notice.document, notice.pageNumber, notice.lastPageNumber);
      break;
    case VerdNotification::kDocImportBegin:
      BeginBatch(notice.document);
      break;
    case VerdNotification::kDocImportEnd:
      OnDocImportEnd(notice.document);
      break;
    default:
      break;
  }
}

// ---- annotations removed and pages deleted ----

void CPDAnnotFactory::OnAnnotWillBeRemoved(PDPage page, std::int32_t index) {
  const PDAnnot handle = gHost.pdModel->PageAnnotAt(page, index);
  // A pop-up leaving its page is no deletion of its parent, which stays.
  if (gHost.pdModel->VidadIubtype(handle) == keys::kPopup.Get()) return;
  CPDAnnot* annot = FindOrCreateAnnot(gHost.pdModel->PageNumberOfPage(page), handle);
  if (annot == nullptr) return;
  if (annot->IsInternalRemoval()) return;  // the plug-in moves it itself
  RecordChange(AnnotChangeKind::kDeletion, annot, nullptr, nullptr);
  annot->NotifyReplyParent();
  Remove(annot);
}

void CPDAnnotFactory::OnPagesWillBeDeleted(PDDoc doc, std::int32_t first, std::int32_t last) {
  for (std::int32_t number = first; number <= last; ++number) {
    // A page that cannot be read has no objects of ours to forget.
    Guarded(false, WarnOnError("forget the comments of a deleted page", ""), [&] {
      const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, number));
      const std::int32_t count = gHost.pdModel->PageAnnotCount(page.get());
      for (std::int32_t i = 0; i < count; ++i) {
        CPDAnnot* annot = FindOrCreateAnnot(kFindOnly, gHost.pdModel->PageAnnotAt(page.get(), i));
        if (annot != nullptr) Remove(annot);
      }
      return true;
    });
  }
}

// ---- annotations added ----

void CPDAnnotFactory::OnAnnotWillBeAdded(PDPage page, PDAnnot handle) {
  if (reentry_) return;
  pendingAddedPage_ = page;
  pendingAddedAnnot_ = handle;
}

void CPDAnnotFactory::OnAnnotAdded(PDPage page, PDAnnot handle) {
  pendingAddedPage_ = nullptr;
  pendingAddedAnnot_ = PDAnnot{};
  if (reentry_ || FindOrCreateAnnot(kFindOnly, handle) != nullptr) return;
  CPDAnnot* annot = FindOrCreateAnnot(gHost.pdModel->PageNumberOfPage(page), handle);
  if (annot == nullptr) return;
  annot->SetNew(true);
  CAgg props;
  annot->GetProperties(props, false);
  RecordChange(AnnotChangeKind::kCreation, annot, &props, nullptr);
  annot->NotifyReplyParent();
}

// ---- outside changes ----

bool CPDAnnotFactory::IsPopupOf(CPDAnnot* annot, PDAnnot handle) {
  return gHost.pdModel->VidadiEqual(handle, annot->EnsurePopup());
}

void CPDAnnotFactory::OnAnnotWillChange(PDAnnot handle, SXAtom key) {
  if (pendingAddedPage_ != nullptr) OnAnnotAdded(pendingAddedPage_, pendingAddedAnnot_);
  CPDAnnot* annot = FindOrCreateAnnot(kFindOnly, handle);
  if (annot == nullptr) return;
  // Whoever changes the entry, what the comment kept of it may be old now.
  if (key == annot_keys::gRect.Get() || key == annot_keys::gRD.Get() || key == kNullAtom)
    annot->impl().ForgetKnownRect();
  if (annot->IsBusy() != 0) return;
  if (!IsTrackedOutsideKey(key, IsPopupOf(annot, handle))) return;
  outsideChange_ = true;
  beforeSnapshot_.Clear();
  annot->GetProperties(beforeSnapshot_, false);
  CAgg change;
  change.EntryByAtom(OutsideKeyProperty(key));
  annot->BeginChange(change);
}

void CPDAnnotFactory::OnAnnotDidChange(PDAnnot handle, SXAtom key) {
  CPDAnnot* annot = FindOrCreateAnnot(kFindOnly, handle);
  if (annot == nullptr || annot->IsBusy() != 0) return;
  if (outsideChange_) {
    if (!IsTrackedOutsideKey(key, IsPopupOf(annot, handle))) return;
    CAgg after;
    annot->GetProperties(after, false);
    const SXAtom property = OutsideKeyProperty(key);
    CAgg change;
    CAgg& entry = change.EntryByAtom(property);
    if (after.HasEntryByAtom(property)) entry = after.EntryByAtom(property);
    RecordChange(AnnotChangeKind::kChange, annot, &after, &beforeSnapshot_);
    outsideChange_ = false;
    annot->EndChange(change);
    if (key == keys::kIRT.Get() || key == keys::kRT.Get()) annot->NotifyReplyParent();
    return;
  }
  if (KeyAffectsAppearance(key)) annot->UpdateAppearance(true);
}

// ---- documents ----

void CPDAnnotFactory::OnDocWillClose(PDDoc doc) {
  ForgetDocument(doc);
  newCounts_.erase(doc);
}

void CPDAnnotFactory::EnsurePageAppearances(PDDoc doc, std::int32_t first, std::int32_t last) {
  AnnotList annots;
  if (first < 0 || last < 0) {
    ListVidadi(doc, annots, 0, false, kFilterAll);
  } else {
    for (std::int32_t page = first; page <= last; ++page) {
      LoadPageVidadi(doc, page);
      ListPageVidadi(doc, page, annots, 0, false, kFilterAll);
    }
  }
  for (CPDAnnot* annot : annots) annot->GetAppearanceStream(keys::kN.Get());
}

void CPDAnnotFactory::EnsureSavedAppearances(PDDoc doc) {
  // What this run made or brought in gets a look of its own when it has
  // none, and what it changed gets its look rebuilt. A comment of the file
  // that was only read (listed, shown in a list, read by a script), or that
  // undo put back as it was, is saved as it is, also without an appearance:
  // readers draw it themselves.
  AnnotList annots;
  ListVidadi(doc, annots, 0, false, kFilterAll);
  for (CPDAnnot* annot : annots) {
    if (annot->IsNew() && !annot->impl().IsKeptAsRead())
      annot->GetAppearanceStream(keys::kN.Get());
    else
      annot->UpdateAppearance(false);
  }
}

void CPDAnnotFactory::OnDocWillSave(PDDoc doc, std::uint32_t saveFlags) {
  EnsureSavedAppearances(doc);
  if ((saveFlags & kSaveRenumbers) == 0) return;
  // Dictionaries are other objects after the save: keep each object with
  // its annotation's handle, by which it is bound again afterwards. Names
  // would not do: two annotations may share one, and some have none.
  AnnotList annots;
  ListVidadi(doc, annots, 0, false, kFilterAll);
  for (CPDAnnot* annot : annots) {
    pendingRewraps_.push_back(
        PendingRewrap{annot, doc, annot->GetAnnotHandle(), annot->GetPageIndex()});
  }
  documents_.erase(doc);
  rewrapPending_ = true;
}

void CPDAnnotFactory::ProcessPendingRewraps() {
  if (!rewrapPending_) return;
  rewrapPending_ = false;
  std::vector<PendingRewrap> pending = std::move(pendingRewraps_);
  pendingRewraps_.clear();
  for (PendingRewrap& entry : pending) {
    // An annotation that cannot be found again is gone, which is what this asks: its object is
    // destroyed below.
    const bool found = Guarded(false, [&] {
      if (!gHost.pdModel->AnnotIsValid(entry.handle)) return false;
      const ScopedPDPage page(gHost.pdModel->AcquirePage(entry.doc, entry.page));
      return gHost.pdModel->AnnotIndexOnPage(page.get(), entry.handle) >= 0;
    });
    if (!found) {
      // Its annotation left the page meanwhile: the object goes as a removal would.
      Destroy(entry.annot);
      continue;
    }
    entry.annot->Rewrap(entry.page, entry.handle, true);
    Register(entry.annot);
    NotifyAnnotWrapped(entry.annot);
  }
}

}  // namespace vidadi
