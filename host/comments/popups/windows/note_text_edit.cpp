#include "host/comments/popups/windows/note_text_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <memory>

#include "host/comments/textedit/annot_edit_ops.h"
#include "host/comments/textedit/edit_text.h"
#include "host/guard/event_guard.h"
#include "host/media/spelling/spelling_highlighter.h"
#include "host/media/spelling/spelling_menu.h"
#include "host/runtime/core/notification_center.h"

namespace verdant::popup_notes {

namespace {

// What runs without a style of their own show in.
constexpr double kBaseSize = 10;

text_layout::TextStyle BaseStyle() {
  text_layout::TextStyle style;
  style.size = kBaseSize;
  return style;
}

/// Whether the cursor went where typing in the note goes on: to a toolbar
/// (its buttons restyle the note's selection), into a menu or a pop-up
/// list, or out of the program's windows.
bool StillTyping(const QFocusEvent& event) {
  if (event.reason() == Qt::PopupFocusReason) return true;
  const QWidget* next = QApplication::focusWidget();
  if (next == nullptr) return true;
  for (const QWidget* widget = next; widget != nullptr; widget = widget->parentWidget())
    if (qobject_cast<const QToolBar*>(widget) != nullptr) return true;
  return false;
}

}  // namespace

NoteTextEdit::NoteTextEdit(PDAnnot comment, VXDoc doc, UndoStack& undo, QWidget* parent)
    : QTextEdit(parent), comment_(comment), doc_(doc), spell_(comment, undo), styles_(BaseStyle()) {
  styles_.set_raisesScripts(true);
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(true);
  // Pasted text takes the style it is pasted into, as typed text does.
  setAcceptRichText(false);
  Register(handle(), this);
  new spelling::SpellingHighlighter(QTextEdit::document());  // the document owns it
  Reload();
  connect(QTextEdit::document(), &QTextDocument::contentsChanged, this, [this] { ++changes_; });
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!loading_) Typed();
  });
}

NoteTextEdit::~NoteTextEdit() {
  // The editor's own teardown may still tell of changes, after the styles
  // and the spell of typing are gone.
  disconnect(this, &QTextEdit::textChanged, this, nullptr);
  disconnect(QTextEdit::document(), nullptr, this, nullptr);
  Unregister(handle());  // also when it was the document's note being typed in
  if (!focused_) return;
  // The window around it may be going too: the toolbar hears of it once
  // the event is done.
  QTimer::singleShot(0, qApp, [doc = doc_] {
    RunGuarded(nullptr, "Typing in the note", [&] { text_edit::TellEditChanged(doc); });
  });
}

void NoteTextEdit::Reload() {
  rich_contents::RichSpans spans;
  if (!RunGuarded(this, "The note's text could not be read", [&] { spans = ReadSpans(comment_); }))
    return;
  // Compared as the editor would give them back (paragraphs end with CR).
  QTextDocument read;
  text_edit::FillDocument(read, spans, styles_);
  if (text_edit::SpansOfDocument(read, styles_) ==
      text_edit::SpansOfDocument(*QTextEdit::document(), styles_))
    return;
  const int position = QTextEdit::textCursor().position();
  loading_ = true;
  text_edit::FillDocument(*QTextEdit::document(), spans, styles_);
  loading_ = false;
  QTextCursor cursor(QTextEdit::document());
  cursor.setPosition(std::clamp(position, 0, QTextEdit::document()->characterCount() - 1));
  QTextEdit::setTextCursor(cursor);
}

void NoteTextEdit::Typed() {
  const rich_contents::RichSpans spans =
      text_edit::SpansOfDocument(*QTextEdit::document(), styles_);
  RunGuarded(this, "The note's text could not be written", [&] { spell_.Write(spans); });
}

void NoteTextEdit::Focus(bool on) {
  focused_ = on;
  if (on) {
    SetFocusedNote(doc_, handle());
  } else if (FocusedNoteOf(doc_) == handle()) {
    SetFocusedNote(doc_, nullptr);
  }
  RunGuarded(this, "Typing in the note", [&] {
    VerdNotice notice{};
    notice.number = on ? VerdNotification::kAnnotEditDidBegin : VerdNotification::kAnnotEditDidEnd;
    notice.viewerDoc = doc_;
    notice.annot = comment_;
    Notify(notice);
    text_edit::TellEditChanged(doc_);
  });
}

void NoteTextEdit::focusInEvent(QFocusEvent* event) {
  if (!focused_ || FocusedNoteOf(doc_) != handle()) Focus(true);
  QTextEdit::focusInEvent(event);
}

void NoteTextEdit::focusOutEvent(QFocusEvent* event) {
  spell_.End();
  if (focused_ && !StillTyping(*event)) Focus(false);
  QTextEdit::focusOutEvent(event);
}

void NoteTextEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  menu->setObjectName(QStringLiteral("noteTextMenu"));
  spelling::AddSpellingSuggestions(*menu, *this, cursorForPosition(event->pos()));
  menu->exec(event->globalPos());
}

}  // namespace verdant::popup_notes
