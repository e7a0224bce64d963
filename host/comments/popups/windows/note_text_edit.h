#pragma once
// The text of one comment in its pop-up window, in its styles: typing
// changes only the runs it touches, and while it has the cursor the
// properties toolbar's rich-text buttons act on its selection, as on a
// text box typed on the page. What is typed goes to the comment's Contents
// and RC at once; a spell of typing is one undo step. Misspelt words are
// underlined, and its context menu offers corrections.

#include <QTextEdit>

#include "host/comments/popups/windows/note_edit_steps.h"
#include "host/comments/textedit/edit_styles.h"
#include "host/comments/textedit/styled_edit.h"

namespace verdant::popup_notes {

class NoteTextEdit : public QTextEdit, public text_edit::StyledEdit {
 public:
  /// `doc` is the viewer document whose window shows the note.
  NoteTextEdit(PDAnnot comment, VXDoc doc, UndoStack& undo, QWidget* parent);
  ~NoteTextEdit() override;

  PDAnnot comment() const { return comment_; }
  /// Shows the comment's text again when it changed elsewhere (undo, a
  /// script); a text equal to what is shown keeps the cursor where it is.
  void Reload();
  /// Ends the spell of typing (the window closes or moves).
  void EndSpell() { spell_.End(); }

  // StyledEdit
  QTextDocument& document() override { return *QTextEdit::document(); }
  text_edit::EditStyles& styles() override { return styles_; }
  QTextCursor textCursor() const override { return QTextEdit::textCursor(); }
  void setTextCursor(const QTextCursor& cursor) override { QTextEdit::setTextCursor(cursor); }
  PDAnnot annot() const override { return comment_; }
  std::int32_t changes() const override { return changes_; }
  bool finished() const override { return false; }
  void SetLineSpacing(double) override {}

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  VerdAnnotEdit handle() { return reinterpret_cast<VerdAnnotEdit>(static_cast<StyledEdit*>(this)); }
  void Typed();
  /// Takes or gives up the place of the document's note being typed in,
  /// telling the toolbar and the plug-ins.
  void Focus(bool on);

  PDAnnot comment_;
  VXDoc doc_;
  TypingSpell spell_;
  text_edit::EditStyles styles_;
  std::int32_t changes_ = 0;
  bool loading_ = false;
  bool focused_ = false;
};

}  // namespace verdant::popup_notes
