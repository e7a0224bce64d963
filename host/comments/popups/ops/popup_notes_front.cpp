/*
 * Keeps one process-wide map from documents to bare front pointers, which it never deletes; a
 * lookup adds no entry, and installing again replaces the earlier front.
 */
#include "host/comments/popups/ops/popup_notes_front.h"

#include <map>

namespace verdant {

namespace {
std::map<PDDoc, PopupNotesFront*>& Fronts() {
  static std::map<PDDoc, PopupNotesFront*> fronts;
  return fronts;
}
}  // namespace

PopupNotesFront* PopupNotesFrontOf(PDDoc doc) {
  const auto found = Fronts().find(doc);
  return found == Fronts().end() ? nullptr : found->second;
}

void SetPopupNotesFront(PDDoc doc, PopupNotesFront* front) {
  if (front == nullptr) {
    Fronts().erase(doc);
  } else {
    Fronts()[doc] = front;
  }
}

}  // namespace verdant
