#include "features/firstopen/first_doc_open_module.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

constexpr const char* kNoteMenuName = "VXTextAnnotPopupMenu";

/// What the host keeps as the hook's data, for the rest of the process.
struct NoteMenuHook {
  VerdCallback callback = nullptr;
};
NoteMenuHook* gHook = nullptr;

CNoteMenuOnFirstDocOpen* gModule = nullptr;

/// Fills the menu of a pop-up note window with the comment commands, when
/// the window's comment is one of ours.
void FillNotePopupMenu(SXAtom, VerdMenu menu, std::uintptr_t, void*) {
  // A menu filled before it shows must not raise; it shows the items made so far.
  Guarded(false, WarnOnError("fill the note's pop-up menu", ""), [&] {
    const PDAnnot annot = gHost.verdViewUI->PopupMenuAnnot();
    if (annot == nullptr || !gHost.pdModel->AnnotIsValid(annot)) return false;
    auto* handler = dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromAnnot(annot));
    if (handler == nullptr) return false;
    CPDAnnotFactory* factory = AnnotFactory();
    CPDAnnot* model = factory != nullptr ? factory->FindOrCreateAnnot(kNoPageHint, annot) : nullptr;
    if (model == nullptr) return false;
    const VXDoc doc = gHost.verdView->DocOfPDDoc(model->GetDocument());
    const VXPageView pageView = doc != nullptr ? gHost.verdView->PageViewOfDoc(doc) : nullptr;
    if (pageView == nullptr) return false;
    // The window runs the items after this returns, so the target stays
    // set until the next menu (or until the comment goes).
    handler->SetMenuTarget(pageView, model);
    handler->AddContextMenuItems(*model, true, pageView, menu);
    return true;
  });
}

void InstallNoteMenuHook() {
  if (gHook != nullptr) return;
  auto* hook = new NoteMenuHook;
  hook->callback = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&FillNotePopupMenu));
  gHost.verdView->AddPopupMenuHook(kNoteMenuName, hook->callback, hook);
  gHook = hook;
}

}  // namespace

void CNoteMenuOnFirstDocOpen::OnFirstDocOpened(PDDoc /*doc*/) { InstallNoteMenuHook(); }

bool CreateFirstDocOpenModule() {
  if (gModule == nullptr) gModule = new CNoteMenuOnFirstDocOpen;
  return true;
}

bool DestroyFirstDocOpenModule() {
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
