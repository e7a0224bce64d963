/*
 * Decides whether the selected comments can be joined or separated, and does so through the host's
 * comment tool. GetGroupHead is the shared test: null lets CanGroupSelection go on, a head lets
 * CanUngroupSelection go on. Both commands run inside a StGroupEdit, which pairs the view's
 * operation with the factory's batch, and raise a caught host error again only once that scope has
 * closed. Along with the links they rewrite the head's subject and the members' modification
 * dates, so the lists and the undo record follow the change.
 */
#include "handlers/context/group_commands.h"

#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/annot_creation.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"
#include "model/props/property_names.h"
#include "selection/selected_vidadi.h"
#include "ui/warnings/dynamic_doc_warning.h"

namespace vidadi {

namespace {

constexpr const char* kGroupWarningKey = "Vidadi:GroupWarning";
// Has all bits set, so GetStatusFlags is asked about every status in one call.
constexpr std::uint32_t kAllStatus = 0xFFFFFFFFu;

std::vector<CPDAnnot*> Selected(VXDoc doc) {
  std::vector<CPDAnnot*> selected;
  if (doc != nullptr) CollectSelectedVidadi(doc, selected, false);
  return selected;
}

VXDoc DocOf(VXPageView pageView) {
  return pageView != nullptr ? gHost.verdView->DocOfPageView(pageView) : nullptr;
}

// One comment without a handler, or whose handler refuses, rules out the whole list. An empty list
// gives true, so the callers test the size first.
bool HandlersGroup(const std::vector<CPDAnnot*>& annots) {
  for (CPDAnnot* annot : annots) {
    CVXAnnotAnnotHandler* handler = FindAnnotHandlerForAnnot(annot->GetAnnotHandle());
    if (handler == nullptr || !handler->CanGroup()) return false;
  }
  return true;
}

// Needs a list that is not empty because of front(); CanGroupSelection makes sure with its size
// test, which comes earlier in the same condition.
bool OnOnePage(const std::vector<CPDAnnot*>& annots) {
  const std::int32_t page = annots.front()->GetPageIndex();
  for (CPDAnnot* annot : annots)
    if (annot->GetPageIndex() != page) return false;
  return true;
}

/// Marks the comment as changed now, recorded for undo.
void TouchModDate(CPDAnnot& annot) {
  DateTimeRec now{};
  DateTimeFromSeconds(now, 0);
  annot.SetProperty(model_keys::kModDate.Get(), CAgg(now), AnnotChange::kRecord);
}

/// The page view holds its repaints and the factory makes one undo step of
/// what happens meanwhile; both end on every path.
class StGroupEdit {
 public:
  // The batch opens inside the view's operation and is closed before it, so the view still holds
  // its repaints while the undo step is completed.
  StGroupEdit(VXPageView pageView, PDDoc doc) : pageView_(pageView), doc_(doc) {
    gHost.verdView->BeginPageViewOperation(pageView_);
    if (CPDAnnotFactory* factory = AnnotFactory()) factory->BeginBatch(doc_);
  }
  ~StGroupEdit() {
    // A destructor must not raise; an unended batch ends with its document.
    Guarded(0, WarnOnError("end the grouping of comments", doc_), [&] {
      // The two endings are guarded separately: a host error while the batch ends must not keep
      // the view's operation from being ended as well.
      if (CPDAnnotFactory* factory = AnnotFactory())
        factory->EndBatch(doc_, nullptr, nullptr, false);
      return 0;
    });
    // A destructor must not raise; the view's operation ends with the view.
    Guarded(0, WarnOnError("end the page view's operation of grouping", ""), [&] {
      gHost.verdView->EndPageViewOperation(pageView_);
      return 0;
    });
  }
  StGroupEdit(const StGroupEdit&) = delete;
  StGroupEdit& operator=(const StGroupEdit&) = delete;

 private:
  VXPageView pageView_;
  PDDoc doc_;
};

}  // namespace

CPDAnnot* GetGroupHead(VXDoc doc) {
  const std::vector<CPDAnnot*> selected = Selected(doc);
  if (selected.empty()) return nullptr;
  std::vector<PDAnnot> handles;
  handles.reserve(selected.size());
  for (CPDAnnot* annot : selected) handles.push_back(annot->GetAnnotHandle());
  const ScopedPDPage page = selected.front()->AcquirePage();
  PDAnnot head = nullptr;
  // The host is given the handles of the whole selection and the page of its first comment. False
  // means they are not one group, and head is then not used.
  if (!gHost.coreTool->GroupHeadOfVidadi(page.get(), &head, handles.data(),
                                         static_cast<std::int32_t>(handles.size())))
    return nullptr;
  CPDAnnotFactory* factory = AnnotFactory();
  return factory != nullptr ? factory->FindOrCreateAnnot(kFindOnly, head) : nullptr;
}

bool CanGroupSelection(CVXAnnotAnnotHandler& handler, VXPageView pageView) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [&] {
    const VXDoc doc = DocOf(pageView);
    if (doc == nullptr || !handler.CanEditVidadi(gHost.verdView->PDDocOfDoc(doc))) return false;
    const std::vector<CPDAnnot*> selected = Selected(doc);
    // The size test comes first, as OnOnePage relies on it. GetGroupHead reads the selection again
    // for itself, so it must be asked while the selection is unchanged.
    return selected.size() >= 2 && GetGroupHead(doc) == nullptr && HandlersGroup(selected) &&
           OnOnePage(selected);
  });
}

