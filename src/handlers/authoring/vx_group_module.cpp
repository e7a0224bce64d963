#include "handlers/authoring/vx_group_module.h"

#include <unordered_set>
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "handlers/viewer/viewer_report.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "selection/selected_vidadi.h"

namespace vidadi {

namespace {

CVXGroupModule* gModule = nullptr;
// Selection changes made here raise the same notifications again.
bool gCompleting = false;
bool gRemoving = false;

VerdCallback gCompleteProc = nullptr;
VerdCallback gRemoveProc = nullptr;

class StFlag {
 public:
  explicit StFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~StFlag() { flag_ = false; }
  StFlag(const StFlag&) = delete;
  StFlag& operator=(const StFlag&) = delete;

 private:
  bool& flag_;
};

bool IsAuthoringChange(const VerdNotice* notice) {
  return notice != nullptr && notice->viewerDoc != nullptr &&
         gHost.verdView->GetSelectionType(notice->viewerDoc) == host_names::gAuthoring.Get();
}

void CompleteGroups(const VerdNotice* notice, void*) {
  if (gCompleting || !IsAuthoringChange(notice)) return;
  const StFlag flag(gCompleting);
  Guarded(false, &ReportErrorToUser, [&] {
    const VXDoc doc = notice->viewerDoc;
    const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
    if (pageView == nullptr) return false;
    std::vector<CPDAnnot*> selected;
    if (notice->number == VerdNotification::kAnnotAddedToSelection) {
      // One joined: its group follows (the rest was complete before).
      CPDAnnot* joined = notice->annot != nullptr && AnnotFactory() != nullptr
                             ? AnnotFactory()->FindOrCreateAnnot(notice->pageNumber, notice->annot)
                             : nullptr;
      if (joined != nullptr) selected = GroupMembersOf(*joined);
    } else {
      CollectSelectedVidadi(doc, selected, true);  // widened by the groups already
    }
    for (CPDAnnot* annot : selected)
      if (!gHost.verdView->IsAnnotInSelection(pageView, annot->GetAnnotHandle()))
        gHost.verdView->AddAnnotToSelection(pageView, annot->GetAnnotHandle());
    return true;
  });
}

void RemoveGroups(const VerdNotice* notice, void*) {
  if (gRemoving || notice == nullptr || notice->viewerDoc == nullptr || notice->annot == nullptr)
    return;
  const StFlag flag(gRemoving);
  Guarded(false, &ReportErrorToUser, [&] {
    const VXDoc doc = notice->viewerDoc;
    const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
    CPDAnnotFactory* factory = AnnotFactory();
    if (pageView == nullptr || factory == nullptr) return false;
    // The one that left takes its group along.
    CPDAnnot* left = factory->FindOrCreateAnnot(notice->pageNumber, notice->annot);
    if (left == nullptr) return false;
    for (CPDAnnot* member : GroupMembersOf(*left)) {
      if (gHost.verdView->IsAnnotInSelection(pageView, member->GetAnnotHandle()))
        gHost.verdView->RemoveAnnotFromSelection(pageView, member->GetAnnotHandle());
      if (FindAnnotHandlerForAnnot(member->GetAnnotHandle()) != nullptr) DropHandleSet(*member);
    }
    return true;
  });
}

void Register(bool on) {
  const auto change =
      on ? gHost.verdView->RegisterNotification : gHost.verdView->UnregisterNotification;
  change(VerdNotification::kSelectionDidChange, gHost.extension, gCompleteProc, nullptr);
  change(VerdNotification::kAnnotAddedToSelection, gHost.extension, gCompleteProc, nullptr);
  change(VerdNotification::kAnnotRemovedFromSelection, gHost.extension, gRemoveProc, nullptr);
}

}  // namespace

bool CVXGroupModule::Init() {
  if (gCompleteProc == nullptr)
    gCompleteProc = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&CompleteGroups));
  if (gRemoveProc == nullptr)
    gRemoveProc = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&RemoveGroups));
  Register(true);
  return true;
}

bool CVXGroupModule::Term() {
  Register(false);
  return true;
}

bool CreateGroupModule() {
  if (gModule == nullptr) gModule = new CVXGroupModule();
  return true;
}

bool DestroyGroupModule() {
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
