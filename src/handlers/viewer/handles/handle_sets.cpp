#include "handlers/viewer/handles/handle_sets.h"

#include <algorithm>
#include <map>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_observer.h"

namespace vidadi {

namespace {

CVXAnnotAnnotHandler* SharedHandlerOf(PDAnnot annot) {
  return dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromAnnot(annot));
}

/// Whether the annotation is in its document's selection.
bool IsSelected(const CPDAnnot& annot) {
  const VXDoc doc = gHost.verdView->DocOfPDDoc(annot.GetDocument());
  if (doc == nullptr) return false;
  const VXPageView view = gHost.verdView->PageViewOfDoc(doc);
  return view != nullptr && gHost.verdView->IsAnnotInSelection(view, annot.GetAnnotHandle());
}

/// The sets by annotation. It watches the annotations with sets, so that a
/// change rebuilds them and a deletion or a closing document drops them.
class HandleSetMap : public CPDAnnotObserver {
 public:
  HandleSetMap() {
    if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddAnnotObserver(this);
    closing_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocWillClose));
    quitting_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnAppWillQuit));
    deselected_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDeselected));
    gHost.verdView->RegisterNotification(VerdNotification::kAnnotRemovedFromSelection,
                                         gHost.extension, deselected_, this);
    gHost.verdView->RegisterNotification(VerdNotification::kDocWillClose, gHost.extension, closing_,
                                         this);
    gHost.verdView->RegisterNotification(VerdNotification::kAppWillQuit, gHost.extension, quitting_,
                                         this);
  }
  ~HandleSetMap() override {
    // A destructor must not raise; the host drops it with its view or document.
    Guarded(false, WarnOnError("stop hearing of closing documents for the handles", ""), [&] {
      gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                             closing_, this);
      gHost.verdView->UnregisterNotification(VerdNotification::kAppWillQuit, gHost.extension,
                                             quitting_, this);
      gHost.verdView->UnregisterNotification(VerdNotification::kAnnotRemovedFromSelection,
                                             gHost.extension, deselected_, this);
      if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveAnnotObserver(this);
      return true;
    });
  }

  std::map<const CPDAnnot*, HandleSet> sets;

  void OnWillDelete(CPDAnnot* annot) override { sets.erase(annot); }
  void OnWillChange(CPDAnnot* annot, CAgg&) override {
    if (sets.erase(annot) != 0) changing_.push_back(annot);
  }
  void OnDidChange(CPDAnnot* annot, CAgg&) override {
    const auto found = std::find(changing_.begin(), changing_.end(), annot);
    if (found == changing_.end()) return;
    changing_.erase(found);
    // Rebuilt at once, so that its handles follow a change while it stays selected.
    Guarded(false, WarnOnError("show the handles of a changed comment", ""), [&] {
      if (CVXAnnotAnnotHandler* handler = SharedHandlerOf(annot->GetAnnotHandle());
          handler != nullptr && IsSelected(*annot))
        BuildAnnotHandleSet(*handler, *annot);
      return true;
    });
  }

 private:
  static void OnDocWillClose(const VerdNotice* notice, void* data) {
    auto& map = *static_cast<HandleSetMap*>(data);
    std::erase_if(map.sets, [&](const auto& entry) {
      return entry.first->GetDocument() == notice->document;
    });
  }

  static void OnAppWillQuit(const VerdNotice*, void* data);
  /// A comment left the selection, also by the host's own doing (a press on
  /// the bare page): its handles go.
  static void OnDeselected(const VerdNotice* notice, void* data) {
    auto& map = *static_cast<HandleSetMap*>(data);
    std::erase_if(map.sets, [&](const auto& entry) {
      return entry.first->GetAnnotHandle() == notice->annot;
    });
  }

  VerdCallback closing_ = nullptr;
  VerdCallback quitting_ = nullptr;
  VerdCallback deselected_ = nullptr;
  std::vector<const CPDAnnot*> changing_;
};

