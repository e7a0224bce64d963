/*
 * Keeps two process-wide maps: the live editors by handle, and for each viewer document the handle
 * of its focused note. FromHandle answers only for a handle between its Register and Unregister,
 * and unregistering drops the handle from both maps.
 */
#include "host/comments/textedit/styled_edit.h"

#include <map>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant::text_edit {

namespace {

std::map<VerdAnnotEdit, StyledEdit*>& Live() {
  static std::map<VerdAnnotEdit, StyledEdit*> live;
  return live;
}

std::map<VXDoc, VerdAnnotEdit>& FocusedNotes() {
  static std::map<VXDoc, VerdAnnotEdit> focused;
  return focused;
}

}  // namespace

StyledEdit& StyledEdit::FromHandle(VerdAnnotEdit edit, const char* what) {
  const auto found = Live().find(edit);
  if (edit == nullptr || found == Live().end())
    RaiseError(kErrBadParameter, std::string(what) + ": no such text edit");
  return *found->second;
}

// Registering a handle again replaces the editor stored under it.
void StyledEdit::Register(VerdAnnotEdit handle, StyledEdit* edit) { Live()[handle] = edit; }

void StyledEdit::Unregister(VerdAnnotEdit handle) {
  Live().erase(handle);
  // The map is keyed by document, so a handle's entries have to be found by value.
  std::erase_if(FocusedNotes(), [&](const auto& entry) { return entry.second == handle; });
}

VerdAnnotEdit StyledEdit::FocusedNoteOf(VXDoc doc) {
  const auto found = FocusedNotes().find(doc);
  return found == FocusedNotes().end() ? nullptr : found->second;
}

void StyledEdit::SetFocusedNote(VXDoc doc, VerdAnnotEdit edit) {
  // Null erases the entry instead of storing a null.
  if (edit == nullptr) {
    FocusedNotes().erase(doc);
  } else {
    FocusedNotes()[doc] = edit;
  }
}

}  // namespace verdant::text_edit
