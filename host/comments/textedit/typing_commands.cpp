/*
 * Carries the window's undo, redo and end-of-typing commands to the edit running in a document.
 * Each command looks the session up, offers the operation to the annotation's handler, and then
 * falls back on the host's own edit operations.
 */
#include "host/comments/textedit/typing_commands.h"

#include <QTextDocument>

#include "host/comments/annots/annot_view_ops.h"
#include "host/comments/textedit/annot_edit_ops.h"
#include "host/comments/textedit/annot_edit_session.h"
#include "host/comments/textedit/annot_edit_view.h"
#include "host/document/annots/annot_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "verd_annot_handler_record.h"

namespace verdant::text_edit {

namespace {

// A finished session, or one without a canvas, counts as no edit; AskHandler relies on this when
// it takes the page view from the canvas.
AnnotEditSession* RunningEdit(VXDoc doc) {
  AnnotEditSession* session = AnnotEditSession::OfDoc(doc);
  return session != nullptr && !session->finished() && session->canvas() != nullptr ? session
                                                                                    : nullptr;
}

/// Hands the operation to the handler of the edited annotation; false when
/// it does not take it.
bool AskHandler(AnnotEditSession& session, VerdAnnotOperation operation) {
  const PDAnnot annot = session.annot();
  VerdAnnotHandlerRecord* record = view_ops::AnnotHandlerOfType(pdmodel::AnnotSubtype(annot));
  if (record == nullptr || record->CanPerformOperation == nullptr ||
      record->PerformOperation == nullptr)
    return false;
  const VXPageView pageView = session.canvas()->pageView();
  if (!record->CanPerformOperation(record, annot, pageView, operation, nullptr)) return false;
  // Reached only after the handler agreed, so true means that it was asked to perform the
  // operation, not that the text changed.
  record->PerformOperation(record, annot, pageView, operation, nullptr);
  return true;
}

}  // namespace

bool IsTyping(VXDoc doc) { return RunningEdit(doc) != nullptr; }

bool UndoTyping(VXDoc doc, bool redo) {
  AnnotEditSession* session = RunningEdit(doc);
  if (session == nullptr) return false;
  if (AskHandler(*session, redo ? kVerdAnnotOpRedoTyping : kVerdAnnotOpUndoTyping)) return true;
  // The session may have gone with the handler's work.
  if ((session = RunningEdit(doc)) != nullptr)
    EditCommand(session->handle(), redo ? kVerdEditCommandRedo : kVerdEditCommandUndo);
  // True even if the handler declined and the session has since gone: an edit was running, so the
  // caller must not undo a document step instead.
  return true;
}

void EndTypingOfDoc(VXDoc doc) {
  // The handler's answer is not used. FinishEditOfDoc runs either way and takes the document,
  // because the session may be gone by then.
  if (AnnotEditSession* session = RunningEdit(doc)) AskHandler(*session, kVerdAnnotOpEndTyping);
  FinishEditOfDoc(doc);
}

}  // namespace verdant::text_edit
