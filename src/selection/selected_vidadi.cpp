#include "selection/selected_vidadi.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "selection/group_members.h"

namespace vidadi {

bool SelectAnnotHandle(VXDoc doc, PDAnnot annot) {
  // False is this call's failure: the comment is not selected, which callers check.
  return Guarded(false, WarnOnError("select the comment", ""), [&] {
    const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
    if (pageView == nullptr) return false;
    gHost.verdView->ClearAnnotSelection(doc);
    gHost.verdView->AddAnnotToSelection(pageView, annot);
    return true;
  });
}

bool SelectAnnot(VXDoc doc, const CPDAnnot& annot) {
  return SelectAnnotHandle(doc, annot.GetAnnotHandle());
}

bool IsVidadIelected(VXPageView pageView, PDAnnot annot) {
  return gHost.verdView->IsAnnotInSelection(pageView, annot);
}

void CollectSelectedVidadi(VXDoc doc, std::vector<CPDAnnot*>& out, bool stopAtUnhandled) {
  if (gHost.verdView->GetSelectionType(doc) != gHost.core->InternAtom("Authoring")) return;
  const std::int32_t count = gHost.verdView->AnnotSelectionCount(doc);
  std::vector<PDAnnot> handles;
  handles.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i)
    handles.push_back(gHost.verdView->AnnotSelectionAt(doc, i));
  CollectVidadiFromHandles(handles.data(), count, out, stopAtUnhandled);
}

void CollectVidadiFromHandles(const PDAnnot* handles, std::int32_t count,
                              std::vector<CPDAnnot*>& out, bool stopAtUnhandled) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  for (std::int32_t i = 0; i < count; ++i) {
    // Wrapped when not yet: a selected comment is always answered.
    CPDAnnot* annot = factory->FindOrCreateAnnot(kNoPageHint, handles[i]);
    if (annot == nullptr) continue;
    if (stopAtUnhandled && !annot->IsHandledType()) {
      out.clear();
      return;
    }
    out.push_back(annot);
  }
  // A selection always holds whole groups.
  AddGroupMembers(out);
}

std::int32_t CountSelectedVidadi(VXDoc doc) {
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(doc, selected, true);
  return static_cast<std::int32_t>(selected.size());
}

}  // namespace vidadi
