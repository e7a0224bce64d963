#pragma once
// The text of one comment in its pop-up window. What is typed goes to the
// comment's Contents (and RC) at once; a spell of typing is one undo step.
// Misspelt words are underlined, and its context menu offers corrections.

#include <QPlainTextEdit>

#include "note_edit_steps.h"

namespace verdant::popup_notes {

class NoteTextEdit : public QPlainTextEdit {
 public:
  NoteTextEdit(PDAnnot comment, UndoStack& undo, QWidget* parent);

  PDAnnot comment() const { return comment_; }
  /// Shows the comment's text again when it changed elsewhere (undo, a
  /// script); a text equal to what is shown keeps the cursor where it is.
  void Reload();
  /// Ends the spell of typing (the window closes or moves).
  void EndSpell() { spell_.End(); }

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Typed();

  PDAnnot comment_;
  TypingSpell spell_;
  bool loading_ = false;
};

}  // namespace verdant::popup_notes
