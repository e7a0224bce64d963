/*
 * Keeps one process-wide map from model document to viewer document; null handles are not entered,
 * and lookups never add an entry. Nothing here locks the map.
 */
#include "shown_documents.h"

#include <unordered_map>

namespace verdant::shown_documents {

namespace {

std::unordered_map<PDDoc, VXDoc>& Shown() {
  static std::unordered_map<PDDoc, VXDoc> shown;
  return shown;
}

}  // namespace

void Enter(PDDoc doc, VXDoc viewerDoc) {
  if (doc != nullptr && viewerDoc != nullptr) Shown()[doc] = viewerDoc;
}

void Remove(PDDoc doc) { Shown().erase(doc); }

VXDoc DocOfPDDoc(PDDoc doc) {
  const auto found = Shown().find(doc);
  return found != Shown().end() ? found->second : nullptr;
}

}  // namespace verdant::shown_documents
