/*
 * Owns the copied comments in one static list and frees their properties through the current
 * authoring handler.
 */
#include "host/comments/authoring/comment_clipboard.h"

#include <utility>

#include "host/comments/authoring/authoring_handler.h"

namespace verdant::authoring {

namespace {

std::vector<CopiedComment>& Held() {
  static std::vector<CopiedComment> held;
  return held;
}

}  // namespace

void SetCopiedComments(std::vector<CopiedComment> comments) {
  // The old copies are freed before the new ones move in, since assigning over them would lose
  // their properties unfreed.
  ClearCopiedComments();
  Held() = std::move(comments);
}

const std::vector<CopiedComment>& CopiedComments() { return Held(); }

void ClearCopiedComments() {
  // The list is emptied before the handler is called, so each copy is handed over for freeing
  // once, even if this is entered again meanwhile.
  std::vector<CopiedComment> gone = std::exchange(Held(), {});
  VerdAuthoringHandlerRecord* record = AuthoringHandler();
  if (record == nullptr || record->FreeAnnotProps == nullptr) return;
  for (const CopiedComment& comment : gone) record->FreeAnnotProps(record, comment.props);
}

}  // namespace verdant::authoring
