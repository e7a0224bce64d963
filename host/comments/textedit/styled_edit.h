#pragma once
// A running editor of a comment's styled text as the styling operations of
// the "VerdTextServices" table see it: the in-place edit over the page and
// the text of a pop-up note that has the cursor are both one. Each is known
// by the handle the table hands out; the registry answers which editor a
// handle is while it lives. Main thread only.

#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>

#include "host/comments/textedit/edit_styles.h"
#include "verd_text_services_table.h"

namespace verdant::text_edit {

class StyledEdit {
 public:
  virtual ~StyledEdit() = default;

  /// The text being typed and the styles its pieces carry.
  virtual QTextDocument& document() = 0;
  virtual EditStyles& styles() = 0;
  /// The editor's caret and selection; setting one shows it.
  virtual QTextCursor textCursor() const = 0;
  virtual void setTextCursor(const QTextCursor& cursor) = 0;
  virtual PDAnnot annot() const = 0;
  /// How many times the text or its style changed since the edit began.
  virtual std::int32_t changes() const = 0;
  /// Whether the editor takes no more input.
  virtual bool finished() const = 0;
  /// Lines this far apart (points); an editor whose lines keep their own
  /// spacing ignores it.
  virtual void SetLineSpacing(double points) = 0;

  /// The live editor of a handle; kErrBadParameter, saying `what`, else.
  static StyledEdit& FromHandle(VerdAnnotEdit edit, const char* what);
  /// Makes an editor known under a handle (the caller's, unique while it
  /// lives), or forgets the handle; the editor forgets itself as it goes.
  static void Register(VerdAnnotEdit handle, StyledEdit* edit);
  static void Unregister(VerdAnnotEdit handle);

  /// The pop-up note editor of a viewer document that has the cursor (or
  /// had it last, while the focus is on a toolbar), or null. Set to null
  /// when it ends; a handle that goes is forgotten here too.
  static VerdAnnotEdit FocusedNoteOf(VXDoc doc);
  static void SetFocusedNote(VXDoc doc, VerdAnnotEdit edit);
};

}  // namespace verdant::text_edit
