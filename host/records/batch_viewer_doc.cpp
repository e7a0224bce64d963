/*
 * Keeps the batch run's document in file-wide state that the two scope objects set and reset, and
 * hands out the address of gShown as its handle.
 */
#include "host/records/batch_viewer_doc.h"

namespace verdant {

namespace {

/// What the handle points at: nothing else uses its address.
struct BatchDoc {
  PDDoc doc = nullptr;
};

BatchDoc gShown;
bool gRunning = false;
bool gActive = false;

VXDoc ShownHandle() { return reinterpret_cast<VXDoc>(&gShown); }

}  // namespace

StBatchViewerDoc::StBatchViewerDoc(PDDoc doc) {
  gShown.doc = doc;
  // A null document counts as no run.
  gRunning = doc != nullptr;
}

StBatchViewerDoc::~StBatchViewerDoc() {
  gShown.doc = nullptr;
  gRunning = false;
}

StBatchDocActive::StBatchDocActive() : was_(gActive) { gActive = true; }

// Restoring the earlier value lets scopes nest: an inner one ending leaves the document active.
StBatchDocActive::~StBatchDocActive() { gActive = was_; }

VXDoc ActiveBatchViewerDoc() { return gActive ? BatchViewerDoc() : nullptr; }

VXDoc BatchViewerDoc() { return gRunning ? ShownHandle() : nullptr; }

PDDoc PDDocOfBatchViewerDoc(VXDoc doc) {
  return gRunning && doc == ShownHandle() ? gShown.doc : nullptr;
}

}  // namespace verdant
