#pragma once
// What the Edit menu and the keys do with the comments of a viewer
// document's selection, through the plug-in's authoring handler: delete,
// cut, copy, paste (also into another document), select all, select in a
// rectangle and move by a step. Each command that changes the document is
// one step of its undo list. Host errors propagate; the undo step closes.

#include "host/records/annot_selection.h"
#include "host/records/page_view_port.h"
#include "host/undo/undo_stack.h"

namespace verdant::authoring {

/// The document a command works on: its page view and its selection.
struct AuthoringTarget {
  PageViewPort& view;
  AnnotSelection& selection;
  UndoStack& undo;
};

/// Whether there is a handler and selected comments it serves.
bool HasServedSelection(const AuthoringTarget& target);
/// Whether the clipboard holds comments to paste.
bool CanPasteComments();

void DeleteSelectedComments(AuthoringTarget& target);
void CopySelectedComments(AuthoringTarget& target);
void CutSelectedComments(AuthoringTarget& target);
/// Pastes into the page at the centre of the view, the group of copies
/// centred there; the pasted comments become the selection.
void PasteComments(AuthoringTarget& target);
/// Selects every comment of the current page the handler serves.
void SelectAllComments(AuthoringTarget& target);
/// Selects the comments of `page` whose device rectangles meet `rect`; with
/// `add` they join the selection, else they replace it.
void SelectCommentsInRect(AuthoringTarget& target, int page, const DeviceRect& rect, bool add);
/// Moves the selected comments that may move by a distance in page units.
void MoveSelectedComments(AuthoringTarget& target, double dx, double dy);
/// Resizes the selected comments that may be resized together: the box
/// around them grows (or shrinks) by a distance in page units from its
/// lower left corner, and each rectangle scales within it. The handler
/// sets the rectangles; the viewer scales their appearances.
void ResizeSelectedComments(AuthoringTarget& target, double dWidth, double dHeight);

}  // namespace verdant::authoring
