/*
 * Checks what a plug-in passes in and hands the work to AnnotEditSession, which holds the text,
 * the callbacks and the editor. BeginAnnotEdit returns the handle by which the later calls find
 * the session. Finishing and closing are separate steps: finishing stops the typing and runs the
 * plug-in's EndEdit, while closing makes the handle stale and removes the editor. A finished edit
 * waits for EndAnnotEdit, or for the next FinishEditOfDoc on its document.
 */
#include "host/comments/textedit/annot_edit_ops.h"

#include <QTextDocument>

#include <string>

#include "host/comments/annots/annot_layer.h"
#include "host/comments/textedit/annot_edit_session.h"
#include "host/comments/textedit/annot_edit_view.h"
#include "host/comments/textedit/styled_edit.h"
#include "host/document/annots/annot_handle_access.h"
#include "host/document/richtext/span_cabinets.h"
#include "host/records/page_view_port.h"
#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/page_canvas.h"

namespace verdant::text_edit {

namespace {

// A handle may name a port that is no PageCanvas. The editor needs one as its parent, so the cast
// is checked and a failure raises kErrGeneral under the caller's name.
PageCanvas& CanvasOf(VXPageView pageView, const char* what) {
  auto* canvas = dynamic_cast<PageCanvas*>(&PageViewPort::FromHandle(pageView, what));
  if (canvas == nullptr)
    RaiseError(kErrGeneral, std::string(what) + ": the page view is in no window");
  return *canvas;
}

}  // namespace

VerdAnnotEdit BeginAnnotEdit(const VerdAnnotEditParams* params, VXPageView pageView, PDAnnot annot,
                             const VerdAnnotEditCallbacks* callbacks, void* client) {
  constexpr const char* kOp = "VerdTextServices.BeginAnnotEdit";
  return GuardHostOp(kOp, [&]() -> VerdAnnotEdit {
    // The size must match exactly, so a record of another layout is refused before its other
    // fields are read.
    if (params == nullptr || params->size != sizeof(VerdAnnotEditParams))
      RaiseError(kErrBadParameter, std::string(kOp) + ": the record is not an edit's");
    if (callbacks == nullptr || callbacks->size != sizeof(VerdAnnotEditCallbacks) ||
        callbacks->EndEdit == nullptr)
      RaiseError(kErrBadParameter, std::string(kOp) + ": the callbacks are not an edit's");
    PageCanvas& canvas = CanvasOf(pageView, kOp);
    const AnnotTarget target = ResolveAnnot(annot, kOp);
    const int page = PageOfAnnot(target.doc, annot);
    if (page < 0)
      RaiseError(kErrBadParameter,
                 std::string(kOp) + ": " + Describe(*target.low, target.dict) + " is on no page");
    const rich_contents::RichSpans spans =
        rich_contents::SpansOfCabinet(params->spans, "the text to edit");
    // Comes after the checks above, so a refused call leaves the running edit untouched, and
    // before the new session takes over the document's slot.
    FinishEditOfDoc(canvas.viewerDoc());
    // The session enters itself in the registries and is freed through Close. Its constructor also
    // sends the begin notice, so observers hear of the edit before the caller has its handle.
    auto* session = new AnnotEditSession(canvas, page, annot, *params, *callbacks, client, spans);
    return session->handle();
  });
}

void EndAnnotEdit(VerdAnnotEdit edit) {
  constexpr const char* kOp = "VerdTextServices.EndAnnotEdit";
  GuardHostOp(kOp, [&] {
    // A null handle is ignored, a stale one raises. Close does not run EndEdit, so a plug-in that
    // wants the text must read it first.
    if (edit != nullptr) AnnotEditSession::Close(&AnnotEditSession::FromHandle(edit, kOp));
  });
}

void PlaceEditCaret(VerdAnnotEdit edit, double x, double y) {
  constexpr const char* kOp = "VerdTextServices.PlaceEditCaret";
  GuardHostOp(kOp, [&] {
    AnnotEditSession& session = AnnotEditSession::FromHandle(edit, kOp);
    // The point is in pixels of the page view's viewport; one outside the text's area puts the
    // caret at the end.
    if (session.view() != nullptr) session.view()->PlaceCaret(QPointF(x, y));
  });
}

SXCabinet GetEditRichText(VerdAnnotEdit edit) {
  constexpr const char* kOp = "VerdTextServices.GetEditRichText";
  return GuardHostOp(kOp, [&] {
    return rich_contents::CabinetOfSpans(AnnotEditSession::FromHandle(edit, kOp).Spans());
  });
}

bool IsEditModified(VerdAnnotEdit edit) {
  constexpr const char* kOp = "VerdTextServices.IsEditModified";
  return GuardHostOp(kOp, [&] { return AnnotEditSession::FromHandle(edit, kOp).IsModified(); });
}

void GetEditTextBounds(VerdAnnotEdit edit, FixedRect* outRect) {
  constexpr const char* kOp = "VerdTextServices.GetEditTextBounds";
  GuardHostOp(kOp, [&] {
    if (outRect == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no rectangle");
    *outRect = AnnotEditSession::FromHandle(edit, kOp).TextBounds();
  });
}

VerdAnnotEdit ActiveEditOfDoc(VXDoc doc) {
  return GuardHostOp("VerdTextServices.ActiveEditOfDoc", [&]() -> VerdAnnotEdit {
    AnnotEditSession* session = AnnotEditSession::OfDoc(doc);
    // The edit over the page first; else the pop-up note being typed in.
    return session != nullptr ? session->handle() : StyledEdit::FocusedNoteOf(doc);
  });
}

bool IsAnnotBeingEdited(VXPageView pageView, PDAnnot annot) {
  constexpr const char* kOp = "VerdTextServices.IsAnnotBeingEdited";
  return GuardHostOp(kOp, [&] {
    AnnotEditSession* session =
        AnnotEditSession::OfDoc(PageViewPort::FromHandle(pageView, kOp).viewerDoc());
    // A finished session stays registered until it is closed, so finding one is not enough.
    return session != nullptr && !session->finished() && session->annot() == annot;
  });
}

void FinishAnnotEdit(VXPageView pageView) {
  constexpr const char* kOp = "VerdTextServices.FinishAnnotEdit";
  GuardHostOp(kOp, [&] { FinishEditOfDoc(PageViewPort::FromHandle(pageView, kOp).viewerDoc()); });
}

bool EditCommand(VerdAnnotEdit edit, std::int32_t command) {
  constexpr const char* kOp = "VerdTextServices.EditCommand";
  return GuardHostOp(kOp, [&] {
    AnnotEditSession& session = AnnotEditSession::FromHandle(edit, kOp);
    QTextDocument& text = session.document();
    switch (command) {
      case kVerdEditCommandUndo:
        // False means that nothing was done: the edit is finished or has no step to take back. An
        // unknown command raises instead.
        if (session.finished() || !text.isUndoAvailable()) return false;
        text.undo();
        return true;
      case kVerdEditCommandRedo:
        if (session.finished() || !text.isRedoAvailable()) return false;
        text.redo();
        return true;
      default:
        RaiseError(kErrBadParameter, std::string(kOp) + ": no command " + std::to_string(command));
    }
  });
}

void FinishEditOfDoc(VXDoc doc) {
  AnnotEditSession* session = AnnotEditSession::OfDoc(doc);
  if (session == nullptr) return;
  if (session->finished()) {
    // The plug-in has not closed it: it cannot stand in the new one's way.
    AnnotEditSession::Close(session);
    return;
  }
  // EndEdit may close the session in here, so it is not used after this call.
  session->Finish();
}

}  // namespace verdant::text_edit
