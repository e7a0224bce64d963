/*
 * Gives the attachment comment its viewer behaviour: a double click leads to opening the file, the
 * default action to saving it, and placement to embedding a chosen file in the new comment's
 * properties. The constructor registers the one object in both of its roles, handler first, then
 * tool.
 */
#include "handlers/attach/vx_attach.h"

#include "core/agg/agg_containers.h"
#include "core/files/host_path.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "handlers/viewer/drag/click_dispatch.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "selection/selected_vidadi.h"
#include "types/attach/embedded_file_spec.h"

namespace vidadi {

CVXAttach::CVXAttach() : CVXIconComment("FileAttachment") {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXAttach::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_ATTACH);
}

bool CVXAttach::AccessibleAction(CPDAnnot&, CHostText& text) {
  text.LoadLocalizedString(IDS_ACCESS_ACTION_ATTACH);
  return true;
}

bool CVXAttach::DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) {
  // A null record leaves here too, so the code below may dereference click.
  if (click == nullptr || click->clickCount < 2)
    return CVXAnnotAnnotHandler::DoClick(annot, pageView, click);
  bool handled = false;
  bool proceed = false;
  PrepareClick(*this, annot, pageView, *click, handled, proceed);
  // When the shared preparation says not to proceed, its own answer is passed on and nothing is
  // selected or opened here.
  if (!proceed) return handled;
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  UpdateSelectionOnClick(click->modifiers, doc, annot, click->clickCount);
  OpenAttachmentOfAnnot(doc, annot);
  return true;
}

void CVXAttach::Open(PDAnnot annot, VXPageView pageView) {
  ExtractAttachment(gHost.verdView->DocOfPageView(pageView), annot);
}

bool CVXAttach::AddPlacedData(VXDoc doc, CAgg& props) {
  CHostPath file;
  file.Adopt(gHost.verdViewUI->ChooseFileToAttach(doc));
  // Without a path, false is answered before anything is embedded or props is touched.
  if (!file.HasPath()) return false;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  const ZilObj filing = NewEmbeddedFileSpec(gHost.pdModel->ZilDocOfDoc(pdDoc), file);
  props.EntryByAtom(pdf_names::gFSZilObj.Get()) = CAgg(filing);
  const CTextStringPtr name(TextString::Create(file.GetFileName().c_str(), kTextHostScript));
  props.EntryByAtom(property_names::gContents.Get()) = CAgg(name.get());
  return true;
}

}  // namespace vidadi