bool CanUngroupSelection(CVXAnnotAnnotHandler& handler, VXPageView pageView) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [&] {
    const VXDoc doc = DocOf(pageView);
    if (doc == nullptr || !handler.CanEditVidadi(gHost.verdView->PDDocOfDoc(doc))) return false;
    const std::vector<CPDAnnot*> selected = Selected(doc);
    // There is no page test as in CanGroupSelection: GetGroupHead has already established that the
    // selection is one group.
    return selected.size() >= 2 && GetGroupHead(doc) != nullptr && HandlersGroup(selected);
  });
}

void GroupSelection(CVXAnnotAnnotHandler& handler, VXPageView pageView, CPDAnnot& head) {
  const VXDoc doc = DocOf(pageView);
  if (doc == nullptr) return;
  const std::vector<CPDAnnot*> selected = Selected(doc);
  const PDAnnot headHandle = head.GetAnnotHandle();
  for (CPDAnnot* annot : selected) {
    // The head is skipped because it stays in view; what the alert is about is the members behind
    // it.
    if (gHost.pdModel->VidadiEqual(annot->GetAnnotHandle(), headHandle)) continue;
    if (handler.GetStatusFlags(annot->GetAnnotHandle(), pageView, kAllStatus) == 0) continue;
    ShowDontShowAgainAlert(doc, kGroupWarningKey, IDS_GROUPING_WARNING);
    // One member with a status is enough: if three have replies, the alert still comes up a single
    // time.
    break;
  }
  // The head's page serves for all the members, which is why CanGroupSelection insists on a single
  // page.
  const ScopedPDPage page = head.AcquirePage();
  // The inner function exists for its scope. CatchHostError turns a host error into a number, edit
  // is destroyed as the function returns, and only then does Reraise see the number. Raising
  // inside would leave the batch and the view's operation to be ended in the middle of an error.
  const std::int32_t error = [&] {
    const StGroupEdit edit(pageView, gHost.verdView->PDDocOfDoc(doc));
    return CatchHostError([&] {
      // The head leaves any group it is in before members are added under it.
      gHost.coreTool->UngroupAnnot(page.get(), headHandle);
      for (CPDAnnot* annot : selected) {
        if (gHost.pdModel->VidadiEqual(annot->GetAnnotHandle(), headHandle)) continue;
        gHost.coreTool->AddToGroup(page.get(), headHandle, annot->GetAnnotHandle());
        TouchModDate(*annot);
      }
      CHostText subject;
      subject.LoadLocalizedString(IDS_GROUP_UINAME);
      // The head stands for the group in lists, so it takes the localised group name as its
      // subject; UngroupSelection puts the name of its type back.
      head.SetProperty(property_names::gSubject.Get(), CAgg(subject), AnnotChange::kRecordAndStamp);
    });
  }();
  Reraise(error);
  gHost.verdView->InvalidatePageViewRect(pageView, nullptr);
}

void UngroupSelection(VXPageView pageView) {
  const VXDoc doc = DocOf(pageView);
  if (doc == nullptr) return;
  const std::vector<CPDAnnot*> selected = Selected(doc);
  if (selected.empty()) return;
  const std::int32_t error = [&] {
    const StGroupEdit edit(pageView, gHost.verdView->PDDocOfDoc(doc));
    return CatchHostError([&] {
      // Two passes, because heads can be told only while the groups still stand. With A heading B
      // and C, FirstGroupMember gives A for all three, so this pass resets the subject of A and
      // skips B and C; the second pass then separates all three.
      for (CPDAnnot* annot : selected) {
        const ScopedPDPage page = annot->AcquirePage();
        const PDAnnot handle = annot->GetAnnotHandle();
        if (!gHost.pdModel->VidadiEqual(gHost.coreTool->FirstGroupMember(page.get(), handle),
                                        handle))
          continue;
        CAgg props;
        props.EntryByAtom(model_keys::kType.Get()) = CAgg(annot->GetSubtype());
        // Without a display name for the type, props carry no subject and the present one is not
        // replaced.
        if (const std::optional<CHostText> name = GetTypeDisplayName(props))
          props.EntryByAtom(property_names::gSubject.Get()) = CAgg(*name);
        annot->SetProperties(props, AnnotChange::kRecordAndStamp);
      }
      for (CPDAnnot* annot : selected) {
        const ScopedPDPage page = annot->AcquirePage();
        gHost.coreTool->UngroupAnnot(page.get(), annot->GetAnnotHandle());
        TouchModDate(*annot);
      }
    });
  }();
  // A host error leaves here, after the batch has ended and before the repaint is asked for.
  Reraise(error);
  gHost.verdView->InvalidatePageViewRect(pageView, nullptr);
}

}  // namespace vidadi
