#pragma once
// The edits made in pop-up note windows, as steps of the document's undo
// list.

#include <memory>
#include <string>
#include <vector>

#include "host/comments/popups/windows/note_entries.h"
#include "host/undo/undo_stack.h"

namespace verdant::popup_notes {

/// One spell of typing in a note: it starts with the first change and
/// ends when the text loses the cursor, or is undone. While it lasts, each
/// change is written at once and only moves where the step redoes to.
class TypingSpell {
 public:
  TypingSpell(PDAnnot comment, UndoStack& undo) : comment_(comment), undo_(undo) {}
  /// Writes the text as typed, in its runs; the first change of a spell
  /// records the step.
  void Write(const rich_contents::RichSpans& typed);
  void End();

 private:
  struct Shared {
    rich_contents::RichSpans after;
    bool open = true;
  };
  class Step;

  PDAnnot comment_;
  UndoStack& undo_;
  std::shared_ptr<Shared> current_;  // null between spells
};

/// Moves or resizes a pop-up: the new rectangle is written and recorded.
void ChangePopupRect(UndoStack& undo, PDAnnot popup, const PageRect& to, std::string label);

/// Deletes a comment together with its pop-up and its replies (theirs
/// too), as one step that puts every one back where it was.
void DeleteThread(UndoStack& undo, PDAnnot comment);

}  // namespace verdant::popup_notes
