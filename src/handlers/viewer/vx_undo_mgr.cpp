#include "handlers/viewer/vx_undo_mgr.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/vx_undo_entry.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"

namespace vidadi {

namespace {

CVXUndoMgr* gUndoMgr = nullptr;

/// The window's document showing `doc` whose undo list takes new steps, or null.
VXDoc RecordingDocOf(PDDoc doc) {
  if (doc == nullptr) return nullptr;
  const VXDoc shown = gHost.verdView->DocOfPDDoc(doc);
  if (shown == nullptr || gHost.verdViewUI->IsUndoSuspended(shown)) return nullptr;
  return shown;
}

std::unique_ptr<CAgg> AllProperties(CPDAnnot& annot) {
  auto props = std::make_unique<CAgg>();
  annot.GetProperties(*props, false);
  return props;
}

/// The state that makes the comment again as it is now.
std::unique_ptr<CAgg> RestorableProperties(CPDAnnot& annot, CAgg* more) {
  std::unique_ptr<CAgg> props = AllProperties(annot);
  if (more != nullptr) props->MergeDict(*more, true);
  AnnotFactory()->OmitAbsentEntries(annot, *props);
  return props;
}

/// Marks where a state was, so that restoring it finds the place again.
void StampPlace(CAgg& props, const CPDAnnotRef& place) {
  props.EntryByAtom(model_keys::kPage.Get()) = CAgg(place.GetPageIndex());
  if (place.GetName() != nullptr)
    props.EntryByAtom(model_keys::kName.Get()) = CAgg(place.GetName());
}

/// The reference after a change that may move or rename the comment.
CPDAnnotRef PlaceAfter(const CPDAnnotRef& before, CAgg& changes) {
  std::int32_t page = before.GetPageIndex();
  if (changes.HasEntryByAtom(model_keys::kPage.Get()))
    page = CAgg(changes.EntryByAtom(model_keys::kPage.Get())).AsInt();
  if (!changes.HasEntryByAtom(model_keys::kName.Get()))
    return {before.GetDocument(), page, before.GetName()};
  CAgg name(changes.EntryByAtom(model_keys::kName.Get()));
  return {before.GetDocument(), page, name.AsTextString()};
}

}  // namespace

CVXUndoMgr::CVXUndoMgr() { AnnotFactory()->AddObserver(this); }

CVXUndoMgr::~CVXUndoMgr() {
  if (AnnotFactory() != nullptr) AnnotFactory()->RemoveObserver(this);
}

void CVXUndoMgr::OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                                CAgg* oldProps) {
  if (annot == nullptr) return;
  const VXDoc shown = RecordingDocOf(annot->GetDocument());
  if (shown == nullptr) return;
  auto entry = std::unique_ptr<VXUndoEntry>(new VXUndoEntry{kind, CPDAnnotRef(annot), {}, {}});
  switch (kind) {
    case AnnotChangeKind::kDeletion:
      entry->before = RestorableProperties(*annot, nullptr);
      StampPlace(*entry->before, entry->ref);
      break;
    case AnnotChangeKind::kCreation:
      entry->after = RestorableProperties(*annot, newProps);
      StampPlace(*entry->after, entry->ref);
      break;
    case AnnotChangeKind::kChange: {
      entry->before =
          oldProps != nullptr ? std::make_unique<CAgg>(*oldProps) : AllProperties(*annot);
      entry->after = std::make_unique<CAgg>(newProps != nullptr ? *newProps : CAgg());
      // The state to restore keeps the old page and name; only the
      // reference follows the comment to where it goes.
      StampPlace(*entry->before, entry->ref);
      if (newProps != nullptr) entry->ref = PlaceAfter(entry->ref, *newProps);
      break;
    }
  }
  // The host owns the entry from here, also when adding fails.
  gHost.verdView->AddUndo(shown, &AnnotationsUndoHandler(), entry.release());
}

void CVXUndoMgr::OnBatchBegin(PDDoc doc) {
  if (const VXDoc shown = RecordingDocOf(doc)) gHost.verdView->BeginUndoTransaction(shown);
}

void CVXUndoMgr::OnBatchEnd(PDDoc doc, const TextString*, const TextString*, bool) {
  if (const VXDoc shown = RecordingDocOf(doc)) gHost.verdView->EndUndoTransaction(shown);
}

bool CreateUndoMgr() {
  if (gUndoMgr == nullptr && AnnotFactory() != nullptr) gUndoMgr = new CVXUndoMgr;
  return true;
}

bool DestroyUndoMgr() {
  delete gUndoMgr;
  gUndoMgr = nullptr;
  return true;
}

}  // namespace vidadi
