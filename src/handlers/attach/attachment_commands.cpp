// The attachment's own commands: saving and opening the attached file, from
// its context menu, its double click and its default action.
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "handlers/attach/vx_attach.h"
#include "model/pd_annot.h"
#include "selection/selected_vidadi.h"
#include "ui/alerts/alert_builder.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr std::int32_t kTop = 0;

/// The attachment's file specification ("FS"), or the null object after
/// telling the user that the attachment has none.
ZilObj FileSpecificationOrTell(VXDoc doc, PDAnnot annot) {
  const ZilObj filing = AttachmentFileSpecification(annot);
  if (gHost.zil->ObjectType(filing) == kZilDict) return filing;
  AlertNote(doc, LocalizedHostText(IDS_ATTACHLAUNCH_NOFILE), nullptr, kVerdAlertNote,
            AlertOption::kNone, AlertText::kTaken);
  return gHost.zil->NewNull();
}

CVXAttach& HandlerOf(void* data) { return *static_cast<CVXAttach*>(data); }

/// The one selected comment of the menu's document, or null.
CPDAnnot* SingleSelected(void* data) {
  const VXPageView view = HandlerOf(data).menuPageView();
  if (view == nullptr) return nullptr;
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(gHost.verdView->DocOfPageView(view), selected, false);
  return selected.size() == 1 ? selected.front() : nullptr;
}

/// Runs a command on the one selected attachment; a host error is reported.
template <typename Command>
void OnSelected(void* data, Command&& command) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        if (CPDAnnot* annot = SingleSelected(data))
          command(gHost.verdView->DocOfPageView(HandlerOf(data).menuPageView()),
                  annot->GetAnnotHandle());
        return 0;
      });
}

void RunExtract(void* data) { OnSelected(data, &ExtractAttachment); }
void RunOpen(void* data) { OnSelected(data, &OpenAttachmentOfAnnot); }
bool HasSingleSelectedAnnot(void* data) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [&] { return SingleSelected(data) != nullptr; });
}

}  // namespace

ZilObj AttachmentFileSpecification(PDAnnot annot) {
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  return gHost.zil->DictGet(dict, pdf_names::gFS.Get());
}

void ExtractAttachment(VXDoc doc, PDAnnot annot) {
  const ZilObj filing = FileSpecificationOrTell(doc, annot);
  if (gHost.zil->ObjectType(filing) != kZilDict) return;
  gHost.verdViewUI->ExtractFileAttachment(doc, filing);
}

void OpenAttachmentOfAnnot(VXDoc doc, PDAnnot annot) {
  const ZilObj filing = FileSpecificationOrTell(doc, annot);
  if (gHost.zil->ObjectType(filing) != kZilDict) return;
  gHost.verdViewUI->OpenFileAttachment(doc, filing);
}

void CVXAttach::AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                                    VerdMenu menu) {
  void* self = this;
  // Each goes in at the top: the last one added shows first.
  AddMenuItem(menu, "Vidadi:Extract File...", IDS_MENU_EXTRACT_FILE,
              {.execute = &RunExtract, .enable = &HasSingleSelectedAnnot}, nullptr, kTop, self);
  AddMenuItem(menu, "Vidadi:Open File", IDS_MENU_OPEN_FILE,
              {.execute = &RunOpen, .enable = &HasSingleSelectedAnnot}, nullptr, kTop, self);
  AddMenuSeparator(menu, kTop);
  CVXAnnotAnnotHandler::AddContextMenuItems(annot, popupMenu, pageView, menu);
}

}  // namespace vidadi
