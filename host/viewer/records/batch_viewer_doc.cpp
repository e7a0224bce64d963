/*
 * Gives a batch run's document a viewer handle, the address of one static record, while a
 * StBatchViewerDoc lives. ActiveBatchViewerDoc hands it out only inside a StBatchDocActive scope
 * as well.
 */
#include "host/viewer/records/batch_viewer_doc.h"

namespace verdant {

namespace {

/// What the handle points at: nothing else uses its address.
struct BatchDoc {
  PDDoc doc = nullptr;
};

BatchDoc gShown;
bool gRunning = false;
bool gActive = false;

}  // namespace

StBatchViewerDoc::StBatchViewerDoc(PDDoc doc) {
  gShown.doc = doc;
  gRunning = doc != nullptr;
}

// Clears instead of restoring, so these scopes must not nest; StBatchDocActive puts the former
// value back and may.
StBatchViewerDoc::~StBatchViewerDoc() {
  gShown.doc = nullptr;
  gRunning = false;
}

StBatchDocActive::StBatchDocActive() : was_(gActive) { gActive = true; }

StBatchDocActive::~StBatchDocActive() { gActive = was_; }

VXDoc ActiveBatchViewerDoc() { return gActive ? BatchViewerDoc() : nullptr; }

VXDoc BatchViewerDoc() { return gRunning ? reinterpret_cast<VXDoc>(&gShown) : nullptr; }

PDDoc PDDocOfBatchViewerDoc(VXDoc doc) {
  return gRunning && doc == reinterpret_cast<VXDoc>(&gShown) ? gShown.doc : nullptr;
}

}  // namespace verdant
