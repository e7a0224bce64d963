/*
 * Reads and changes the style of a running edit through its text cursor. A cabinet becomes a
 * StyleChange, which is laid over the style of each selected stretch; EditStyles turns the result
 * into an index and a format, and the format goes back into the document. The calls that change
 * something go through Running, which refuses a finished edit, while the calls that only read take
 * the session straight from its handle.
 */
#include "host/comments/textedit/edit_styling_ops.h"

#include <QTextBlock>
#include <QTextCursor>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/comments/textedit/styled_edit.h"
#include "host/document/richtext/span_cabinets.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::text_edit {

namespace {

using rich_contents::RichSpanStyle;

// The key names are needed beside the values, because a value alone can't tell a key set to false
// from a key left out.
std::set<std::string> KeysOf(SXCabinet cabinet) {
  std::set<std::string> keys;
  cabinet_ops::EnumerateCabinet(
      cabinet,
      [](SXCabinet, const char* key, SXCabinetEntryType, void* data) {
        static_cast<std::set<std::string>*>(data)->insert(key);
        return true;
      },
      &keys);
  return keys;
}

/// The paragraph alignments the rich text knows, also in their CSS names.
std::string AlignmentWord(std::string word) {
  // "cssCenter" becomes "center". A bare "css" stays as it is, since nothing would be left to
  // lower.
  if (word.rfind("css", 0) == 0 && word.size() > 3) {
    word.erase(0, 3);
    word[0] = static_cast<char>(word[0] - 'A' + 'a');
  }
  return word;
}

/// What a cabinet asks to change: the keys it holds, with their values.
class StyleChange {
 public:
  explicit StyleChange(SXCabinet cabinet)
      : keys_(KeysOf(cabinet)), values_(rich_contents::SpanOfCabinet(cabinet).style) {
    values_.alignment = AlignmentWord(values_.alignment);
  }

  // Works on its own copy and replaces just the fields whose keys the cabinet holds. A cabinet
  // with only "underline" leaves font, size and colour alone, so a selection of mixed styles stays
  // mixed in everything else.
  RichSpanStyle Over(RichSpanStyle style) const {
    const auto has = [&](const char* key) { return keys_.count(key) != 0; };
    if (has("fontFamily")) style.fontFamily = values_.fontFamily;
    if (has("textSize")) style.textSize = values_.textSize;
    if (has("fontWeight")) style.fontWeight = values_.fontWeight;
    if (has("fontStyle")) style.fontStyle = values_.fontStyle;
    if (has("fontStretch")) style.fontStretch = values_.fontStretch;
    if (has("textColor")) style.textColor = values_.textColor;
    if (has("underline")) style.underline = values_.underline;
    if (has("strikethrough")) style.strikethrough = values_.strikethrough;
    if (has("superscript")) style.superscript = values_.superscript;
    if (has("subscript")) style.subscript = values_.subscript;
    if (has("alignment")) style.alignment = values_.alignment;
    return style;
  }

 private:
  std::set<std::string> keys_;
  RichSpanStyle values_;
};

/// The selected stretches of one style: start, end, style index.
struct Stretch {
  int start;
  int end;
  int index;
};

// Clips each text fragment to the range from start up to, but not including, end. For 3 to 10 over
// fragments 0-5 and 5-12 the stretches are 3-5 and 5-10. Paragraph ends belong to no fragment, so
// they are not in the result.
std::vector<Stretch> SelectedStretches(const QTextDocument& document, int start, int end) {
  std::vector<Stretch> stretches;
  for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int from = std::max(fragment.position(), start);
      const int to = std::min(fragment.position() + fragment.length(), end);
      if (from < to)
        stretches.push_back({from, to, EditStyles::IndexOfFormat(fragment.charFormat())});
    }
  }
  return stretches;
}

}  // namespace

