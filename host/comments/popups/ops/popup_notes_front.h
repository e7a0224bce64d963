#pragma once
// The pop-up note windows of one document as the tables see them. A window
// over the document installs one; a document no window shows has none.

#include "verd_types.h"

namespace verdant {

class PopupNotesFront {
 public:
  virtual ~PopupNotesFront() = default;
  /// Whether the window of a pop-up annotation is on the screen now.
  virtual bool IsShown(PDAnnot popup) const = 0;
  /// Opens the pop-up of a comment, brings its window into view and puts
  /// the text cursor in it. Raises when the comment has no pop-up.
  virtual void EditPopup(PDAnnot annot) = 0;
};

/// The front installed for a document, or null.
PopupNotesFront* PopupNotesFrontOf(PDDoc doc);
/// Installs (or, with null, removes) the front of a document; the caller
/// keeps it alive until it removes it.
void SetPopupNotesFront(PDDoc doc, PopupNotesFront* front);

}  // namespace verdant
