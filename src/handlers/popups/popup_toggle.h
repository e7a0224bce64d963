#pragma once
// Opening and closing a comment's pop-up note, and asking whether a comment
// has one, without making it.

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The plug-in's object of a host annotation, or null.
CPDAnnot* ModelAnnotOf(PDAnnot annot);

/// Inverts "popupOpen" of the comment (no undo step, no new modification
/// date; the document's changed flag stays as it was). Closing deselects
/// when the viewer opens pop-ups only for the selected comments. Answers the
/// new state; false, with nothing changed, for an annotation without model.
bool ToggleAnnotPopup(VXPageView pageView, PDAnnot annot);

/// Whether the comment has a pop-up or can be given one. Asking never
/// creates it: the menus ask this to enable their items.
bool HasPopup(CPDAnnot& annot);

/// The viewer preference that ties open pop-ups to the selection.
bool PopupsOpenIffSelected();

/// Whether the document's comments panel shows and, as the viewer
/// preference "HidePopupIfShowSummary" asks, pop-ups stay hidden meanwhile.
bool PopupsHiddenByCommentsPanel(VXDoc doc);

}  // namespace vidadi