void GetEditStyle(VerdAnnotEdit edit, SXCabinet style) {
  constexpr const char* kOp = "VerdTextServices.GetEditStyle";
  GuardHostOp(kOp, [&] {
    StyledEdit& session = StyledEdit::FromHandle(edit, kOp);
    if (style == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no cabinet");
    // This is a copy of the cursor, so moving it below leaves the user's selection as it was.
    QTextCursor cursor = session.textCursor();
    if (cursor.hasSelection()) {
      // The format before a position is the character's left of it.
      const int first = cursor.selectionStart() + 1;
      // For a selection from 4 to 9 the cursor goes to 5, where charFormat() gives the format of
      // character 4, the first one selected.
      cursor.clearSelection();
      cursor.setPosition(first);
    }
    const int index = EditStyles::IndexOfFormat(cursor.charFormat());
    rich_contents::PutSpanStyle(style, session.styles().SpanStyle(index));
  });
}

namespace {

/// Restyles the characters from `start` to `end` as one change, and the
/// text typed next at the caret when `typedNext`.
void Restyle(StyledEdit& session, const StyleChange& change, int start, int end, bool typedNext) {
  EditStyles& styles = session.styles();
  const auto restyled = [&](int index) {
    // Over takes the style by value, so the reference from SpanStyle is already copied when
    // IndexOf appends and may move the list.
    return styles.IndexOf(change.Over(styles.SpanStyle(index)));
  };
  QTextCursor cursor = session.textCursor();
  if (start < end) {
    QTextDocument& document = session.document();
    QTextCursor edits(&document);
    // The edit block joins the stretches into a single undo step.
    edits.beginEditBlock();
    // The stretches are gathered in full before the first change, because setting a format can
    // split or join the fragments being walked.
    for (const Stretch& stretch : SelectedStretches(document, start, end)) {
      edits.setPosition(stretch.start);
      edits.setPosition(stretch.end, QTextCursor::KeepAnchor);
      edits.setCharFormat(styles.FormatOf(restyled(stretch.index)));
    }
    edits.endEditBlock();
  }
  // Without a selection, setCharFormat changes no existing text and sets the format for what is
  // typed next. If the character before the caret was restyled above, laying the same change over
  // it again gives the same style.
  if (typedNext && !cursor.hasSelection())
    cursor.setCharFormat(styles.FormatOf(restyled(EditStyles::IndexOfFormat(cursor.charFormat()))));
  // The typing format lives in this copy of the cursor, so the editor gets it only when the cursor
  // is handed back.
  session.setTextCursor(cursor);
}

/// The editor of a running edit.
StyledEdit& Running(VerdAnnotEdit edit, const char* op) {
  StyledEdit& session = StyledEdit::FromHandle(edit, op);
  if (session.finished()) RaiseError(kErrGeneral, std::string(op) + ": the edit is over");
  return session;
}

}  // namespace

void ApplyEditStyle(VerdAnnotEdit edit, SXCabinet style) {
  constexpr const char* kOp = "VerdTextServices.ApplyEditStyle";
  GuardHostOp(kOp, [&] {
    if (style == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no cabinet");
    StyledEdit& session = Running(edit, kOp);
    const QTextCursor cursor = session.textCursor();
    // With a selection only its characters change. Without one the empty range 0 to 0 skips the
    // document, and the change waits at the caret for the next typed text.
    if (cursor.hasSelection())
      Restyle(session, StyleChange(style), cursor.selectionStart(), cursor.selectionEnd(), false);
    else
      Restyle(session, StyleChange(style), 0, 0, true);
  });
}

void ApplyEditStyleToAll(VerdAnnotEdit edit, SXCabinet style) {
  constexpr const char* kOp = "VerdTextServices.ApplyEditStyleToAll";
  GuardHostOp(kOp, [&] {
    if (style == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no cabinet");
    StyledEdit& session = Running(edit, kOp);
    // characterCount() includes the last paragraph's end: "abc" counts 4, so the range ends at 3.
    // An empty document gives 0, and then only the typing format at the caret can change.
    const int end = session.document().characterCount() - 1;
    Restyle(session, StyleChange(style), 0, end, true);
  });
}

void SetEditLineSpacing(VerdAnnotEdit edit, Fixed spacing) {
  constexpr const char* kOp = "VerdTextServices.SetEditLineSpacing";
  GuardHostOp(kOp, [&] {
    const double points = spacing.ToDouble();
    // Zero is let through. The check comes before the edit is looked up, so a negative spacing is
    // reported even for a finished edit.
    if (points < 0) RaiseError(kErrBadParameter, std::string(kOp) + ": a negative spacing");
    Running(edit, kOp).SetLineSpacing(points);
  });
}

void GetEditSelection(VerdAnnotEdit edit, std::int32_t* anchor, std::int32_t* caret,
                      std::int32_t* changes) {
  constexpr const char* kOp = "VerdTextServices.GetEditSelection";
  GuardHostOp(kOp, [&] {
    StyledEdit& session = StyledEdit::FromHandle(edit, kOp);
    // All three pointers are checked before any is written, so a refused call leaves no partial
    // answer. The anchor may be the larger number: selecting backwards from 9 to 4 gives anchor 9
    // and caret 4.
    if (anchor == nullptr || caret == nullptr || changes == nullptr)
      RaiseError(kErrBadParameter, std::string(kOp) + ": nowhere to put the selection");
    const QTextCursor cursor = session.textCursor();
    *anchor = cursor.anchor();
    *caret = cursor.position();
    *changes = session.changes();
  });
}

PDAnnot AnnotOfEdit(VerdAnnotEdit edit) {
  constexpr const char* kOp = "VerdTextServices.AnnotOfEdit";
  return GuardHostOp(kOp, [&] { return StyledEdit::FromHandle(edit, kOp).annot(); });
}

}  // namespace verdant::text_edit
