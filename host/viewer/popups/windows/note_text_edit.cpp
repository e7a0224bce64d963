/*
 * Edits one comment's text: what the user types is written at once through spell_, and Reload
 * brings in changes made elsewhere. Both raise textChanged, and loading_ tells them apart. Line
 * ends are LF in the editor and CR in the text written, so each direction converts them.
 */
#include "note_text_edit.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <memory>

#include "event_guard.h"
#include "spelling_highlighter.h"
#include "spelling_menu.h"

namespace verdant::popup_notes {

NoteTextEdit::NoteTextEdit(PDAnnot comment, UndoStack& undo, QWidget* parent)
    : QPlainTextEdit(parent), comment_(comment), spell_(comment, undo) {
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(true);
  new spelling::SpellingHighlighter(document());  // the document owns it
  Reload();
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) Typed();
  });
}

void NoteTextEdit::Reload() {
  QString text;
  RunGuarded(this, "The note's text could not be read", [&] {
    const std::u16string units = rich_contents::PlainTextOf(ReadSpans(comment_));
    text = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
  });
  // Line ends as the editor keeps them.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  // Compared after the line ends are converted; a stored CR would otherwise differ from the
  // editor's LF every time.
  if (text == toPlainText()) return;
  // setPlainText emits textChanged, and without this flag the loaded text would be written back as
  // if it had been typed.
  loading_ = true;
  setPlainText(text);
  loading_ = false;
}

void NoteTextEdit::Typed() {
  // PDF text keeps CR for a line end.
  const QString text = toPlainText().replace(u'\n', u'\r');
  RunGuarded(this, "The note's text could not be written",
             [&] { spell_.Write(text.toStdU16String()); });
}

void NoteTextEdit::focusOutEvent(QFocusEvent* event) {
  // Leaving the field ends the undo step, so typing after a return starts a new one.
  spell_.End();
  QPlainTextEdit::focusOutEvent(event);
}

void NoteTextEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The standard menu belongs to the caller. exec() returns only once the menu closes, so it can
  // be freed at the end of this function.
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  menu->setObjectName(QStringLiteral("noteTextMenu"));
  spelling::AddSpellingSuggestions(*menu, *this, event->pos());
  menu->exec(event->globalPos());
}

}  // namespace verdant::popup_notes