// Made on first use; ended when the application quits, while the host can
// still take the handles back (never by a static destructor after it).
HandleSetMap* gMap = nullptr;

void HandleSetMap::OnAppWillQuit(const VerdNotice*, void* data) {
  delete static_cast<HandleSetMap*>(data);
  gMap = nullptr;
}

HandleSetMap& Map() {
  if (gMap == nullptr) gMap = new HandleSetMap();
  return *gMap;
}

template <typename Visit>
void ForEachSelected(VXDoc doc, Visit&& visit) {
  const std::int32_t count = gHost.verdView->AnnotSelectionCount(doc);
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot handle = gHost.verdView->AnnotSelectionAt(doc, i);
    CPDAnnotFactory* factory = AnnotFactory();
    if (CPDAnnot* annot =
            factory != nullptr ? factory->FindOrCreateAnnot(kNoPageHint, handle) : nullptr)
      visit(handle, *annot);
  }
}

/// The head of the group that the whole selection forms, or null.
CPDAnnot* SelectedGroupHead(VXDoc doc) {
  const std::int32_t count = gHost.verdView->AnnotSelectionCount(doc);
  CPDAnnotFactory* factory = AnnotFactory();
  if (count < 1 || factory == nullptr) return nullptr;
  CPDAnnot* first =
      factory->FindOrCreateAnnot(kNoPageHint, gHost.verdView->AnnotSelectionAt(doc, 0));
  if (first == nullptr) return nullptr;
  const ScopedPDPage page = first->AcquirePage();
  if (!page) return nullptr;
  PDAnnot head = nullptr;
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot member =
        gHost.coreTool->FirstGroupMember(page.get(), gHost.verdView->AnnotSelectionAt(doc, i));
    if (member == nullptr || !gHost.pdModel->AnnotIsValid(member)) return nullptr;
    if (head == nullptr) head = member;
    if (!gHost.pdModel->VidadiEqual(head, member)) return nullptr;
  }
  return factory->FindOrCreateAnnot(kNoPageHint, head);
}

}  // namespace

const HandleSet* FindHandleSet(const CPDAnnot& annot) {
  if (gMap == nullptr) return nullptr;
  const auto found = gMap->sets.find(&annot);
  return found == gMap->sets.end() ? nullptr : &found->second;
}

void BuildAnnotHandleSet(CVXAnnotAnnotHandler& handler, CPDAnnot& annot) {
  HandleSetMap& map = Map();
  map.sets.erase(&annot);
  HandleSet set;
  {
    const ScopedPDPage page = annot.AcquirePage();
    if (!page) return;
    set.page = std::make_unique<HandlePage>(page.get());
  }
  handler.BuildHandles(annot, set.handles, *set.page);
  map.sets.insert_or_assign(&annot, std::move(set));
}

void DropHandleSet(const CPDAnnot& annot) {
  if (gMap != nullptr) gMap->sets.erase(&annot);
}

void DropSelectedHandleSets(VXDoc doc) {
  if (gMap == nullptr) return;
  ForEachSelected(doc, [](PDAnnot, CPDAnnot& annot) { DropHandleSet(annot); });
}

void RebuildSelectedHandleSets(VXDoc doc) {
  // A caret heading a group (text replaced: the caret and the struck-out
  // text) stands for its group: only it shows handles, its handler's.
  if (CPDAnnot* head = SelectedGroupHead(doc);
      head != nullptr && head->GetSubtype() == pdf_names::gCaret.Get()) {
    ForEachSelected(doc, [](PDAnnot, CPDAnnot& annot) { DropHandleSet(annot); });
    if (CVXAnnotAnnotHandler* handler =
            dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromType(pdf_names::gCaret.Get())))
      BuildAnnotHandleSet(*handler, *head);
    return;
  }
  ForEachSelected(doc, [](PDAnnot handle, CPDAnnot& annot) {
    if (CVXAnnotAnnotHandler* handler = SharedHandlerOf(handle))
      BuildAnnotHandleSet(*handler, annot);
  });
}

}  // namespace vidadi
