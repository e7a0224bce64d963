/*
 * Creates a sticky note on the page, lets the note handler set it up, then threads it under the
 * given comment.
 */
#include "handlers/popups/note_for_annot.h"

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "handlers/viewer/annot/vx_annot_handler.h"

namespace vidadi {

PDAnnot CreateNoteForAnnot(VXPageView pageView, PDPage page, PDAnnot annot, const FixedRect& rect) {
  const PDAnnot note =
      gHost.pdModel->CreateAnnotOnPage(page, pdf_names::gText.Get(), &rect, kPDAnnotAppend);
  // The set-up runs before the viewer threads the note.
  if (CVXAnnotHandler* handler = CVXAnnotHandler::FromType(pdf_names::gText.Get()))
    handler->InitNewAnnot(note, pageView);
  // Reached also when no note handler is found or its set-up answers false.
  gHost.coreTool->AttachAnnotToAnnot(page, annot, note);
  return note;
}

}  // namespace vidadi
