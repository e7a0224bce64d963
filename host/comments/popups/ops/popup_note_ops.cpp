/*
 * Answers questions about pop-up notes from two sources: the open state comes from the
 * annotation's dictionary, while showing and editing go through the PopupNotesFront installed for
 * the document. Each operation resolves its handles first, inside GuardHostOp. A document without
 * a front counts as showing nothing, but makes editing raise.
 */
#include "host/comments/popups/ops/popup_note_ops.h"

#include <string>

#include "host/comments/popups/ops/popup_notes_front.h"
#include "host/document/annots/annot_handle_access.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::popup_ops {

namespace {

/// The pop-up dictionary of a comment, the annotation itself when it is
/// one, or the null object.
QPDFObjectHandle PopupOf(QPDFObjectHandle dict) {
  if (dict.getKey("/Subtype").isNameAndEquals("/Popup")) return dict;
  QPDFObjectHandle popup = dict.getKey("/Popup");
  return popup.isDictionary() ? popup : QPDFObjectHandle::newNull();
}

}  // namespace

bool IsAnnotPopupOpen(PDAnnot annot) {
  return GuardHostOp("VerdViewUserInterface.IsAnnotPopupOpen", [&] {
    QPDFObjectHandle popup =
        PopupOf(ResolveAnnot(annot, "VerdViewUserInterface.IsAnnotPopupOpen").dict);
    if (popup.isNull()) return false;
    QPDFObjectHandle open = popup.getKey("/Open");
    // A missing /Open, or one that is not a boolean, counts as closed.
    return open.isBool() && open.getBoolValue();
  });
}

bool IsPopupShown(PDAnnot popup) {
  return GuardHostOp("VerdViewUserInterface.IsPopupShown", [&] {
    AnnotTarget target = ResolveAnnot(popup, "VerdViewUserInterface.IsPopupShown");
    const PopupNotesFront* front = PopupNotesFrontOf(target.doc);
    return front != nullptr && front->IsShown(popup);
  });
}

void EditPopupOnPage(PDAnnot annot, PDPage page) {
  GuardHostOp("VerdViewUserInterface.EditPopupOnPage", [&] {
    AnnotTarget target = ResolveAnnot(annot, "VerdViewUserInterface.EditPopupOnPage");
    ResolvePage(page, "VerdViewUserInterface.EditPopupOnPage");
    // Tested before the front is looked up, so a comment without a pop-up raises kErrBadParameter
    // even when no window shows its document; kErrGeneral is left for the missing window.
    if (PopupOf(target.dict).isNull()) {
      RaiseError(kErrBadParameter, "VerdViewUserInterface.EditPopupOnPage: " +
                                       Describe(*target.low, target.dict) + " has no pop-up");
    }
    PopupNotesFront* front = PopupNotesFrontOf(target.doc);
    if (front == nullptr) {
      RaiseError(kErrGeneral,
                 "VerdViewUserInterface.EditPopupOnPage: no window shows " + target.low->name());
    }
    front->EditPopup(annot);
  });
}

}  // namespace verdant::popup_ops
