// Replies: a new sticky note in the thread of the selected comment, made at
// the comment's place by the note handler and threaded by the viewer, whose
// text is typed at once.

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/popups/note_for_annot.h"
#include "handlers/popups/popup_commands.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "selection/selected_vidadi.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

CPDAnnot* ReplyToSelectedAnnot(VXPageView pageView) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  CPDAnnotFactory* factory = AnnotFactory();
  if (target == nullptr || factory == nullptr) return nullptr;
  const PDDoc doc = target->GetDocument();
  const PDAnnot parent = target->GetAnnotHandle();
  ScopedPDPage page = target->AcquirePage();
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(parent, &rect);

  PDAnnot note = nullptr;
  factory->BeginBatch(doc);
  const std::int32_t error =
      CatchHostError([&] { note = CreateNoteForAnnot(pageView, page.get(), parent, rect); });
  factory->EndBatch(doc, nullptr, nullptr, false);
  Reraise(error);
  CPDAnnot* reply = factory->FindOrCreateAnnot(target->GetPageIndex(), note);
  if (reply == nullptr) return nullptr;
  // A reply to a reply would be typed in the comments panel; this viewer
  // has none, so every reply is typed in the note that shows its thread.
  RevealAnnotInPageView(pageView, *reply, false);
  reply->EnsurePopup();
  gHost.verdViewUI->EditPopupOnPage(note, page.get());
  return reply;
}

bool CanReplyToSelectedAnnot(VXPageView pageView) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  if (target == nullptr) return false;
  const PDAnnot annot = target->GetAnnotHandle();
  auto* handler = dynamic_cast<CVXAnnotAnnotHandler*>(CVXAnnotHandler::FromAnnot(annot));
  // The flags come from the handler of the comment's own kind, also where one
  // handler answers for several kinds (text boxes, callouts, typewriter
  // text): the comments list asks the same.
  return handler != nullptr && handler->CanEditVidadi(target->GetDocument()) &&
         (handler->GetAnnotFlags(annot) & kAnnotWordCanReply) != 0;
}

}  // namespace vidadi
